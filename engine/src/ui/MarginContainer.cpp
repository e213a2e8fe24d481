/*
 * Gives its children the same rectangle, inset by four margins, and asks for the largest child
 * minimum plus those margins.
 */
#include "engine/ui/MarginContainer.h"

#include <algorithm>

namespace eng {

void MarginContainer::set_margin(Side side, float px) {
    margin_[side] = px;
    queue_layout();
}

void MarginContainer::set_margins(float l, float t, float r, float b) {
    // The indices must follow the order of Side, which set_margin uses.
    margin_[0] = l, margin_[1] = t, margin_[2] = r, margin_[3] = b;
    queue_layout();
}

Vec2 MarginContainer::_get_minimum_size() const {
    Vec2 m;
    for (Control* c : layout_children()) {
        Vec2 cm = c->get_combined_minimum_size();
        m = {std::max(m.x, cm.x), std::max(m.y, cm.y)};
    }
    return m + Vec2{margin_[0] + margin_[2], margin_[1] + margin_[3]};
}

void MarginContainer::_sort_children() {
    Vec2 size = layout_size();
    // Margins of 4 all round turn 100x50 into 92x42 at (4, 4).
    Rect2 r{margin_[0], margin_[1], size.x - margin_[0] - margin_[2], size.y - margin_[1] - margin_[3]};
    for (Control* c : layout_children()) fit_child_in_rect(c, r);
}

}  // namespace eng
