#pragma once
// A box drawn with a style whose children fill its content rectangle (the box less the style's
// content margins). Stops the pointer by default, like a panel.
#include "engine/ui/Container.h"
#include "engine/ui/StyleBox.h"

namespace eng {

class PanelContainer : public Container {
public:
    explicit PanelContainer(std::string name = "PanelContainer");

    void set_style(const StyleBox& s);
    const StyleBox& get_style() const { return style_; }

    Vec2 _get_minimum_size() const override;
    void _draw() override { style_.draw(*this, {{}, get_size()}); }

protected:
    void _sort_children() override;

private:
    StyleBox style_;
};

}  // namespace eng
