#pragma once
// Places its children inside its rectangle less four margins.
#include "engine/ui/Container.h"

namespace eng {

class MarginContainer : public Container {
public:
    explicit MarginContainer(std::string name = "MarginContainer") : Container(std::move(name)) {}

    void set_margin(Side side, float px);
    void set_margins(float left, float top, float right, float bottom);
    float get_margin(Side side) const { return margin_[side]; }

    Vec2 _get_minimum_size() const override;

protected:
    void _sort_children() override;

private:
    float margin_[4] = {0, 0, 0, 0};
};

}  // namespace eng
