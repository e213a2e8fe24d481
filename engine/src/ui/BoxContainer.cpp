/*
 * Lays children out in one row or one column. Both methods work along a main axis chosen by
 * vertical_ and reduce the children to extents on it. The minimum size sums these extents, while
 * _sort_children starts from them, hands out the spare length and gives each child a slot through
 * fit_child_in_rect.
 */
#include "engine/ui/BoxContainer.h"

#include <algorithm>
#include <cmath>

namespace eng {

BoxContainer::BoxContainer(std::string name, bool vertical)
    : Container(std::move(name)), vertical_(vertical) {}

void BoxContainer::set_separation(float px) {
    separation_ = px;
    queue_layout();
}

void BoxContainer::set_alignment(BoxAlign a) {
    align_ = a;
    queue_layout();
}

Vec2 BoxContainer::_get_minimum_size() const {
    float along = 0, across = 0;
    int n = 0;
    for (Control* c : layout_children()) {
        Vec2 m = c->get_combined_minimum_size();
        along += vertical_ ? m.y : m.x;
        across = std::max(across, vertical_ ? m.x : m.y);
        ++n;
    }
    // Gaps lie only between children: extents 20, 30 and 10 with separation 4 need 60 + 8 = 68.
    if (n > 1) along += separation_ * float(n - 1);
    return vertical_ ? Vec2{across, along} : Vec2{along, across};
}

void BoxContainer::_sort_children() {
    std::vector<Control*> kids = layout_children();
    // Also keeps the unsigned kids.size() - 1 below from wrapping round.
    if (kids.empty()) return;
    Vec2 size = layout_size();
    float total = vertical_ ? size.y : size.x;
    float across = vertical_ ? size.x : size.y;
    std::vector<float> extent(kids.size());
    float used = separation_ * float(kids.size() - 1);
    float ratio_sum = 0;
    for (size_t i = 0; i < kids.size(); ++i) {
        Vec2 m = kids[i]->get_combined_minimum_size();
        extent[i] = vertical_ ? m.y : m.x;
        used += extent[i];
        int flags = vertical_ ? kids[i]->get_v_size_flags() : kids[i]->get_h_size_flags();
        if (flags & SizeExpand) ratio_sum += kids[i]->get_stretch_ratio();
    }
    // With too little room spare is 0, so children keep their minimum extents and run past the
    // end.
    float spare = std::max(0.0f, total - used);
    float start = 0;
    // Expanders use up all the spare length, so the alignment counts only when the stretch ratios
    // add up to nothing.
    if (ratio_sum > 0) {
        // Whole pixels: each expander's share is rounded from the running total.
        float given = 0, acc = 0;
        for (size_t i = 0; i < kids.size(); ++i) {
            int flags = vertical_ ? kids[i]->get_v_size_flags() : kids[i]->get_h_size_flags();
            if (!(flags & SizeExpand)) continue;
            acc += spare * kids[i]->get_stretch_ratio() / ratio_sum;
            // With spare 10 and three equal ratios, acc runs 3.33, 6.67, 10, so the shares are 3,
            // 4, 3 and no pixel is lost.
            float share = std::round(acc) - given;
            given += share;
            extent[i] += share;
        }
    } else if (align_ == BoxAlign::Center) {
        start = std::floor(spare / 2);
    } else if (align_ == BoxAlign::End) {
        start = spare;
    }
    float at = start;
    for (size_t i = 0; i < kids.size(); ++i) {
        Rect2 r = vertical_ ? Rect2{0, at, across, extent[i]} : Rect2{at, 0, extent[i], across};
        fit_child_in_rect(kids[i], r);
        at += extent[i] + separation_;
    }
}

}  // namespace eng
