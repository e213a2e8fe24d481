/*
 * Shows its children through a clipped view and moves them vertically by laying them out at a
 * negative offset. The offset is scroll_, and _sort_children() is the place where it is limited,
 * applied to the children and copied to the bar. Moving the bar writes scroll_ through its signal
 * and queues a layout; scrolling from code updates the bar without the signal, so the two do not
 * call each other back. Methods that read the scroll range first bring the layout up to date.
 */
#include "engine/ui/ScrollContainer.h"

#include <algorithm>
#include <cmath>

namespace eng {

ScrollContainer::ScrollContainer(std::string name) : Container(std::move(name)) {
    set_clip_contents(true);
    set_mouse_filter(MouseFilter::Stop);
    auto bar = std::make_unique<VScrollBar>("_v_scroll");
    bar_ = bar.get();
    bar_->set_internal(true);
    bar_->value_changed.connect(
        [this](double v) {
            // Only the offset is stored here; the children move in the layout that follows.
            scroll_ = float(v);
            queue_layout();
        },
        this);
    add_child(std::move(bar));
}

void ScrollContainer::set_vertical_scroll_mode(ScrollMode m) {
    v_mode_ = m;
    queue_layout();
}

void ScrollContainer::set_bar_width(float px) {
    bar_width_ = std::max(1.0f, px);
    queue_layout();
}

float ScrollContainer::get_max_scroll_vertical() const {
    ensure_layout();
    return std::max(0.0f, content_h_ - layout_size().y);
}

float ScrollContainer::get_scroll_vertical() const {
    ensure_layout();
    return scroll_;
}

void ScrollContainer::set_scroll_vertical(float px) {
    // The limit comes from content_h_, which is only right after any pending layout has run.
    ensure_layout();
    float v =
        v_mode_ == ScrollMode::Disabled ? 0.0f : std::clamp(std::round(px), 0.0f, get_max_scroll_vertical());
    if (v == scroll_) return;
    scroll_ = v;
    bar_->set_value_no_signal(v);
    queue_layout();
}

void ScrollContainer::ensure_control_visible(Control* c) {
    if (!c || !is_ancestor_of(c)) return;
    // Both rectangles are in screen units while scroll_ is in local ones, hence the division by
    // the scale. If the child ends at 360, the view at 300 and the scale is 2, the scroll grows by
    // 30. A child above the view is tested first, so its top edge wins when it sticks out at both
    // ends.
    Rect2 r = c->get_screen_rect();
    Rect2 view = get_screen_rect();
    float scale = get_screen_transform().get_scale().y;
    if (scale <= 0) return;
    if (r.position.y < view.position.y)
        set_scroll_vertical(scroll_ - (view.position.y - r.position.y) / scale);
    else if (r.end().y > view.end().y)
        set_scroll_vertical(scroll_ + (r.end().y - view.end().y) / scale);
}

bool ScrollContainer::bar_shown(float content_h, float view_h) const {
    switch (v_mode_) {
        case ScrollMode::AlwaysShow:
            return true;
        case ScrollMode::Auto:
            return content_h > view_h;
        default:
            return false;
    }
}

Vec2 ScrollContainer::_get_minimum_size() const {
    // Only the width is needed: the height is what scrolls.
    float w = 0;
    for (Control* c : layout_children()) w = std::max(w, c->get_combined_minimum_size().x);
    // Only a permanent bar is counted. In Auto mode the bar takes its width from the children when
    // it appears.
    if (v_mode_ == ScrollMode::AlwaysShow) w += bar_width_;
    return {w, 0};
}

void ScrollContainer::_sort_children() {
    Vec2 size = layout_size();
    float content_h = 0;
    std::vector<Control*> kids = layout_children();
    // The children share one rectangle, so the tallest one sets the content height; they are not
    // stacked.
    for (Control* c : kids) content_h = std::max(content_h, c->get_combined_minimum_size().y);
    bool bar = bar_shown(content_h, size.y);
    float view_w = size.x - (bar ? bar_width_ : 0.0f);
    // Content shorter than the view is stretched to fill it.
    content_h = std::max(content_h, size.y);
    content_h_ = content_h;
    float max_scroll = std::max(0.0f, content_h - size.y);
    if (v_mode_ == ScrollMode::Disabled) max_scroll = 0;
    // Pulls the offset back when the content shrinks or the view grows: with content 500 and view
    // 300 the limit is 200, so an offset of 250 becomes 200.
    scroll_ = std::clamp(scroll_, 0.0f, max_scroll);
    for (Control* c : kids) fit_child_in_rect(c, {0, -scroll_, view_w, content_h});
    bar_->set_visible(bar);
    bar_->set_layout_rect({size.x - bar_width_, 0, bar_width_, size.y});
    bar_->set_max(content_h);
    bar_->set_page(size.y);
    bar_->wheel_step = wheel_step;
    // The signal would queue another layout from inside this one.
    bar_->set_value_no_signal(scroll_);
    bar_->queue_redraw();
}

void ScrollContainer::_gui_input(InputEvent& ev) {
    if (ev.type == InputEventType::MouseButton && ev.pressed &&
        (ev.button == MouseButton::WheelUp || ev.button == MouseButton::WheelDown)) {
        // With nothing to scroll, the wheel event stays unhandled.
        if (v_mode_ == ScrollMode::Disabled || get_max_scroll_vertical() <= 0) return;
        set_scroll_vertical(scroll_ + (ev.button == MouseButton::WheelDown ? wheel_step : -wheel_step));
        ev.handled = true;
    }
}

}  // namespace eng
