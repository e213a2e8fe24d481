/*
 * Stores float and integer axis-aligned rectangles as a corner plus a size, so the far corner is
 * derived by end() when needed. The float operations that combine areas work on two corners, a and
 * b, and turn them back into a size with b - a. Sizes are never normalised: the point and overlap
 * tests expect them not to be negative.
 */
#pragma once
#include <algorithm>

#include "engine/math/Vec2.h"

namespace eng {

// An axis-aligned rectangle: top-left corner and size.
struct Rect2 {
    Vec2 position;
    Vec2 size;

    constexpr Rect2() = default;
    constexpr Rect2(Vec2 p, Vec2 s) : position(p), size(s) {}
    constexpr Rect2(float x, float y, float w, float h) : position(x, y), size(w, h) {}

    constexpr Vec2 end() const { return position + size; }
    constexpr Vec2 center() const { return position + size * 0.5f; }
    constexpr float area() const { return size.x * size.y; }
    constexpr bool has_area() const { return size.x > 0.0f && size.y > 0.0f; }
    // Half-open: the right and bottom edges are outside.
    constexpr bool has_point(Vec2 p) const {
        return p.x >= position.x && p.y >= position.y && p.x < position.x + size.x &&
               p.y < position.y + size.y;
    }
    // Strict comparisons, so sharing an edge is no overlap: spans 0..10 and 10..20 fail on 10 <
    // 10.
    constexpr bool intersects(const Rect2& o) const {
        return position.x < o.position.x + o.size.x && o.position.x < position.x + size.x &&
               position.y < o.position.y + o.size.y && o.position.y < position.y + size.y;
    }
    // Edges count as inside here, unlike in has_point, so a rectangle encloses itself.
    constexpr bool encloses(const Rect2& o) const {
        return o.position.x >= position.x && o.position.y >= position.y &&
               o.position.x + o.size.x <= position.x + size.x && o.position.y + o.size.y <= position.y + size.y;
    }
    // An empty rectangle is not skipped: a default one still pulls the result to (0, 0).
    Rect2 merge(const Rect2& o) const {
        Vec2 a{std::min(position.x, o.position.x), std::min(position.y, o.position.y)};
        Vec2 b{std::max(end().x, o.end().x), std::max(end().y, o.end().y)};
        return {a, b - a};
    }
    Rect2 intersection(const Rect2& o) const {
        Vec2 a{std::max(position.x, o.position.x), std::max(position.y, o.position.y)};
        Vec2 b{std::min(end().x, o.end().x), std::min(end().y, o.end().y)};
        // Touching or disjoint inputs give the default rectangle at the origin; test the result
        // with has_area().
        if (b.x <= a.x || b.y <= a.y) return {};
        return {a, b - a};
    }
    Rect2 expand_to(Vec2 p) const {
        Vec2 a{std::min(position.x, p.x), std::min(position.y, p.y)};
        Vec2 b{std::max(end().x, p.x), std::max(end().y, p.y)};
        return {a, b - a};
    }
    // Each side moves by `by`: x 0, width 10 grown by 2 gives x -2, width 14. Negative values
    // shrink, without stopping at zero.
    constexpr Rect2 grow(float by) const {
        return {position - Vec2{by, by}, size + Vec2{by * 2.0f, by * 2.0f}};
    }
    constexpr bool operator==(const Rect2&) const = default;
};

// An integer rectangle of cells.
struct Rect2i {
    Vec2i position;
    Vec2i size;
    constexpr Rect2i() = default;
    constexpr Rect2i(Vec2i p, Vec2i s) : position(p), size(s) {}
    constexpr Rect2i(int x, int y, int w, int h) : position(x, y), size(w, h) {}
    constexpr Vec2i end() const { return position + size; }
    // Half-open: x 2, width 3 covers cells 2, 3 and 4.
    constexpr bool has_point(Vec2i p) const {
        return p.x >= position.x && p.y >= position.y && p.x < position.x + size.x &&
               p.y < position.y + size.y;
    }
    constexpr bool has_area() const { return size.x > 0 && size.y > 0; }
    constexpr bool operator==(const Rect2i&) const = default;
};

}  // namespace eng
