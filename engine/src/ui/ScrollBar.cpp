/*
 * Draws a vertical scroll bar and turns wheel, press and drag input into changes of the value held
 * by Range. The grabber's rectangle is worked out afresh from the range, page and size each time,
 * so drawing and hit testing agree. A press on the grabber starts a drag that lasts until release,
 * while a press elsewhere on the track moves by a page.
 */
#include "engine/ui/ScrollBar.h"

#include <algorithm>
#include <cmath>

namespace eng {

VScrollBar::VScrollBar() {
    init();
}
VScrollBar::VScrollBar(std::string name) : Range(std::move(name)) {
    init();
}

void VScrollBar::init() {
    set_step(0.0);
    set_max(0.0);
    track_style = StyleBox::flat({0.04f, 0.05f, 0.05f, 0.8f}, 0, {}, 1);
    grabber_style = StyleBox::flat({0.34f, 0.42f, 0.39f, 1}, 0, {}, 1);
    grabber_hover_style = StyleBox::flat({0.5f, 0.6f, 0.55f, 1}, 0, {}, 1);
}

Rect2 VScrollBar::grabber_rect() const {
    Vec2 size = get_size();
    double span = get_max() - get_min();
    // With nothing to scroll the grabber fills the track, which also keeps the division below away
    // from a zero span.
    if (span <= 0 || get_page() >= span) return {{}, size};
    // A track of 200 with page 100 and span 400 gives a grabber of 50, and a ratio of 0.5 puts it
    // at y = 75. The minimum of 6 keeps it easy to grab in long content, and the next line stops
    // that minimum from exceeding a tiny track.
    float h = std::max(6.0f, float(size.y * get_page() / span));
    h = std::min(h, size.y);
    float y = std::round(float(get_as_ratio()) * (size.y - h));
    return {{0, y}, {size.x, std::round(h)}};
}

void VScrollBar::_gui_input(InputEvent& ev) {
    if (ev.type == InputEventType::MouseButton && ev.pressed &&
        (ev.button == MouseButton::WheelUp || ev.button == MouseButton::WheelDown)) {
        set_value(get_value() + (ev.button == MouseButton::WheelDown ? wheel_step : -wheel_step));
        ev.handled = true;
        return;
    }
    bool button = (ev.type == InputEventType::MouseButton && ev.button == MouseButton::Left) ||
                  ev.type == InputEventType::ScreenTouch;
    if (button) {
        ev.handled = true;
        if (!ev.pressed) {
            dragging_ = false;
            return;
        }
        Rect2 g = grabber_rect();
        if (g.has_point(ev.position)) {
            dragging_ = true;
            // The drag is measured from this press point and starting value, not from the previous
            // event, so rounding does not add up along the way.
            drag_from_ = ev.position.y;
            drag_value_ = get_value();
        } else {
            // Without a page size, a press on the track moves by one wheel step instead.
            double page = get_page() > 0 ? get_page() : wheel_step;
            set_value(get_value() + (ev.position.y < g.position.y ? -page : page));
        }
        return;
    }
    if ((ev.type == InputEventType::MouseMotion || ev.type == InputEventType::ScreenDrag) && dragging_) {
        ev.handled = true;
        Rect2 g = grabber_rect();
        float travel = get_size().y - g.size.y;
        if (travel <= 0) return;
        // The grabber's travel covers the range less one page: with a range of 400, a page of 100
        // and a travel of 150, each pixel is worth 2.
        double per_px = (get_max() - get_page() - get_min()) / double(travel);
        set_value(drag_value_ + double(ev.position.y - drag_from_) * per_px);
    }
}

void VScrollBar::_draw() {
    track_style.draw(*this, {{}, get_size()});
    (is_hovered() || dragging_ ? grabber_hover_style : grabber_style).draw(*this, grabber_rect());
}

}  // namespace eng
