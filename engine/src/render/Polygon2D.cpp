/*
 * Draws a filled polygon from stored points, shifted by an offset, in one colour or with a colour
 * per point.
 */
#include "engine/render/Polygon2D.h"

namespace eng {

void Polygon2D::set_polygon(std::vector<Vec2> pts) { points_ = std::move(pts), queue_redraw(); }
void Polygon2D::set_color(Color c) { color_ = c, queue_redraw(); }
void Polygon2D::set_vertex_colors(std::vector<Color> colors) { vertex_colors_ = std::move(colors), queue_redraw(); }
void Polygon2D::set_offset(Vec2 o) { offset_ = o, queue_redraw(); }

void Polygon2D::_draw() {
    if (points_.size() < 3) return;
    std::vector<Vec2> pts = points_;
    for (auto& p : pts) p += offset_;
    // Vertex colours count only if there is one per point, and are then multiplied by the main
    // colour. With any other number the main colour is used alone.
    if (vertex_colors_.size() == points_.size()) {
        std::vector<Color> cols = vertex_colors_;
        for (auto& c : cols) c = c * color_;
        draw_polygon(pts, cols);
    } else {
        draw_colored_polygon(pts, color_);
    }
}

}  // namespace eng
