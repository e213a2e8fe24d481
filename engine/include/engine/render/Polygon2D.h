#pragma once
// A filled polygon in the node's coordinates, in one colour or with a colour per vertex.
#include <vector>

#include "engine/render/Node2D.h"

namespace eng {

class Polygon2D : public Node2D {
public:
    using Node2D::Node2D;

    void set_polygon(std::vector<Vec2> pts);
    const std::vector<Vec2>& get_polygon() const { return points_; }
    void set_color(Color c);
    Color get_color() const { return color_; }
    // Used when it has one colour per point (each multiplied by `color`).
    void set_vertex_colors(std::vector<Color> colors);
    const std::vector<Color>& get_vertex_colors() const { return vertex_colors_; }
    void set_offset(Vec2 o);
    Vec2 get_offset() const { return offset_; }

    void _draw() override;

private:
    std::vector<Vec2> points_;
    std::vector<Color> vertex_colors_;
    Color color_{1, 1, 1, 1};
    Vec2 offset_;
};

}  // namespace eng
