#pragma once
// A plain box drawn with a style (children are placed by their own anchors).
#include "engine/ui/Control.h"
#include "engine/ui/StyleBox.h"

namespace eng {

class Panel : public Control {
public:
    Panel();
    explicit Panel(std::string name);

    void set_style(const StyleBox& s) {
        style_ = s;
        queue_redraw();
    }
    const StyleBox& get_style() const { return style_; }
    void _draw() override { style_.draw(*this, {{}, get_size()}); }

private:
    StyleBox style_;
};

}  // namespace eng
