/*
 * Draws its children together inside a style's content area and sizes itself to the largest child
 * plus the style's own minimum.
 */
#include "engine/ui/PanelContainer.h"

#include <algorithm>

namespace eng {

PanelContainer::PanelContainer(std::string name) : Container(std::move(name)) {
    // Keeps clicks on the panel from reaching controls behind it.
    set_mouse_filter(MouseFilter::Stop);
    style_ = StyleBox::flat({0.05f, 0.06f, 0.065f, 0.96f}, 1, {0.2f, 0.27f, 0.24f, 1}, 3);
    style_.set_content_margin_all(4);
}

void PanelContainer::set_style(const StyleBox& s) {
    style_ = s;
    // A new style may change margins, so children must be placed again too.
    queue_layout();
    queue_redraw();
}

Vec2 PanelContainer::_get_minimum_size() const {
    Vec2 m;
    for (Control* c : layout_children()) {
        Vec2 cm = c->get_combined_minimum_size();
        m = {std::max(m.x, cm.x), std::max(m.y, cm.y)};
    }
    return m + style_.minimum_size();
}

void PanelContainer::_sort_children() {
    Rect2 r = style_.content_rect({{}, layout_size()});
    for (Control* c : layout_children()) fit_child_in_rect(c, r);
}

}  // namespace eng
