/*
 * Paints a box with an optional shadow, border and background, in that order, so that later layers
 * cover earlier ones. Boxes with square corners are drawn as plain rectangles. Rounded ones are
 * built from an outer and an inner outline with the same number of points: the band between them
 * is the border, and the inner outline is filled with the background.
 */
#include "engine/ui/StyleBox.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/CanvasItem.h"

namespace eng {

namespace {
constexpr float kPi = 3.14159265358979f;

// Points of a rounded rectangle, clockwise from the top-left corner's arc; every corner gets
// `seg + 1` points (all at the corner when its radius is 0) so two outlines pair up.
void rounded_outline(Rect2 r, const float radius[4], int seg, std::vector<Vec2>& out) {
    out.clear();
    // Corners run top-left, top-right, bottom-right, bottom-left. As y grows downwards, an
    // increasing angle turns clockwise on screen: the first arc starts at its leftmost point and
    // ends at its topmost. `seg` must be above 0 because it is a divisor.
    Vec2 centers[4] = {r.position + Vec2{radius[0], radius[0]},
                       {r.end().x - radius[1], r.position.y + radius[1]},
                       r.end() - Vec2{radius[2], radius[2]},
                       {r.position.x + radius[3], r.end().y - radius[3]}};
    float start[4] = {kPi, 1.5f * kPi, 0.0f, 0.5f * kPi};
    for (int c = 0; c < 4; ++c) {
        for (int i = 0; i <= seg; ++i) {
            float a = start[c] + 0.5f * kPi * float(i) / float(seg);
            out.push_back(centers[c] + Vec2{std::cos(a), std::sin(a)} * radius[c]);
        }
    }
}

// A convex outline filled as a zig-zag strip from its first point to the one across (wide
// triangles, where a fan from the centre makes thin ones that the software renderer walks
// through their whole bounding boxes).
void fill_convex(CanvasItem& item, const std::vector<Vec2>& pts, Color color) {
    if (pts.size() < 3) return;
    std::vector<Vec2> tris;
    tris.reserve((pts.size() - 2) * 3);
    size_t lo = 0, hi = pts.size() - 1;
    // The two ends close in on each other by turns. For four points this gives triangles 0-1-3 and
    // 1-2-3, and in general two fewer triangles than points.
    for (size_t t = 0; t + 2 < pts.size(); ++t) {
        if (t % 2 == 0) {
            tris.insert(tris.end(), {pts[lo], pts[lo + 1], pts[hi]});
            ++lo;
        } else {
            tris.insert(tris.end(), {pts[lo], pts[hi - 1], pts[hi]});
            --hi;
        }
    }
    item.draw_triangles(tris, color);
}
}  // namespace

bool StyleBox::draws_anything() const {
    // A border needs both a width and a visible colour; a visible shadow is enough by itself.
    bool border = border_width[0] > 0 || border_width[1] > 0 || border_width[2] > 0 || border_width[3] > 0;
    return (draw_center && bg_color.a > 0) || (border && border_color.a > 0) || shadow_color.a > 0;
}

void StyleBox::draw(CanvasItem& item, Rect2 r) const {
    if (r.size.x <= 0 || r.size.y <= 0 || !draws_anything()) return;
    // No radius may exceed half the shorter side, or neighbouring arcs would overlap. A radius of
    // 30 on a 40 by 20 box becomes 10.
    float half = std::min(r.size.x, r.size.y) * 0.5f;
    float rad[4];
    float max_r = 0;
    for (int i = 0; i < 4; ++i) max_r = std::max(max_r, rad[i] = std::clamp(corner_radius[i], 0.0f, half));
    bool border = border_color.a > 0 &&
                  (border_width[0] > 0 || border_width[1] > 0 || border_width[2] > 0 || border_width[3] > 0);
    // An invisible border counts as zero wide, so the background then reaches the box's edge.
    float bl = border ? border_width[SideLeft] : 0, bt = border ? border_width[SideTop] : 0;
    float br = border ? border_width[SideRight] : 0, bb = border ? border_width[SideBottom] : 0;
    Rect2 inner{r.position + Vec2{bl, bt}, r.size - Vec2{bl + br, bt + bb}};

    if (max_r <= 0) {  // square corners: plain rectangles
        if (shadow_color.a > 0) item.draw_rect({r.position + shadow_offset, r.size}, shadow_color);
        if (border) {
            // Top and bottom strips take the full width and the side strips fit between them, so a
            // translucent border is not painted twice at the corners.
            item.draw_rect({r.position, {r.size.x, bt}}, border_color);
            item.draw_rect({{r.position.x, r.end().y - bb}, {r.size.x, bb}}, border_color);
            item.draw_rect({{r.position.x, r.position.y + bt}, {bl, r.size.y - bt - bb}}, border_color);
            item.draw_rect({{r.end().x - br, r.position.y + bt}, {br, r.size.y - bt - bb}}, border_color);
        }
        if (draw_center && bg_color.a > 0 && inner.size.x > 0 && inner.size.y > 0)
            item.draw_rect(inner, bg_color);
        return;
    }

    // Larger corners get more segments, within limits: a radius of 3 gives 6, a radius of 10 is
    // held at 12. The largest radius decides for all four corners, as the outlines need matching
    // point counts.
    int seg = std::clamp(int(std::ceil(max_r * 2.0f)), 2, 12);
    std::vector<Vec2> outer, in;
    rounded_outline(r, rad, seg, outer);
    if (shadow_color.a > 0) {
        std::vector<Vec2> sh = outer;
        for (Vec2& p : sh) p += shadow_offset;
        fill_convex(item, sh, shadow_color);
    }
    // Each inner radius shrinks by the thicker of the two borders meeting there: 8 with borders of
    // 2 and 3 leaves 5. Where the border is thicker than the radius, the inner corner is square.
    float inner_rad[4] = {
        std::max(0.0f, rad[0] - std::max(bl, bt)), std::max(0.0f, rad[1] - std::max(br, bt)),
        std::max(0.0f, rad[2] - std::max(br, bb)), std::max(0.0f, rad[3] - std::max(bl, bb))};
    // Borders wider than the box would make the inner size negative; it is held at zero, and the
    // background is then skipped.
    if (inner.size.x < 0) inner.size.x = 0;
    if (inner.size.y < 0) inner.size.y = 0;
    float inner_half = std::min(inner.size.x, inner.size.y) * 0.5f;
    for (float& v : inner_rad) v = std::min(v, inner_half);
    rounded_outline(inner, inner_rad, seg, in);
    if (border) {
        std::vector<Vec2> ring;
        ring.reserve(outer.size() * 6);
        for (size_t i = 0; i < outer.size(); ++i) {
            // Each step joins matching points of both outlines into a quad of two triangles; the
            // modulo links the last point to the first and closes the ring.
            size_t j = (i + 1) % outer.size();
            ring.insert(ring.end(), {outer[i], outer[j], in[j], outer[i], in[j], in[i]});
        }
        item.draw_triangles(ring, border_color);
    }
    if (draw_center && bg_color.a > 0 && inner.size.x > 0 && inner.size.y > 0) fill_convex(item, in, bg_color);
}

}  // namespace eng
