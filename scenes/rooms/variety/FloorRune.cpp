#include "scenes/rooms/variety/FloorRune.h"

#include "scenes/rooms/variety/RuneGlyph.h"

namespace game {

FloorRune::FloorRune(int glyph, eng::Color rgb, float alpha, std::string name)
    : Node2D(std::move(name)), glyph_(int(rune_glyph_index(glyph))), rgb_(rgb), alpha_(alpha) {
    z_index = DRAW_ORDER;
}

void FloorRune::_draw() {
    // The node's scale sizes the glyph; its lines stay one pixel wide.
    const float s = scale.x > 0.0f ? scale.x : 1.0f;
    draw_rune_glyph(*this, glyph_, {}, 1.0f, rgb_, alpha_, 1.0f / s);
}

}  // namespace game
