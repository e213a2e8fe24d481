#pragma once
// The base of layout containers: they place their visible, non-internal child controls and
// take their minimum size from them. Containers let pointer events pass by default.
#include <vector>

#include "engine/ui/Control.h"

namespace eng {

class Container : public Control {
public:
    Container();
    explicit Container(std::string name);

    // Places a child in `rect` by its size flags (fill, or shrink to the start, centre or end).
    static void fit_child_in_rect(Control* child, Rect2 rect);

protected:
    // The child controls that take part in layout, in order.
    std::vector<Control*> layout_children() const;
    void _layout_children() override { _sort_children(); }
    virtual void _sort_children() = 0;
};

}  // namespace eng
