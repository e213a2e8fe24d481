#pragma once
// Collision shapes. Every shape is described to the collision code as a convex "core" (one
// point, a segment or a convex polygon) grown by a radius: a circle is a point with a radius,
// a capsule a segment with a radius, a rectangle or polygon a core with radius 0.
#include <vector>

#include "engine/math/Rect2.h"
#include "engine/math/Transform2D.h"
#include "engine/math/Vec2.h"

namespace eng {

enum class ShapeKind { Circle, Rectangle, Capsule, Segment, ConvexPolygon };

// A shape other than a polygon as plain values: what its core points are made from.
struct ShapeCore {
    ShapeKind kind = ShapeKind::Circle;
    float radius = 0.0f, height = 0.0f;
    Vec2 size, a, b;
    // As Shape2D::core_points.
    float core_points(const Transform2D& xf, std::vector<Vec2>& out) const;
};

struct Shape2D {
    ShapeKind kind = ShapeKind::Circle;
    float radius = 8.0f;      // circle and capsule
    Vec2 size{16.0f, 16.0f};  // rectangle: full size, centred on the origin
    float height = 32.0f;     // capsule: full height along y, caps included
    Vec2 a, b;                // segment ends
    std::vector<Vec2> points; // convex polygon (kept as its convex hull)

    static Shape2D circle(float radius);
    static Shape2D rectangle(Vec2 size);
    static Shape2D capsule(float radius, float height);
    static Shape2D segment(Vec2 a, Vec2 b);
    // Any point list; the shape is its convex hull.
    static Shape2D convex(std::vector<Vec2> points);

    // Appends the core points after `xf` to `out` and returns the radius (scaled by the
    // transform's larger axis scale).
    float core_points(const Transform2D& xf, std::vector<Vec2>& out) const;
    // The plain values of a shape other than a polygon.
    ShapeCore core() const { return {kind, radius, height, size, a, b}; }
};

// Convex hull of a point list, counter-clockwise in x-right/y-up terms. Collinear or repeated
// points collapse to a segment (2 points) or a single point.
void convex_hull(std::vector<Vec2>& points);

}  // namespace eng
