#pragma once
// A vertical scroll bar: the value is the scroll offset, the page the visible extent. Dragging
// the grabber moves it; a press on the track jumps a page; the wheel steps it.
#include "engine/ui/Range.h"
#include "engine/ui/StyleBox.h"

namespace eng {

class VScrollBar : public Range {
public:
    VScrollBar();
    explicit VScrollBar(std::string name);

    float wheel_step = 16.0f;
    StyleBox track_style;
    StyleBox grabber_style;
    StyleBox grabber_hover_style;

    Rect2 grabber_rect() const;
    Vec2 _get_minimum_size() const override { return {3, 8}; }
    void _gui_input(InputEvent& ev) override;
    void _draw() override;

protected:
    void _on_hover_changed() override { queue_redraw(); }

private:
    void init();
    bool dragging_ = false;
    float drag_from_ = 0.0f;
    double drag_value_ = 0.0;
};

}  // namespace eng
