#include "engine/input/Input.h"

namespace eng {

Input& Input::get() {
    static Input in;
    return in;
}

void Input::parse_event(const InputEvent& ev) {
    if (ev.type == InputEventType::MouseMotion || ev.type == InputEventType::MouseButton ||
        ev.type == InputEventType::ScreenTouch || ev.type == InputEventType::ScreenDrag)
        pointer_ = ev.position;
}

}  // namespace eng
