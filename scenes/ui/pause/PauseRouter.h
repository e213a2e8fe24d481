#pragma once
// PauseRouter: how the pause menu takes pointer and touch input while it is shown, ahead of the
// controls under the pointer. An event it takes is marked handled and reaches no control.
//
//   wheel over a page's scrolling area     scrolls it by the area's step, within its bounds (taken)
//   left press / touch down                a settings slider within 4 px of the point starts a
//                                          drag and takes the value there; otherwise the top back
//                                          button, then the page's buttons (the later in tree order
//                                          first; disabled and hidden ones skipped); taken only
//                                          when something was found
//   motion with the left button / drag     the dragged slider follows the point (taken)
//   left release / touch up                ends the drag (not taken)
//
// A check button found by a press flips without its own notifications and then says it was
// toggled, with no click sound; any other button says it was pressed. Keys are never routed.
#include <optional>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Vec2.h"

namespace eng {
class BaseButton;
class Button;
class Control;
class HSlider;
class Node;
class Range;
class ScrollContainer;
struct InputEvent;
}  // namespace eng

namespace game {

class PauseRouter {
public:
    static constexpr float SLIDER_REACH = 4.0f;

    // A page's scrolling area for the wheel: while `over` is visible and under the pointer, a
    // wheel step moves `bar` (a text's own scroll bar) or `list` by `step` pixels.
    struct WheelArea {
        const eng::Control* over = nullptr;
        eng::Range* bar = nullptr;
        eng::ScrollContainer* list = nullptr;
        float step = 0.0f;
    };
    // What the shown page offers the routing.
    struct Targets {
        eng::Button* top_back = nullptr;     // tried before the page's buttons
        const eng::Node* page = nullptr;     // whose buttons the hit test searches
        std::vector<eng::HSlider*> sliders;  // tried before any button, in order
        std::optional<WheelArea> wheel;
    };

    // Routes one event; true when it was taken (the event is then marked handled).
    bool route(eng::InputEvent& event, const Targets& targets);
    // Ends any drag.
    void end_drag() { dragged_ = {}; }
    eng::HSlider* dragged_slider() const { return dragged_.get(); }

    // The first of `sliders` that is visible and whose rectangle, grown by SLIDER_REACH on every
    // side, holds the point (logical view pixels); null when none does.
    static eng::HSlider* slider_at(const std::vector<eng::HSlider*>& sliders, eng::Vec2 screen);
    // Sets the slider to the value at the point's horizontal place: the share of its width,
    // clamped, snapped to its step, clamped. A slider of no width keeps its value.
    static void set_slider_from_position(eng::HSlider& slider, eng::Vec2 screen);
    // The press hit test: the top back button, then the page's buttons. The button found takes
    // focus and acts (as above); false when none was found.
    static bool press_button_at(eng::Button* top_back, const eng::Node* page, eng::Vec2 screen);

private:
    bool press(eng::InputEvent& event, const Targets& targets);
    static bool scroll(const WheelArea& area, bool up);

    eng::Ref<eng::HSlider> dragged_;
};

}  // namespace game
