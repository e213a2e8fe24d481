#pragma once
// ThemeMark: the small floor mark of a floor theme that the decoration puts beside a wall: a
// slime stain, claw marks, floor cracks or grove leaves, drawn in px around the node (the centre
// of its cell) with 1 px lines.
#include <array>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/render/Node2D.h"

namespace game {

enum class MarkShape { SlimeStain, ClawMarks, FloorCracks, GroveLeaves };

struct ThemeMarkStyle {
    MarkShape shape;
    eng::Color color;
    int draw_order;
};

// One row per floor theme 0..4.
inline constexpr std::array<ThemeMarkStyle, 5> THEME_MARKS = {{
    {MarkShape::SlimeStain, {0.24f, 0.38f, 0.22f, 0.3f}, 0},
    {MarkShape::ClawMarks, {0.34f, 0.19f, 0.13f, 0.72f}, 1},
    {MarkShape::FloorCracks, {0.55f, 0.61f, 0.70f, 0.62f}, 1},
    {MarkShape::GroveLeaves, {0.28f, 0.52f, 0.30f, 0.7f}, 1},
    {MarkShape::FloorCracks, {0.64f, 0.38f, 0.78f, 0.72f}, 1},
}};

// What a mark draws: filled polygons and open polylines, in px from the cell's centre.
struct MarkGeometry {
    std::vector<std::vector<eng::Vec2>> filled;
    std::vector<std::vector<eng::Vec2>> lines;
};
MarkGeometry mark_geometry(MarkShape shape);
// One drop of the slime stain at `at` with radius r.
std::vector<eng::Vec2> slime_drop(eng::Vec2 at, float r);

class ThemeMark : public eng::Node2D {
public:
    explicit ThemeMark(int theme_index, std::string name = "ThemeMark");

    int theme_index() const { return theme_; }
    void _draw() override;

private:
    int theme_ = 0;
};

}  // namespace game
