/*
 * Supplies the float vector and the integer cell coordinate as small value types; apart from the
 * compound assignments, operations return a new value and leave their operands alone. Angles are
 * in radians, with (1, 0) at zero, and from_angle, angle and rotated share that convention.
 * Operations that divide by a length guard against a zero one first.
 */
#pragma once
#include <cmath>

namespace eng {

// A 2D vector in logical pixels (or any other unit the caller chooses).
struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2 operator*(Vec2 o) const { return {x * o.x, y * o.y}; }
    constexpr Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
    constexpr Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
    constexpr Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
    constexpr Vec2& operator/=(float s) { x /= s; y /= s; return *this; }
    // Exact comparison; is_zero_approx is the tolerant test for zero.
    constexpr bool operator==(const Vec2&) const = default;

    float length() const { return std::sqrt(x * x + y * y); }
    // Skips the square root: to test for a distance within 5, compare with 25.
    constexpr float length_squared() const { return x * x + y * y; }
    // Normalising a zero vector gives the zero vector.
    Vec2 normalized() const {
        float l = length();
        return l > 0.0f ? Vec2{x / l, y / l} : Vec2{};
    }
    constexpr float dot(Vec2 o) const { return x * o.x + y * o.y; }
    // Positive when `o` lies clockwise of this vector on screen: (1, 0) with (0, 1) gives 1.
    constexpr float cross(Vec2 o) const { return x * o.y - y * o.x; }
    float distance_to(Vec2 o) const { return (o - *this).length(); }
    constexpr float distance_squared_to(Vec2 o) const { return (o - *this).length_squared(); }
    // Angle of the vector from the +x axis, in radians (y grows downwards on screen).
    float angle() const { return std::atan2(y, x); }
    // Takes both vectors as points; it is not the angle between two directions.
    float angle_to_point(Vec2 to) const { return (to - *this).angle(); }
    Vec2 rotated(float radians) const {
        float c = std::cos(radians), s = std::sin(radians);
        return {x * c - y * s, x * s + y * c};
    }
    Vec2 direction_to(Vec2 to) const { return (to - *this).normalized(); }
    // `t` is not clamped: from 0 to 10, 1.5 gives 15.
    constexpr Vec2 lerp(Vec2 to, float t) const { return {x + (to.x - x) * t, y + (to.y - y) * t}; }
    // Caps the length at `max_len`.
    Vec2 limit_length(float max_len = 1.0f) const {
        // The l > 0 test matters for a negative `max_len`, where a zero vector would otherwise be
        // divided by its length.
        float l = length();
        return (l > max_len && l > 0.0f) ? *this * (max_len / l) : *this;
    }
    // Lands on the target instead of passing it: from 0 to 10 in steps of 4 gives 4, 8, 10. The
    // 1e-6 test avoids dividing by a vanishing length when `delta` is zero.
    Vec2 move_toward(Vec2 to, float delta) const {
        Vec2 d = to - *this;
        float l = d.length();
        return (l <= delta || l < 1e-6f) ? to : *this + d / l * delta;
    }
    // A quarter turn counterclockwise on screen: (1, 0) becomes (0, -1).
    constexpr Vec2 orthogonal() const { return {y, -x}; }
    Vec2 abs() const { return {std::fabs(x), std::fabs(y)}; }
    Vec2 floor() const { return {std::floor(x), std::floor(y)}; }
    // Halves go away from zero: 2.5 gives 3 and -2.5 gives -3.
    Vec2 round() const { return {std::round(x), std::round(y)}; }
    // Reflection direction for a surface with the given unit normal.
    constexpr Vec2 bounce(Vec2 n) const { return *this - n * (2.0f * dot(n)); }
    // Component along the surface with the given unit normal.
    constexpr Vec2 slide(Vec2 n) const { return *this - n * dot(n); }
    bool is_zero_approx() const { return std::fabs(x) < 1e-5f && std::fabs(y) < 1e-5f; }
    static Vec2 from_angle(float radians) { return {std::cos(radians), std::sin(radians)}; }
};

constexpr Vec2 operator*(float s, Vec2 v) { return v * s; }

// A cell or integer coordinate.
struct Vec2i {
    int x = 0;
    int y = 0;
    constexpr Vec2i() = default;
    constexpr Vec2i(int x_, int y_) : x(x_), y(y_) {}
    constexpr Vec2i operator+(Vec2i o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2i operator-(Vec2i o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2i operator*(int s) const { return {x * s, y * s}; }
    constexpr bool operator==(const Vec2i&) const = default;
    // Row by row: (9, 0) sorts before (0, 1). Two cells tie only when equal, so this can order
    // keys in a std::map or std::set.
    constexpr bool operator<(const Vec2i& o) const { return y != o.y ? y < o.y : x < o.x; }
    constexpr Vec2 to_vec2() const { return {float(x), float(y)}; }
};

}  // namespace eng
