/*
 * Turns a floor theme into a small vector drawing. The constructor fixes the row of `THEME_MARKS`,
 * which gives shape, colour and draw order; `_draw` then builds the geometry for that shape afresh
 * and paints polygons before lines. Two themes may share a shape and differ only in colour.
 */
#include "scenes/rooms/decor/ThemeMark.h"

#include <algorithm>

namespace game {

// Returns a closed outline of six points, starting at the left tip and passing over the top (y
// grows downward). With `at` (-3, 1) and r 2.6 the left tip lies at (-5.6, 1).
std::vector<eng::Vec2> slime_drop(eng::Vec2 at, float r) {
    // The fourth point sits 0.15 px below the centre line whatever the radius.
    const eng::Vec2 pts[] = {{-r, 0.0f},         {-0.45f * r, -0.7f * r}, {0.5f * r, -0.6f * r},
                             {r, 0.15f},         {0.35f * r, 0.65f * r},  {-0.55f * r, 0.55f * r}};
    std::vector<eng::Vec2> out;
    for (eng::Vec2 p : pts) out.push_back(at + p);
    return out;
}

MarkGeometry mark_geometry(MarkShape shape) {
    MarkGeometry g;
    switch (shape) {
        case MarkShape::SlimeStain:
            g.filled.push_back(slime_drop({-3.0f, 1.0f}, 2.6f));
            g.filled.push_back(slime_drop({2.0f, 0.0f}, 2.1f));
            g.filled.push_back(slime_drop({5.0f, 2.0f}, 1.2f));
            break;
        case MarkShape::ClawMarks:
            // Each stroke falls 6 px over a width of 8 px; offset -4 runs from (-4, -7) to (4,
            // -1).
            for (float o : {-4.0f, 0.0f, 4.0f}) g.lines.push_back({{-4.0f, o - 3.0f}, {4.0f, o + 3.0f}});
            break;
        case MarkShape::FloorCracks:
            g.lines.push_back({{-7.0f, 0.0f}, {-2.0f, -2.0f}, {1.0f, 1.0f}, {7.0f, -1.0f}});
            g.lines.push_back({{-1.0f, -2.0f}, {-2.0f, -6.0f}});
            g.lines.push_back({{2.0f, 1.0f}, {4.0f, 5.0f}});
            break;
        case MarkShape::GroveLeaves:
            for (eng::Vec2 at : {eng::Vec2{-5.0f, 2.0f}, eng::Vec2{0.0f, -3.0f}, eng::Vec2{5.0f, 2.0f}})
                g.filled.push_back({at + eng::Vec2{0.0f, -3.0f}, at + eng::Vec2{2.0f, 0.0f}, at + eng::Vec2{0.0f, 3.0f},
                                    at + eng::Vec2{-2.0f, 0.0f}});
            break;
    }
    return g;
}

// Clamping here lets `_draw` index the table unchecked: -1 takes row 0 and 7 takes row 4.
ThemeMark::ThemeMark(int theme_index, std::string name)
    : Node2D(std::move(name)), theme_(std::clamp(theme_index, 0, int(THEME_MARKS.size()) - 1)) {
    z_index = THEME_MARKS[size_t(theme_)].draw_order;
}

void ThemeMark::_draw() {
    const ThemeMarkStyle& style = THEME_MARKS[size_t(theme_)];
    MarkGeometry g = mark_geometry(style.shape);
    for (auto& poly : g.filled) draw_colored_polygon(poly, style.color);
    for (auto& line : g.lines) draw_polyline(line, style.color, 1.0f);
}

}  // namespace game
