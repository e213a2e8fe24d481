/*
 * Fills the control's current rectangle with one stored colour, reading the size afresh at each
 * draw.
 */
#pragma once
// A rectangle of one colour.
#include "engine/ui/Control.h"

namespace eng {

class ColorRect : public Control {
public:
    ColorRect() = default;
    explicit ColorRect(std::string name, Color c = {1, 1, 1, 1}) : Control(std::move(name)), color_(c) {}

    void set_color(Color c) {
        // Setting the same colour again returns early, so repeated calls queue no redraw.
        if (c == color_) return;
        color_ = c;
        queue_redraw();
    }
    Color get_color() const { return color_; }
    void _draw() override { draw_rect({{}, get_size()}, color_); }

private:
    Color color_{1, 1, 1, 1};
};

}  // namespace eng
