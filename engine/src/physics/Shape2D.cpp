/*
 * Reduces each 2D shape to a few transformed core points plus a rounding radius. The factories
 * fill in only the fields their kind uses, and core_points appends the points to the caller's
 * vector and returns the radius. Polygons carry a point list, reduced once to a counter-clockwise
 * hull at creation; the other kinds go through ShapeCore.
 */
#include "engine/physics/Shape2D.h"

#include <algorithm>
#include <cmath>

namespace eng {

Shape2D Shape2D::circle(float radius) {
    Shape2D s;
    s.kind = ShapeKind::Circle;
    s.radius = radius;
    return s;
}

Shape2D Shape2D::rectangle(Vec2 size) {
    Shape2D s;
    s.kind = ShapeKind::Rectangle;
    s.size = size;
    return s;
}

Shape2D Shape2D::capsule(float radius, float height) {
    Shape2D s;
    s.kind = ShapeKind::Capsule;
    s.radius = radius;
    s.height = height;
    return s;
}

Shape2D Shape2D::segment(Vec2 a, Vec2 b) {
    Shape2D s;
    s.kind = ShapeKind::Segment;
    s.a = a;
    s.b = b;
    return s;
}

Shape2D Shape2D::convex(std::vector<Vec2> points) {
    Shape2D s;
    s.kind = ShapeKind::ConvexPolygon;
    convex_hull(points);
    s.points = std::move(points);
    return s;
}

float Shape2D::core_points(const Transform2D& xf, std::vector<Vec2>& out) const {
    if (kind != ShapeKind::ConvexPolygon) return core().core_points(xf, out);
    // The vector may already hold points from an earlier call, so only those appended here may be
    // reversed.
    size_t first = out.size();
    for (Vec2 p : points) out.push_back(xf.xform(p));
    // A mirroring transform flips the winding; reversing restores counter-clockwise order.
    if (xf.determinant() < 0.0f) std::reverse(out.begin() + long(first), out.end());
    return 0.0f;
}

float ShapeCore::core_points(const Transform2D& xf, std::vector<Vec2>& out) const {
    switch (kind) {
        case ShapeKind::Circle:
            out.push_back(xf.origin);
            // Under uneven scale the circle stays a circle sized by the longer axis: radius 1 with
            // axis lengths 2 and 3 returns 3.
            return std::max(0.0f, radius) * std::max(xf.x.length(), xf.y.length());
        case ShapeKind::Rectangle: {
            // Taking the absolute size keeps the corner order below valid for negative sizes.
            Vec2 h = size.abs() * 0.5f;
            // Counter-clockwise in x-right/y-up terms, as the hull code produces.
            out.push_back(xf.xform({-h.x, -h.y}));
            out.push_back(xf.xform({h.x, -h.y}));
            out.push_back(xf.xform({h.x, h.y}));
            out.push_back(xf.xform({-h.x, h.y}));
            if (xf.determinant() < 0.0f) std::reverse(out.end() - 4, out.end());
            return 0.0f;
        }
        case ShapeKind::Capsule: {
            float r = std::max(0.0f, radius);
            // Height includes both caps: height 4 with radius 1 puts the points at -1 and 1. At
            // height 2 or less they coincide, so one point is emitted.
            float half = std::max(0.0f, height * 0.5f - r);
            out.push_back(xf.xform({0.0f, -half}));
            if (half > 0.0f) out.push_back(xf.xform({0.0f, half}));
            return r * std::max(xf.x.length(), xf.y.length());
        }
        case ShapeKind::Segment:
            out.push_back(xf.xform(a));
            if (!(a == b)) out.push_back(xf.xform(b));
            return 0.0f;
        case ShapeKind::ConvexPolygon:
            break;  // not a core of plain values
    }
    return 0.0f;
}

void convex_hull(std::vector<Vec2>& pts) {
    if (pts.size() < 2) return;
    std::sort(pts.begin(), pts.end(), [](Vec2 p, Vec2 q) { return p.x != q.x ? p.x < q.x : p.y < q.y; });
    // Sorting has made equal points adjacent, as unique requires.
    pts.erase(std::unique(pts.begin(), pts.end()), pts.end());
    if (pts.size() < 3) return;
    auto cross = [](Vec2 o, Vec2 a, Vec2 b) { return (a - o).cross(b - o); };
    std::vector<Vec2> hull(pts.size() * 2);
    size_t k = 0;
    // Lower chain, left to right. Popping on a zero cross product also drops collinear points.
    for (size_t i = 0; i < pts.size(); ++i) {
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], pts[i]) <= 0.0f) --k;
        hull[k++] = pts[i];
    }
    // Upper chain, right to left, skipping the last point, already on the hull. The lo bound stops
    // pops from eating into the lower chain.
    for (size_t i = pts.size() - 1, lo = k + 1; i-- > 0;) {
        while (k >= lo && cross(hull[k - 2], hull[k - 1], pts[i]) <= 0.0f) --k;
        hull[k++] = pts[i];
    }
    // The walk ends on its starting point, so the duplicate is cut: a square's five entries become
    // four.
    hull.resize(k > 1 ? k - 1 : k);
    if (hull.size() < 2) hull = {pts.front(), pts.back()};
    pts = std::move(hull);
}

}  // namespace eng
