#pragma once
// How the logical 480 x 270 view sits in a window: the largest whole scale that fits,
// centred, with letterbox bars. Every device <-> logical conversion goes through here.
#include <algorithm>

#include "engine/math/Rect2.h"
#include "engine/math/Transform2D.h"
#include "engine/math/Vec2.h"

namespace eng {

inline constexpr int kLogicalWidth = 480;
inline constexpr int kLogicalHeight = 270;

struct ViewMapping {
    int scale = 1;   // device pixels per logical pixel
    Vec2i offset{};  // top-left of the picture in device pixels
    Vec2i logical{kLogicalWidth, kLogicalHeight};
    Vec2 pixel_ratio{1.0f, 1.0f};  // device pixels per window point (above 1 on high-DPI screens)

    static ViewMapping fit(Vec2i drawable, Vec2i logical = {kLogicalWidth, kLogicalHeight}) {
        ViewMapping m;
        m.logical = logical;
        int sx = logical.x > 0 ? drawable.x / logical.x : 1;
        int sy = logical.y > 0 ? drawable.y / logical.y : 1;
        m.scale = std::max(1, std::min(sx, sy));
        m.offset = {(drawable.x - logical.x * m.scale) / 2, (drawable.y - logical.y * m.scale) / 2};
        return m;
    }
    // The same, for a window whose size in points differs from its drawable size in pixels.
    static ViewMapping fit_window(Vec2i drawable, Vec2i window_points,
                                  Vec2i logical = {kLogicalWidth, kLogicalHeight}) {
        ViewMapping m = fit(drawable, logical);
        if (window_points.x > 0 && window_points.y > 0)
            m.pixel_ratio = {float(drawable.x) / float(window_points.x), float(drawable.y) / float(window_points.y)};
        return m;
    }
    // Pointer and touch positions arrive in window points.
    Vec2 window_to_logical(Vec2 p) const { return device_to_logical({p.x * pixel_ratio.x, p.y * pixel_ratio.y}); }
    Vec2 device_to_logical(Vec2 p) const {
        return {(p.x - float(offset.x)) / float(scale), (p.y - float(offset.y)) / float(scale)};
    }
    Vec2 logical_to_device(Vec2 p) const {
        return {p.x * float(scale) + float(offset.x), p.y * float(scale) + float(offset.y)};
    }
    // Logical view pixels -> device pixels as a transform.
    Transform2D logical_to_device_transform() const {
        return Transform2D({float(scale), 0.0f}, {0.0f, float(scale)}, {float(offset.x), float(offset.y)});
    }
    // Device pixels <-> world coordinates, given the world's view transform (world -> logical,
    // the current camera's; see Canvas::world_view).
    Vec2 device_to_world(Vec2 p, const Transform2D& world_view) const {
        return world_view.affine_inverse().xform(device_to_logical(p));
    }
    Vec2 world_to_device(Vec2 w, const Transform2D& world_view) const {
        return logical_to_device(world_view.xform(w));
    }
    Rect2 picture_rect() const {
        return Rect2(float(offset.x), float(offset.y), float(logical.x * scale), float(logical.y * scale));
    }
};

}  // namespace eng
