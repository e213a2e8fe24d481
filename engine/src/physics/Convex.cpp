/*
 * Answers collision questions about convex cores grown by a radius. Callers build the Minkowski
 * difference of two cores, add both radii and ask about one point: the origin is inside if the
 * shapes overlap, and a ray from it along the motion finds the moment of contact. Points must keep
 * one winding, since edge_normal takes the outward side from their order.
 */
#include "Convex.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/physics/Shape2D.h"

namespace eng::convex {

namespace {

// For the edge (0, 0) to (10, 0) of a square lying towards positive y this gives (0, -1), pointing
// out.
Vec2 edge_normal(Vec2 a, Vec2 b) { return Vec2{b.y - a.y, -(b.x - a.x)}.normalized(); }

Vec2 closest_on_segment(Vec2 p, Vec2 a, Vec2 b) {
    Vec2 e = b - a;
    float l2 = e.length_squared();
    if (l2 <= 0.0f) return a;
    float s = std::clamp((p - a).dot(e) / l2, 0.0f, 1.0f);
    return a + e * s;
}

}  // namespace

Penetration point_penetration(Vec2 p, const Rounded& s) {
    Penetration out;
    const size_t n = s.pts.size();
    if (n == 0) return out;
    if (n >= 3) {
        // Inside the core: the nearest edge decides the way out.
        float best_sd = -std::numeric_limits<float>::infinity();
        Vec2 best_n;
        bool inside = true;
        for (size_t i = 0; i < n; ++i) {
            Vec2 a = s.pts[i], b = s.pts[(i + 1) % n];
            Vec2 nrm = edge_normal(a, b);
            float sd = (p - a).dot(nrm);
            if (sd > 0.0f) {
                inside = false;
                break;
            }
            // Inside, no distance is positive and the largest belongs to the nearest edge. Point
            // (5, 2) in the square (0, 0) to (10, 10) gives -2, so with radius 1 the depth is 1 +
            // 2 = 3.
            if (sd > best_sd) {
                best_sd = sd;
                best_n = nrm;
            }
        }
        if (inside) {
            out.depth = s.radius - best_sd;
            out.overlapping = out.depth > 0.0f;
            out.normal = best_n;
            return out;
        }
    }
    if (s.radius <= 0.0f) return out;
    // Outside the core: distance to its boundary against the radius.
    float best = std::numeric_limits<float>::infinity();
    Vec2 closest = s.pts[0];
    Vec2 fallback{0.0f, -1.0f};
    if (n == 1) {
        best = p.distance_squared_to(s.pts[0]);
    } else {
        size_t edges = n == 2 ? 1 : n;
        for (size_t i = 0; i < edges; ++i) {
            Vec2 a = s.pts[i], b = s.pts[(i + 1) % n];
            Vec2 c = closest_on_segment(p, a, b);
            float d2 = p.distance_squared_to(c);
            if (d2 < best) {
                best = d2;
                closest = c;
                fallback = edge_normal(a, b);
            }
        }
    }
    float dist = std::sqrt(best);
    if (dist >= s.radius) return out;
    out.overlapping = true;
    out.depth = s.radius - dist;
    // On the core itself the direction to the point is undefined, so the nearest edge's normal is
    // used, or (0, -1) for a single point.
    out.normal = dist > 1e-6f ? (p - closest) / dist : fallback;
    return out;
}

RayEntry ray_entry(Vec2 from, Vec2 motion, const Rounded& s) {
    RayEntry out;
    const size_t n = s.pts.size();
    if (n == 0 || motion.length_squared() <= 0.0f) return out;
    float best = std::numeric_limits<float>::infinity();
    Vec2 best_n;
    if (n >= 2) {
        // Flat sides, pushed out by the radius. A segment core has two sides, one per face.
        for (size_t i = 0; i < n; ++i) {
            Vec2 a = s.pts[i], b = s.pts[(i + 1) % n];
            Vec2 e = b - a;
            Vec2 nrm = edge_normal(a, b);
            float denom = motion.dot(nrm);
            // Entering means moving against the normal; this also keeps zero out of the division.
            if (denom >= 0.0f) continue;
            Vec2 a2 = a + nrm * s.radius;
            // Edge (0, 0) to (10, 0) with radius 1, from (5, -5), motion (0, 8): the side stands
            // at y = -1, denom is -8 and t is -4 / -8 = 0.5.
            float t = (a2 - from).dot(nrm) / denom;
            if (t < 0.0f || t > 1.0f || t >= best) continue;
            Vec2 hit = from + motion * t;
            float u = (hit - a2).dot(e) / e.length_squared();
            // Past the ends of the side the corner circles below decide.
            if (u < 0.0f || u > 1.0f) continue;
            best = t;
            best_n = nrm;
        }
    }
    if (s.radius > 0.0f) {
        // Rounded corners.
        float a = motion.dot(motion);
        for (size_t i = 0; i < n; ++i) {
            Vec2 f = from - s.pts[i];
            float b = 2.0f * f.dot(motion);
            float c = f.dot(f) - s.radius * s.radius;
            if (c < 0.0f) continue;  // starts inside this corner
            float disc = b * b - 4.0f * a * c;
            if (disc < 0.0f) continue;
            // The smaller root is where the ray goes into the circle; the other is where it
            // leaves.
            float t = (-b - std::sqrt(disc)) / (2.0f * a);
            if (t < 0.0f || t > 1.0f || t >= best) continue;
            best = t;
            best_n = (from + motion * t - s.pts[i]).normalized();
        }
    }
    if (best <= 1.0f) {
        out.hit = true;
        out.t = best;
        out.normal = best_n;
    }
    return out;
}

// out is cleared first, so a and b must not view it.
void minkowski_difference(std::span<const Vec2> a, std::span<const Vec2> b, std::vector<Vec2>& out) {
    out.clear();
    // A point against a convex core is that core moved: no hull needed (a half turn keeps the
    // winding, so the single-point case of `b` is safe as well).
    if (a.size() == 1) {
        for (Vec2 q : b) out.push_back(q - a[0]);
        return;
    }
    if (b.size() == 1) {
        for (Vec2 p : a) out.push_back(b[0] - p);
        return;
    }
    for (Vec2 q : b)
        for (Vec2 p : a) out.push_back(q - p);
    convex_hull(out);
}

Rect2 bounds(const Rounded& s) {
    if (s.pts.empty()) return {};
    // Starting from the first point keeps the origin from being counted into the box.
    Rect2 r{s.pts[0], {}};
    for (Vec2 p : s.pts) r = r.expand_to(p);
    return r.grow(s.radius);
}

}  // namespace eng::convex
