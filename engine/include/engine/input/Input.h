#pragma once
// Polled input state. The main loop feeds every event here before the tree sees it.
#include "engine/input/InputEvent.h"

namespace eng {

class Input {
public:
    static Input& get();

    // Records an event (key, button, pointer) into the polled state.
    void parse_event(const InputEvent& ev);

    Vec2 pointer_position() const { return pointer_; }

private:
    Vec2 pointer_;
};

}  // namespace eng
