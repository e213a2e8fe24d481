#pragma once
// A polyline of `points` in the node's coordinates, `width` pixels wide, in one colour;
// `closed` joins the last point to the first.
#include <vector>

#include "engine/render/Node2D.h"

namespace eng {

class Line2D : public Node2D {
public:
    using Node2D::Node2D;

    void set_points(std::vector<Vec2> pts);
    const std::vector<Vec2>& get_points() const { return points_; }
    void add_point(Vec2 p);
    void set_point_position(int index, Vec2 p);
    void clear_points();
    int get_point_count() const { return int(points_.size()); }
    void set_width(float w);
    float get_width() const { return width_; }
    void set_default_color(Color c);
    Color get_default_color() const { return color_; }
    void set_closed(bool c);
    bool is_closed() const { return closed_; }

    void _draw() override;

private:
    std::vector<Vec2> points_;
    float width_ = 2.0f;
    Color color_{1, 1, 1, 1};
    bool closed_ = false;
};

}  // namespace eng
