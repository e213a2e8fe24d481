/*
 * Draws a glyph by stroking each table row that belongs to it as a separate polyline.
 */
#include "scenes/rooms/variety/RuneGlyph.h"

#include <vector>

#include "engine/render/CanvasItem.h"

namespace game {

void draw_rune_glyph(eng::CanvasItem& item, int index, eng::Vec2 at, float scale, eng::Color rgb, float alpha,
                     float width) {
    // Wrapped first, so 4 draws glyph 1 and -1 draws glyph 2.
    const int glyph = int(rune_glyph_index(index));
    const eng::Color ink{rgb.r, rgb.g, rgb.b, alpha};
    std::vector<eng::Vec2> points;
    for (const RuneGlyphLine& line : RUNE_GLYPH_LINES) {
        if (line.glyph != glyph) continue;
        points.clear();
        // Scaling precedes the offset, so `at` itself does not move with scale.
        for (size_t p = 0; p < line.count; ++p) points.push_back(at + line.points[p] * scale);
        item.draw_polyline(points, ink, width);
    }
}

}  // namespace game
