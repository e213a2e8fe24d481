/*
 * Gives containers their shared tools: the list of children that take part in layout, and the
 * placing of one child in a slot by its size flags.
 */
#include "engine/ui/Container.h"

#include <algorithm>
#include <cmath>

namespace eng {

Container::Container() {
    set_mouse_filter(MouseFilter::Pass);
}
Container::Container(std::string name) : Control(std::move(name)) {
    set_mouse_filter(MouseFilter::Pass);
}

std::vector<Control*> Container::layout_children() const {
    std::vector<Control*> out;
    for (auto& c : children()) {
        auto* ctl = as_control(c.get());
        // Hidden and internal children take no slot, and so no separation either.
        if (ctl && ctl->is_visible() && !ctl->is_internal()) out.push_back(ctl);
    }
    return out;
}

void Container::fit_child_in_rect(Control* child, Rect2 r) {
    Vec2 min = child->get_combined_minimum_size();
    Rect2 out = r;
    // Solves one axis. Fill wins over the shrink flags, and no flag means the start. With 100
    // available and 40 needed, centring gives position 30 and size 40.
    auto place = [](int flags, float start, float avail, float need, float& pos, float& size) {
        if (flags & SizeFill) {
            pos = start;
            size = avail;
            return;
        }
        size = std::min(need, avail);
        if (flags & SizeShrinkCenter)
            pos = start + std::floor((avail - size) / 2);
        else if (flags & SizeShrinkEnd)
            pos = start + avail - size;
        else
            pos = start;
    };
    place(child->get_h_size_flags(), r.position.x, r.size.x, min.x, out.position.x, out.size.x);
    place(child->get_v_size_flags(), r.position.y, r.size.y, min.y, out.position.y, out.size.y);
    // The minimum size wins over the slot, so a child in too small a slot spills over the right or
    // bottom edge.
    out.size = {std::max(out.size.x, min.x), std::max(out.size.y, min.y)};
    child->set_layout_rect(out);
}

}  // namespace eng
