/*
 * Turns pointer positions and left/right actions into values of the underlying range, which does
 * the snapping and signalling. A press starts a drag that later motion events follow until the
 * release. Drawing derives the fill and grabber from the current ratio.
 */
#include "engine/ui/HSlider.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Gui.h"

namespace eng {

HSlider::HSlider() {
    init();
}
HSlider::HSlider(std::string name) : Range(std::move(name)) {
    init();
}

void HSlider::init() {
    set_focus_mode(FocusMode::All);
    track_style = StyleBox::flat({0.06f, 0.08f, 0.08f, 1}, 1, {0.25f, 0.32f, 0.3f, 1}, 1);
    fill_style = StyleBox::flat({0.32f, 0.62f, 0.5f, 1}, 0, {}, 1);
}

double HSlider::value_at(float x) const {
    float w = get_size().x;
    // Without a width there is nothing to divide by, so the value stays.
    if (w <= 0) return get_value();
    double ratio = std::clamp(double(x) / double(w), 0.0, 1.0);
    // On a range of 0 to 10 and a width of 200, x = 50 gives 2.5 before snapping.
    return snapped(get_min() + (get_max() - get_min()) * ratio);
}

void HSlider::_gui_input(InputEvent& ev) {
    if (!editable_) return;
    bool button = (ev.type == InputEventType::MouseButton && ev.button == MouseButton::Left) ||
                  ev.type == InputEventType::ScreenTouch;
    if (button) {
        ev.handled = true;
        dragging_ = ev.pressed;
        if (ev.pressed) set_value(value_at(ev.position.x));
        return;
    }
    if ((ev.type == InputEventType::MouseMotion || ev.type == InputEventType::ScreenDrag) && dragging_) {
        ev.handled = true;
        set_value(value_at(ev.position.x));
        return;
    }
    UiAction a = ui_action_of(ev);
    if (a == UiAction::Left || a == UiAction::Right) {
        // A range without a step moves by a twentieth of its span: 5 for 0 to 100.
        double step = get_step() > 0 ? get_step() : (get_max() - get_min()) / 20.0;
        set_value(get_value() + (a == UiAction::Right ? step : -step));
        ev.handled = true;
    }
}

void HSlider::_draw() {
    Vec2 size = get_size();
    float th = std::min(4.0f, size.y);
    Rect2 track{{0, std::floor((size.y - th) / 2)}, {size.x, th}};
    track_style.draw(*this, track);
    float ratio = float(get_as_ratio());
    // The travel excludes the grabber's width, so at ratio 1 it ends flush with the right edge.
    float gx = std::round((size.x - grabber_width) * ratio);
    if (gx > 0) fill_style.draw(*this, {track.position + Vec2{1, 1}, {gx, th - 2}});
    Color g = has_focus() ? grabber_focus_color : grabber_color;
    StyleBox::flat(g, 0, {}, 1).draw(*this, {{gx, 0}, {grabber_width, size.y}});
}

}  // namespace eng
