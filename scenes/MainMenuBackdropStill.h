#pragma once
// The title backdrop's parts that never change, each drawn once into its cached group: the stone
// (a dark ground, the tiled floor, the wall and the soft shadow at its foot), a torch's glow (five
// faint discs stacked about the origin, at full size; the flames pulse it by its group's scale)
// or the vignette (a grid of quads whose corners darken with distance from a point above the
// middle).
#include "engine/render/Node2D.h"
#include "engine/render/Texture.h"

namespace game {

class MainMenuBackdropStill : public eng::Node2D {
public:
    enum class Part { Stone, Glow, Vignette };
    explicit MainMenuBackdropStill(Part part);

    // The backdrop's tile grid, shared with the flames: rows of wall at the top.
    static constexpr int kTile = 16;
    static constexpr int kWallRows = 4;  // three rows of cap and one of brick face
    // The glow's largest disc, and the square about the origin its picture covers.
    static constexpr float kGlowRadius = 55.0f;
    static eng::Rect2 glow_area() { return {-kGlowRadius - 1, -kGlowRadius - 1, 2 * kGlowRadius + 2, 2 * kGlowRadius + 2}; }

    void _draw() override;

private:
    void draw_floor();
    void draw_wall();
    void draw_glow();
    void draw_vignette();

    Part part_;
    eng::TextureRef tiles_;
};

}  // namespace game
