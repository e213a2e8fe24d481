#pragma once
// A bar progress indicator: a background box and a fill box whose width follows the value.
#include "engine/ui/Range.h"
#include "engine/ui/StyleBox.h"

namespace eng {

class ProgressBar : public Range {
public:
    ProgressBar();
    explicit ProgressBar(std::string name);

    StyleBox background_style;
    StyleBox fill_style;
    // Fills from the right edge instead of the left.
    bool fill_from_end = false;

    void set_styles(const StyleBox& background, const StyleBox& fill);
    Vec2 _get_minimum_size() const override { return {4, 2}; }
    void _draw() override;

private:
    void init();
};

}  // namespace eng
