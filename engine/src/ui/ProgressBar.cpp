/*
 * Shows a range's ratio as a filled strip inside a background, growing from the left or, with
 * fill_from_end, from the right.
 */
#include "engine/ui/ProgressBar.h"

#include <cmath>

namespace eng {

ProgressBar::ProgressBar() {
    init();
}
ProgressBar::ProgressBar(std::string name) : Range(std::move(name)) {
    init();
}

void ProgressBar::init() {
    // A step of 0 turns snapping off, so the bar can show any value.
    set_step(0.0);
    background_style = StyleBox::flat({0.06f, 0.07f, 0.08f, 0.95f}, 1, {0.22f, 0.26f, 0.26f, 1}, 1);
    fill_style = StyleBox::flat({0.36f, 0.72f, 0.5f, 1}, 0, {}, 1);
}

void ProgressBar::set_styles(const StyleBox& bg, const StyleBox& fill) {
    background_style = bg;
    fill_style = fill;
    queue_redraw();
}

void ProgressBar::_draw() {
    Vec2 size = get_size();
    background_style.draw(*this, {{}, size});
    Rect2 inner = background_style.content_rect({{}, size});
    // With no left content margin, the border widths are taken off instead, so the fill does not
    // paint over the border.
    if (background_style.content_margin[0] == 0 && background_style.border_width[0] > 0)
        inner = {
            {background_style.border_width[SideLeft], background_style.border_width[SideTop]},
            size - Vec2{background_style.border_width[SideLeft] + background_style.border_width[SideRight],
                        background_style.border_width[SideTop] + background_style.border_width[SideBottom]}};
    // Whole pixels only: 98 wide at ratio 0.5 fills 49, and a ratio that rounds to 0 draws
    // nothing.
    float w = std::round(inner.size.x * float(get_as_ratio()));
    if (w <= 0 || inner.size.y <= 0) return;
    float x = fill_from_end ? inner.end().x - w : inner.position.x;
    fill_style.draw(*this, {{x, inner.position.y}, {w, inner.size.y}});
}

}  // namespace eng
