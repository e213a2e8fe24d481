#pragma once
#include <string>

#include "engine/math/Vec2.h"

namespace eng {

// Physical key codes follow the USB HID usage table (the position of a key on the
// keyboard, whatever the layout). These are the codes the bindings file stores.
enum class Key : int {
    Unknown = 0,
    A = 4, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Num1 = 30, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9, Num0,
    Enter = 40, Escape = 41, Backspace = 42, Tab = 43, Space = 44,
    Minus = 45, Equals = 46, LeftBracket = 47, RightBracket = 48, Backslash = 49,
    Semicolon = 51, Apostrophe = 52, Grave = 53, Comma = 54, Period = 55, Slash = 56,
    CapsLock = 57,
    F1 = 58, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    PrintScreen = 70, ScrollLock = 71, Pause = 72, Insert = 73, Home = 74, PageUp = 75,
    Delete = 76, End = 77, PageDown = 78,
    Right = 79, Left = 80, Down = 81, Up = 82,
    KpDivide = 84, KpMultiply = 85, KpMinus = 86, KpPlus = 87, KpEnter = 88,
    Kp1 = 89, Kp2, Kp3, Kp4, Kp5, Kp6, Kp7, Kp8, Kp9, Kp0, KpPeriod = 99,
    LeftCtrl = 224, LeftShift = 225, LeftAlt = 226, LeftMeta = 227,
    RightCtrl = 228, RightShift = 229, RightAlt = 230, RightMeta = 231,
};

// Mouse buttons; the wheel's steps are buttons too (a press followed at once by a release).
enum class MouseButton : int {
    None = 0, Left = 1, Right = 2, Middle = 3,
    WheelUp = 4, WheelDown = 5, WheelLeft = 6, WheelRight = 7,
    Extra1 = 8, Extra2 = 9,
};

enum class InputEventType { None, Key, MouseButton, MouseMotion, ScreenTouch, ScreenDrag, Action };

// One input event. Positions are in logical view coordinates (480 x 270).
struct InputEvent {
    InputEventType type = InputEventType::None;
    bool pressed = false;
    bool echo = false;           // key auto-repeat
    Key physical_key = Key::Unknown;
    int logical_key = 0;         // layout-dependent key code (0 when unknown)
    int location = 0;            // 0 unspecified, 1 left, 2 right
    MouseButton button = MouseButton::None;
    int button_mask = 0;         // bit (button - 1) per held button
    int index = 0;               // finger index for touches
    Vec2 position;               // logical view position
    Vec2 relative;               // motion since the previous event
    std::string action;          // for Action events
    float strength = 1.0f;
    bool handled = false;        // set by whoever consumes it

    static InputEvent key(Key k, bool pressed, bool echo = false) {
        InputEvent e;
        e.type = InputEventType::Key;
        e.physical_key = k;
        e.pressed = pressed;
        e.echo = echo;
        return e;
    }
    static InputEvent mouse_button(MouseButton b, bool pressed, Vec2 pos = {}) {
        InputEvent e;
        e.type = InputEventType::MouseButton;
        e.button = b;
        e.pressed = pressed;
        e.position = pos;
        return e;
    }
    static InputEvent mouse_motion(Vec2 pos, Vec2 rel = {}, int mask = 0) {
        InputEvent e;
        e.type = InputEventType::MouseMotion;
        e.position = pos;
        e.relative = rel;
        e.button_mask = mask;
        return e;
    }
    static InputEvent touch(int finger, bool pressed, Vec2 pos) {
        InputEvent e;
        e.type = InputEventType::ScreenTouch;
        e.index = finger;
        e.pressed = pressed;
        e.position = pos;
        return e;
    }
    static InputEvent drag(int finger, Vec2 pos, Vec2 rel = {}) {
        InputEvent e;
        e.type = InputEventType::ScreenDrag;
        e.index = finger;
        e.position = pos;
        e.relative = rel;
        return e;
    }
    bool is_key_press(Key k) const { return type == InputEventType::Key && pressed && !echo && physical_key == k; }
    bool is_mouse_press(MouseButton b) const { return type == InputEventType::MouseButton && pressed && button == b; }
    bool is_pointer_press() const {
        return (type == InputEventType::MouseButton && pressed && button == MouseButton::Left) ||
               (type == InputEventType::ScreenTouch && pressed);
    }
};

}  // namespace eng
