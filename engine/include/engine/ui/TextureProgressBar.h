#pragma once
// A textured progress indicator: an under texture, the progress texture revealed by the value,
// and an over texture, each with its own tint. The progress texture fills along an edge or
// radially, clockwise or counter-clockwise from a start angle over a given number of degrees.
#include "engine/render/Texture.h"
#include "engine/ui/Range.h"

namespace eng {

enum class FillMode { LeftToRight, RightToLeft, TopToBottom, BottomToTop, Clockwise, CounterClockwise };

class TextureProgressBar : public Range {
public:
    TextureProgressBar();
    explicit TextureProgressBar(std::string name);

    void set_under_texture(TextureRef t);
    void set_progress_texture(TextureRef t);
    void set_over_texture(TextureRef t);
    const TextureRef& get_under_texture() const { return under_; }
    const TextureRef& get_progress_texture() const { return progress_; }
    const TextureRef& get_over_texture() const { return over_; }
    Color tint_under{1, 1, 1, 1};
    Color tint_progress{1, 1, 1, 1};
    Color tint_over{1, 1, 1, 1};
    FillMode fill_mode = FillMode::LeftToRight;
    // Radial fills: degrees clockwise from straight up, and the sweep at a full value.
    float radial_initial_angle = 0.0f;
    float radial_fill_degrees = 360.0f;
    // Stretches the textures over the control instead of drawing them at their own size.
    bool stretch = false;

    // The outline (in texture pixels) that a radial fill covers at a ratio (for tests).
    std::vector<Vec2> radial_polygon(Vec2 size, float ratio) const;

    Vec2 _get_minimum_size() const override;
    void _draw() override;

private:
    void init();
    TextureRef under_, progress_, over_;
};

}  // namespace eng
