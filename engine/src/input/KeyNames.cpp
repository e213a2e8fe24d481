/*
 * Turns keys into short English labels by two independent routes: one starts from the Key
 * enumeration, the other from an integer code read as ASCII. Neither keeps state or calls the
 * other. Both answer an empty string when they have no label, so a caller has to be ready for
 * that.
 */
#include "engine/input/KeyNames.h"

namespace eng {

std::string default_key_name(Key k) {
    int c = static_cast<int>(k);
    // The range tests rely on the enumerators from A to Z being consecutive and in order, since
    // the letter comes from the distance to Key::A: two places after A gives 'C'. The ranges below
    // rest on the same rule.
    if (k >= Key::A && k <= Key::Z) return std::string(1, static_cast<char>('A' + (c - static_cast<int>(Key::A))));
    // The digit runs start at 1, so both zeros are handled in the switch.
    if (k >= Key::Num1 && k <= Key::Num9) return std::string(1, static_cast<char>('1' + (c - static_cast<int>(Key::Num1))));
    if (k >= Key::F1 && k <= Key::F12) return "F" + std::to_string(c - static_cast<int>(Key::F1) + 1);
    if (k >= Key::Kp1 && k <= Key::Kp9) return "Kp " + std::to_string(c - static_cast<int>(Key::Kp1) + 1);
    switch (k) {
        case Key::Num0: return "0";
        case Key::Kp0: return "Kp 0";
        case Key::Enter: return "Enter";
        case Key::Escape: return "Escape";
        case Key::Backspace: return "Backspace";
        case Key::Tab: return "Tab";
        case Key::Space: return "Space";
        case Key::Minus: return "-";
        case Key::Equals: return "=";
        case Key::LeftBracket: return "[";
        case Key::RightBracket: return "]";
        case Key::Backslash: return "\\";
        case Key::Semicolon: return ";";
        case Key::Apostrophe: return "'";
        case Key::Grave: return "`";
        case Key::Comma: return ",";
        case Key::Period: return ".";
        case Key::Slash: return "/";
        case Key::CapsLock: return "Caps Lock";
        case Key::Insert: return "Insert";
        case Key::Home: return "Home";
        case Key::PageUp: return "Page Up";
        case Key::Delete: return "Delete";
        case Key::End: return "End";
        case Key::PageDown: return "Page Down";
        case Key::Right: return "Right";
        case Key::Left: return "Left";
        case Key::Down: return "Down";
        case Key::Up: return "Up";
        case Key::LeftCtrl: return "Left Ctrl";
        case Key::LeftShift: return "Left Shift";
        case Key::LeftAlt: return "Left Alt";
        case Key::RightCtrl: return "Right Ctrl";
        case Key::RightShift: return "Right Shift";
        case Key::RightAlt: return "Right Alt";
        default: return {};
    }
}

std::string default_logical_key_name(int code) {
    if (code == ' ') return "Space";
    if (code > ' ' && code < 0x7f) {
        char c = static_cast<char>(code);
        // Lower case folds to upper, so 'a' (0x61) and 'A' (0x41) both give "A".
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        return std::string(1, c);
    }
    return {};
}

}  // namespace eng
