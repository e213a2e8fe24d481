#pragma once
// Narrow phase on rounded convex cores (see Shape2D.h): overlap depth, ray entry, and the
// Minkowski difference that turns shape-against-shape questions into point questions.
#include <span>
#include <vector>

#include "engine/math/Rect2.h"
#include "engine/math/Vec2.h"

namespace eng::convex {

// A rounded convex core: `pts` in hull order, grown by `radius`.
struct Rounded {
    std::span<const Vec2> pts;
    float radius = 0.0f;
};

struct Penetration {
    bool overlapping = false;
    float depth = 0.0f;  // how far the point must move out along `normal`
    Vec2 normal;         // points out of the shape
};

// Where a point stands with respect to a rounded core. Touching is not overlapping.
Penetration point_penetration(Vec2 p, const Rounded& s);

struct RayEntry {
    bool hit = false;
    float t = 0.0f;  // fraction of `motion`
    Vec2 normal;     // outward surface normal at the entry point
};

// First entry of the segment from + motion * [0, 1] into the rounded core, from outside.
RayEntry ray_entry(Vec2 from, Vec2 motion, const Rounded& s);

// Hull of { b - a } for every core point pair: B's core as seen from A's origin.
void minkowski_difference(std::span<const Vec2> a, std::span<const Vec2> b, std::vector<Vec2>& out);

// Bounding box of a rounded core.
Rect2 bounds(const Rounded& s);

}  // namespace eng::convex
