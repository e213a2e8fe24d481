/*
 * Keeps a list of points with a width, colour and closed flag, and draws them as one polyline;
 * changes to them queue a redraw.
 */
#include "engine/render/Line2D.h"

namespace eng {

void Line2D::set_points(std::vector<Vec2> pts) { points_ = std::move(pts), queue_redraw(); }
void Line2D::add_point(Vec2 p) { points_.push_back(p), queue_redraw(); }
void Line2D::set_point_position(int i, Vec2 p) {
    // An index out of range is ignored and queues no redraw.
    if (i >= 0 && size_t(i) < points_.size()) points_[size_t(i)] = p, queue_redraw();
}
void Line2D::clear_points() { points_.clear(), queue_redraw(); }
void Line2D::set_width(float w) { width_ = w, queue_redraw(); }
void Line2D::set_default_color(Color c) { color_ = c, queue_redraw(); }
void Line2D::set_closed(bool c) { closed_ = c, queue_redraw(); }

void Line2D::_draw() { draw_polyline(points_, color_, width_, closed_); }

}  // namespace eng
