#pragma once
// A clipped view onto one content child taller than itself, with its own vertical scroll bar.
// The content is as wide as the view (less the bar when shown) and at least as tall; the
// scroll offset is readable and writable and always kept within the content.
#include "engine/ui/Container.h"
#include "engine/ui/ScrollBar.h"

namespace eng {

enum class ScrollMode { Disabled, Auto, AlwaysShow, NeverShow };

class ScrollContainer : public Container {
public:
    explicit ScrollContainer(std::string name = "ScrollContainer");

    // Vertical only: Auto shows the bar when the content is taller than the view, AlwaysShow
    // always, NeverShow scrolls without a bar, Disabled does not scroll.
    void set_vertical_scroll_mode(ScrollMode m);
    ScrollMode get_vertical_scroll_mode() const { return v_mode_; }
    void set_scroll_vertical(float px);
    float get_scroll_vertical() const;
    float get_max_scroll_vertical() const;
    void set_bar_width(float px);
    float get_bar_width() const { return bar_width_; }
    VScrollBar* get_v_scroll_bar() const { return bar_; }
    // Scrolls just enough to show `c` (a descendant of the content).
    void ensure_control_visible(Control* c);
    float wheel_step = 16.0f;

    Vec2 _get_minimum_size() const override;
    void _gui_input(InputEvent& ev) override;

protected:
    void _sort_children() override;

private:
    bool bar_shown(float content_h, float view_h) const;

    VScrollBar* bar_ = nullptr;
    ScrollMode v_mode_ = ScrollMode::Auto;
    float bar_width_ = 5.0f;
    float scroll_ = 0.0f;
    float content_h_ = 0.0f;
};

}  // namespace eng
