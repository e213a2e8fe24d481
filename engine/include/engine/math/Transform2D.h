#pragma once
#include <cmath>

#include "engine/math/Rect2.h"
#include "engine/math/Vec2.h"

namespace eng {

// An affine 2D transform: columns x and y are the basis, origin the translation.
struct Transform2D {
    Vec2 x{1.0f, 0.0f};
    Vec2 y{0.0f, 1.0f};
    Vec2 origin{};

    constexpr Transform2D() = default;
    constexpr Transform2D(Vec2 x_, Vec2 y_, Vec2 o) : x(x_), y(y_), origin(o) {}

    // Scale first, then rotation, then translation (the usual node order).
    static Transform2D from_parts(Vec2 position, float rotation, Vec2 scale) {
        // Unturned (the usual case): the cosine of +-0 is 1 and its sine is the same zero.
        const bool turned = rotation != 0.0f;
        const float c = turned ? std::cos(rotation) : 1.0f, s = turned ? std::sin(rotation) : rotation;
        return {Vec2{c * scale.x, s * scale.x}, Vec2{-s * scale.y, c * scale.y}, position};
    }

    constexpr Vec2 xform(Vec2 v) const { return {x.x * v.x + y.x * v.y + origin.x, x.y * v.x + y.y * v.y + origin.y}; }
    constexpr Vec2 basis_xform(Vec2 v) const { return {x.x * v.x + y.x * v.y, x.y * v.x + y.y * v.y}; }
    constexpr float determinant() const { return x.x * y.y - x.y * y.x; }

    Transform2D affine_inverse() const {
        float det = determinant();
        float idet = det != 0.0f ? 1.0f / det : 0.0f;
        Transform2D r;
        r.x = Vec2{y.y * idet, -x.y * idet};
        r.y = Vec2{-y.x * idet, x.x * idet};
        r.origin = r.basis_xform(-origin);
        return r;
    }
    Vec2 xform_inv(Vec2 v) const { return affine_inverse().xform(v); }

    // this * o: apply o first, then this.
    constexpr Transform2D operator*(const Transform2D& o) const {
        return {basis_xform(o.x), basis_xform(o.y), xform(o.origin)};
    }

    float get_rotation() const { return std::atan2(x.y, x.x); }
    Vec2 get_scale() const {
        float sign = determinant() < 0.0f ? -1.0f : 1.0f;
        return {x.length(), y.length() * sign};
    }
    Rect2 xform_rect(const Rect2& r) const {
        Vec2 a = xform(r.position);
        Rect2 out{a, {}};
        out = out.expand_to(xform(r.position + Vec2{r.size.x, 0.0f}));
        out = out.expand_to(xform(r.position + Vec2{0.0f, r.size.y}));
        out = out.expand_to(xform(r.end()));
        return out;
    }
};

}  // namespace eng
