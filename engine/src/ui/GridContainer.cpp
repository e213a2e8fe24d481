/*
 * Lays children out in a grid, filled row by row. measure() finds column widths, row heights and
 * which of them expand; the minimum size adds these up, and _sort_children widens the expanding
 * ones by the spare room before placing each child in its cell.
 */
#include "engine/ui/GridContainer.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace eng {

void GridContainer::set_columns(int n) {
    // At least one column, because measure() divides by the count.
    columns_ = std::max(1, n);
    queue_layout();
}

void GridContainer::set_h_separation(float px) {
    h_sep_ = px;
    queue_layout();
}

void GridContainer::set_v_separation(float px) {
    v_sep_ = px;
    queue_layout();
}

void GridContainer::measure(std::vector<float>& w, std::vector<float>& h, std::vector<bool>& ce,
                            std::vector<bool>& re) const {
    std::vector<Control*> kids = layout_children();
    // Rounds up, so 7 children in 3 columns take 3 rows. With fewer children than columns, only
    // the columns in use are kept.
    size_t cols = size_t(columns_), rows = (kids.size() + cols - 1) / cols;
    w.assign(std::min(cols, kids.size()), 0.0f);
    h.assign(rows, 0.0f);
    ce.assign(w.size(), false);
    re.assign(rows, false);
    for (size_t i = 0; i < kids.size(); ++i) {
        Vec2 m = kids[i]->get_combined_minimum_size();
        size_t c = i % cols, r = i / cols;
        w[c] = std::max(w[c], m.x);
        h[r] = std::max(h[r], m.y);
        // One expanding child is enough to make its whole column expand, and likewise its row.
        if (kids[i]->get_h_size_flags() & SizeExpand) ce[c] = true;
        if (kids[i]->get_v_size_flags() & SizeExpand) re[r] = true;
    }
}

Vec2 GridContainer::_get_minimum_size() const {
    std::vector<float> w, h;
    std::vector<bool> ce, re;
    measure(w, h, ce, re);
    // The empty check avoids the unsigned size() - 1 wrapping round.
    float tw = std::accumulate(w.begin(), w.end(), 0.0f) + (w.empty() ? 0 : h_sep_ * float(w.size() - 1));
    float th = std::accumulate(h.begin(), h.end(), 0.0f) + (h.empty() ? 0 : v_sep_ * float(h.size() - 1));
    return {tw, th};
}

namespace {
// Splits the spare room evenly, without stretch ratios. Rounding the running total keeps whole
// pixels: 11 between two gives 6 and 5.
void share(std::vector<float>& sizes, const std::vector<bool>& expand, float spare) {
    int n = int(std::count(expand.begin(), expand.end(), true));
    if (n == 0 || spare <= 0) return;
    float acc = 0, given = 0;
    for (size_t i = 0; i < sizes.size(); ++i) {
        if (!expand[i]) continue;
        acc += spare / float(n);
        float part = std::round(acc) - given;
        given += part;
        sizes[i] += part;
    }
}
}  // namespace

void GridContainer::_sort_children() {
    std::vector<Control*> kids = layout_children();
    if (kids.empty()) return;
    std::vector<float> w, h;
    std::vector<bool> ce, re;
    measure(w, h, ce, re);
    Vec2 size = layout_size();
    // Measured afresh and before share() widens w and h, so the spare room is taken from the plain
    // minimum.
    Vec2 min = _get_minimum_size();
    share(w, ce, size.x - min.x);
    share(h, re, size.y - min.y);
    size_t cols = size_t(columns_);
    float y = 0;
    for (size_t r = 0; r < h.size(); ++r) {
        float x = 0;
        for (size_t c = 0; c < w.size(); ++c) {
            // The last row may be short, so the index is checked before use.
            size_t i = r * cols + c;
            if (i >= kids.size()) break;
            fit_child_in_rect(kids[i], {x, y, w[c], h[r]});
            x += w[c] + h_sep_;
        }
        y += h[r] + v_sep_;
    }
}

}  // namespace eng
