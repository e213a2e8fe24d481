#pragma once
// A flat box look: background, border widths and colour, corner radii, content margins and an
// optional drop shadow. Plain values: copy one to give another control the same look.
#include "engine/math/Color.h"
#include "engine/math/Rect2.h"
#include "engine/ui/Control.h"

namespace eng {

class CanvasItem;

struct StyleBox {
    Color bg_color{0.1f, 0.12f, 0.13f, 1.0f};
    bool draw_center = true;
    float border_width[4] = {0, 0, 0, 0};  // by Side
    Color border_color{0.5f, 0.5f, 0.5f, 1.0f};
    // Top-left, top-right, bottom-right, bottom-left.
    float corner_radius[4] = {0, 0, 0, 0};
    float content_margin[4] = {0, 0, 0, 0};  // by Side
    Color shadow_color{0, 0, 0, 0};
    Vec2 shadow_offset{0, 0};

    // A box that draws nothing (margins only).
    static StyleBox empty() {
        StyleBox s;
        s.draw_center = false;
        return s;
    }
    static StyleBox flat(Color bg, float border = 0.0f, Color border_color = {}, float radius = 0.0f) {
        StyleBox s;
        s.bg_color = bg;
        s.set_border_width_all(border);
        s.border_color = border_color;
        s.set_corner_radius_all(radius);
        return s;
    }

    void set_border_width_all(float w) {
        border_width[0] = border_width[1] = border_width[2] = border_width[3] = w;
    }
    void set_corner_radius_all(float r) {
        corner_radius[0] = corner_radius[1] = corner_radius[2] = corner_radius[3] = r;
    }
    void set_content_margin_all(float m) {
        content_margin[0] = content_margin[1] = content_margin[2] = content_margin[3] = m;
    }
    // The margins content keeps from the box's edges (content margin, at least the border).
    float margin(Side s) const {
        return content_margin[s] > border_width[s] ? content_margin[s] : border_width[s];
    }
    Vec2 minimum_size() const {
        return {margin(SideLeft) + margin(SideRight), margin(SideTop) + margin(SideBottom)};
    }
    Rect2 content_rect(Rect2 r) const {
        Vec2 tl{margin(SideLeft), margin(SideTop)};
        return {r.position + tl, r.size - tl - Vec2{margin(SideRight), margin(SideBottom)}};
    }
    bool draws_anything() const;
    // Draws the box into `item`'s current drawing (call from _draw()).
    void draw(CanvasItem& item, Rect2 r) const;

    bool operator==(const StyleBox&) const = default;
};

}  // namespace eng
