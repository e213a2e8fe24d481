#pragma once
// FloorRune: a rune glyph laid on a room's floor, drawn under the room's other content with
// 1-pixel lines. The node's own scale sizes the glyph; it marks its spot as taken for the room.
#include "engine/math/Color.h"
#include "engine/render/Node2D.h"

namespace game {

class FloorRune : public eng::Node2D {
public:
    static constexpr int DRAW_ORDER = -1;

    // `glyph` is taken modulo 3; the ink is `rgb` at opacity `alpha`.
    FloorRune(int glyph, eng::Color rgb, float alpha, std::string name = "FloorRune");

    int glyph() const { return glyph_; }
    eng::Color ink() const { return {rgb_.r, rgb_.g, rgb_.b, alpha_}; }

    void _draw() override;

private:
    int glyph_;
    eng::Color rgb_;
    float alpha_;
};

}  // namespace game
