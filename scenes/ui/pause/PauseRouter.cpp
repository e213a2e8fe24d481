/*
 * Decides which control of the shown page a pointer or touch event belongs to and operates that
 * control directly. route() sorts events by type: presses go to press(), which tries sliders
 * before buttons, and wheel steps go to scroll(). The only state kept between events is
 * `dragged_`, set by a press on a slider, followed by motion and cleared on release. The targets
 * are passed in with each event, so the router holds no page of its own.
 */
#include "scenes/ui/pause/PauseRouter.h"

#include <algorithm>
#include <cmath>

#include "engine/input/InputEvent.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckButton.h"
#include "engine/ui/HSlider.h"
#include "engine/ui/ScrollContainer.h"
#include "src/ui/ModalInputRouter.h"

namespace game {

namespace {

// Button number k has bit k - 1 in the motion event's mask, hence the subtraction before the
// shift.
constexpr int LEFT_BUTTON_BIT = 1 << (int(eng::MouseButton::Left) - 1);

bool is_left(const eng::InputEvent& e) {
    return e.type == eng::InputEventType::MouseButton && e.button == eng::MouseButton::Left;
}

// The button found by a routed press acts as if pressed, except that a check button flips
// quietly and then says it was toggled (the click sound hangs on `pressed`, so it stays silent).
void act(eng::BaseButton& b) {
    b.grab_focus();
    if (dynamic_cast<eng::CheckButton*>(&b)) {
        eng::Ref<eng::BaseButton> self(&b);
        // The state flips before `toggled` is emitted, because handlers such as the settings
        // page's save read is_pressed() from the button itself.
        b.set_pressed_no_signal(!b.is_pressed());
        if (self) b.toggled.emit(b.is_pressed());
        return;
    }
    b.pressed.emit();
}

}  // namespace

eng::HSlider* PauseRouter::slider_at(const std::vector<eng::HSlider*>& sliders, eng::Vec2 screen) {
    // List order decides when the grown rectangles of two sliders overlap: the first match wins.
    for (eng::HSlider* s : sliders) {
        if (!s || !s->is_visible_in_tree()) continue;
        if (s->get_screen_rect().grow(SLIDER_REACH).has_point(screen)) return s;
    }
    return nullptr;
}

void PauseRouter::set_slider_from_position(eng::HSlider& slider, eng::Vec2 screen) {
    const eng::Rect2 r = slider.get_screen_rect();
    // A slider not yet laid out has no width, and the ratio below would divide by zero.
    if (r.size.x <= 0.0f) return;
    const double ratio = std::clamp(double(screen.x - r.position.x) / double(r.size.x), 0.0, 1.0);
    const double lo = slider.get_min(), hi = slider.get_max();
    // With a range of -30 to 0, a step of 1 and a width of 100, a point 33 pixels in gives ratio
    // 0.33, value -20.1 and, after snapping, -20.
    double value = lo + (hi - lo) * ratio;
    // Steps are counted from zero, not from the slider's minimum, so rounding can land just
    // outside the range; the clamp below brings it back.
    if (slider.get_step() > 0.0) value = std::round(value / slider.get_step()) * slider.get_step();
    slider.set_value(std::clamp(value, std::min(lo, hi), std::max(lo, hi)));
}

bool PauseRouter::press_button_at(eng::Button* top_back, const eng::Node* page, eng::Vec2 screen) {
    if (top_back && top_back->is_visible_in_tree() && top_back->get_screen_rect().has_point(screen)) {
        act(*top_back);
        return true;
    }
    eng::BaseButton* b = ModalInputRouter::button_at(page, screen);
    if (!b) return false;
    act(*b);
    return true;
}

bool PauseRouter::scroll(const WheelArea& area, bool up) {
    // Wheel up moves towards the start of the content, so it subtracts the step.
    const float by = up ? -area.step : area.step;
    if (area.bar) {
        area.bar->set_value(area.bar->get_value() + by);  // the bar keeps within its bounds
        return true;
    }
    if (area.list) {
        // At offset 12 with a step of 20, wheel up would give -8 and is held at 0.
        area.list->set_scroll_vertical(std::max(0.0f, area.list->get_scroll_vertical() + by));
        return true;
    }
    return false;
}

bool PauseRouter::press(eng::InputEvent& event, const Targets& targets) {
    if (eng::HSlider* s = slider_at(targets.sliders, event.position)) {
        // Remembered so that later motion keeps moving this slider even when the pointer leaves
        // its rectangle.
        dragged_ = s;
        set_slider_from_position(*s, event.position);
        return true;
    }
    return press_button_at(targets.top_back, targets.page, event.position);
}

bool PauseRouter::route(eng::InputEvent& event, const Targets& targets) {
    using T = eng::InputEventType;
    bool taken = false;
    switch (event.type) {
        case T::MouseButton:
            // Only the pressed half of a wheel step scrolls, otherwise one notch could count
            // twice.
            if (event.pressed &&
                (event.button == eng::MouseButton::WheelUp || event.button == eng::MouseButton::WheelDown)) {
                const auto& area = targets.wheel;
                // Outside the area, or while it is hidden, the wheel event is left untaken for
                // other controls.
                if (area && area->over && area->over->is_visible_in_tree() &&
                    area->over->get_screen_rect().has_point(event.position))
                    taken = scroll(*area, event.button == eng::MouseButton::WheelUp);
            } else if (is_left(event) && event.pressed) {
                taken = press(event, targets);
            } else if (is_left(event)) {
                end_drag();  // the release goes on to the controls
            }
            break;
        case T::MouseMotion:
            if (eng::HSlider* s = dragged_.get()) {
                // Motion alone does not prove the button is still down, so the mask is checked
                // before the slider moves.
                if (event.button_mask & LEFT_BUTTON_BIT) {
                    set_slider_from_position(*s, event.position);
                    taken = true;
                } else {
                    end_drag();  // the release happened where we did not see it
                }
            }
            break;
        case T::ScreenTouch:
            if (event.pressed)
                taken = press(event, targets);
            else
                end_drag();
            break;
        case T::ScreenDrag:
            if (eng::HSlider* s = dragged_.get()) {
                set_slider_from_position(*s, event.position);
                taken = true;
            }
            break;
        default:
            break;
    }
    // Set only when something was taken; events that hit nothing keep their flag as it came in.
    if (taken) event.handled = true;
    return taken;
}

}  // namespace game
