#pragma once
// The three rune glyphs: small marks of straight lines that the floor runes, the etched runes of
// run events and the rune puzzle's pads and plates all draw through one routine. A glyph is
// picked by an index taken modulo 3 (negative indices wrap too).
#include <array>
#include <cstddef>

#include "engine/math/Color.h"
#include "engine/math/Vec2.h"

namespace eng {
class CanvasItem;
}

namespace game {

// One polyline of a glyph, in glyph pixels (x to the right, y downward); a glyph is its rows.
struct RuneGlyphLine {
    int glyph;
    std::array<eng::Vec2, 5> points;
    size_t count;
};

inline constexpr std::array<RuneGlyphLine, 5> RUNE_GLYPH_LINES = {{
    // 0: a staff with a wide chevron across it
    {0, {{{0, -6}, {0, 6}}}, 2},
    {0, {{{-5, -2}, {0, 1}, {5, -3}}}, 3},
    // 1: a staff crowned with an arrow head
    {1, {{{0, 6}, {0, -5}}}, 2},
    {1, {{{-4, -1}, {0, -5}, {4, -1}}}, 3},
    // 2: a closed diamond
    {2, {{{0, -6}, {5, 0}, {0, 6}, {-5, 0}, {0, -6}}}, 5},
}};

inline constexpr size_t rune_glyph_index(int index) {
    const int m = index % 3;
    return size_t(m < 0 ? m + 3 : m);
}

// Draws glyph `index` on `item` (inside its _draw) centred at `at`, scaled uniformly about the
// glyph's origin, with lines of `width` px in `rgb` at opacity `alpha` (the colour's own alpha is
// replaced). Lines are drawn as hard-edged quads: no antialiasing.
void draw_rune_glyph(eng::CanvasItem& item, int index, eng::Vec2 at, float scale, eng::Color rgb, float alpha,
                     float width = 1.0f);

}  // namespace game
