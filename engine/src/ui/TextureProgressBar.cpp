/*
 * Draws a progress value with up to three textures: one below, one for the filled part and one on
 * top. Straight fill modes cut a strip out of the progress texture, while the round modes cut a
 * wedge about its centre. The share that is filled comes from Range, and the texture setters queue
 * a layout as well as a redraw because the minimum size depends on the textures.
 */
#include "engine/ui/TextureProgressBar.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
constexpr float kPi = 3.14159265358979f;

// Where a ray from `c` at screen angle `a` (0 = up, clockwise) leaves the rectangle.
Vec2 ray_to_edge(Vec2 c, Vec2 size, float a) {
    Vec2 d{std::sin(a), -std::cos(a)};
    // Takes the nearest of the edges the ray is heading for. In a 100 by 50 box, a ray from the
    // centre at a quarter turn has direction (1, 0) and leaves at (100, 25). Components close to
    // zero are skipped to avoid dividing by them. `c` has to lie inside the box.
    float t = 1e9f;
    if (d.x > 1e-6f) t = std::min(t, (size.x - c.x) / d.x);
    if (d.x < -1e-6f) t = std::min(t, -c.x / d.x);
    if (d.y > 1e-6f) t = std::min(t, (size.y - c.y) / d.y);
    if (d.y < -1e-6f) t = std::min(t, -c.y / d.y);
    // Rounding can land a hair outside; the renderer refuses texture coordinates past the edge.
    Vec2 p = c + d * t;
    return {std::clamp(p.x, 0.0f, size.x), std::clamp(p.y, 0.0f, size.y)};
}
}  // namespace

TextureProgressBar::TextureProgressBar() {
    init();
}
TextureProgressBar::TextureProgressBar(std::string name) : Range(std::move(name)) {
    init();
}

void TextureProgressBar::init() {
    set_step(0.0);
    set_mouse_filter(MouseFilter::Pass);
}

void TextureProgressBar::set_under_texture(TextureRef t) {
    under_ = std::move(t);
    queue_layout();
    queue_redraw();
}
void TextureProgressBar::set_progress_texture(TextureRef t) {
    progress_ = std::move(t);
    queue_layout();
    queue_redraw();
}
void TextureProgressBar::set_over_texture(TextureRef t) {
    over_ = std::move(t);
    queue_layout();
    queue_redraw();
}

Vec2 TextureProgressBar::_get_minimum_size() const {
    if (stretch) return {};
    Vec2 s;
    // The largest width and the largest height may come from different textures; unset ones are
    // skipped.
    for (const TextureRef* t : {&under_, &progress_, &over_})
        if (*t) s = {std::max(s.x, (*t)->get_size().x), std::max(s.y, (*t)->get_size().y)};
    return s;
}

// Returns the centre followed by points along the edge in sweep order, ready to be drawn as a fan.
// The result is empty when there is nothing to fill.
std::vector<Vec2> TextureProgressBar::radial_polygon(Vec2 size, float ratio) const {
    std::vector<Vec2> pts;
    float sweep = std::clamp(ratio, 0.0f, 1.0f) * radial_fill_degrees;
    if (sweep <= 0.0f) return pts;
    float dir = fill_mode == FillMode::CounterClockwise ? -1.0f : 1.0f;
    Vec2 c = size * 0.5f;
    float a0 = radial_initial_angle * kPi / 180.0f;
    float a1 = a0 + dir * sweep * kPi / 180.0f;
    // Sample the sweep finely, plus the angles of the corners so edges stay straight.
    std::vector<float> angles{a0, a1};
    // One sample for about every 6 degrees, so a sweep of 90 has 15 steps. The loop leaves out
    // both ends, which are already in the list.
    int steps = std::max(2, int(std::ceil(sweep / 6.0f)));
    for (int i = 1; i < steps; ++i) angles.push_back(a0 + (a1 - a0) * float(i) / float(steps));
    Vec2 corners[4] = {{size.x, 0}, size, {0, size.y}, {0, 0}};
    // Without the corner angles, the straight line between two samples would cut a corner off.
    for (Vec2 k : corners) {
        float ca = std::atan2(k.x - c.x, -(k.y - c.y));  // 0 = up, clockwise
        // atan2 gives angles within half a turn of zero, but a sweep may lie beyond that. In a
        // square, a clockwise sweep from 270 to 450 degrees meets the corner at 45 only as 405,
        // one turn later. The strict comparisons keep the two end angles from being added twice.
        for (int turn = -2; turn <= 2; ++turn) {
            float a = ca + float(turn) * 2.0f * kPi;
            if ((a - a0) * dir > 0 && (a1 - a) * dir > 0) angles.push_back(a);
        }
    }
    // Sorted along the fill direction, so counter-clockwise sweeps run from high to low.
    std::sort(angles.begin(), angles.end(), [dir](float x, float y) { return x * dir < y * dir; });
    pts.push_back(c);
    for (float a : angles) pts.push_back(ray_to_edge(c, size, a));
    return pts;
}

void TextureProgressBar::_draw() {
    Vec2 size = get_size();
    // Reads the texture's size, so call it only with a texture that is set.
    auto rect_for = [&](const TextureRef& t) { return Rect2({}, stretch ? size : t->get_size()); };
    if (under_) draw_texture_rect(under_, rect_for(under_), tint_under);
    float ratio = float(get_as_ratio());
    if (progress_ && ratio > 0.0f) {
        Rect2 r = rect_for(progress_);
        Vec2 ts = progress_->get_size();
        switch (fill_mode) {
            case FillMode::LeftToRight:
            case FillMode::RightToLeft:
            case FillMode::TopToBottom:
            case FillMode::BottomToTop: {
                bool horizontal = fill_mode == FillMode::LeftToRight || fill_mode == FillMode::RightToLeft;
                bool from_end = fill_mode == FillMode::RightToLeft || fill_mode == FillMode::BottomToTop;
                // Whole texels, so pixel-art bars step cleanly.
                float texels = std::round((horizontal ? ts.x : ts.y) * ratio);
                float part = texels / (horizontal ? ts.x : ts.y);
                Rect2 src{{}, ts}, dst = r;
                if (horizontal) {
                    src.size.x = texels;
                    dst.size.x = r.size.x * part;
                    // Source and target both move to the far end, so the picture is uncovered from
                    // that side instead of sliding along.
                    if (from_end) src.position.x = ts.x - texels, dst.position.x = r.end().x - dst.size.x;
                } else {
                    src.size.y = texels;
                    dst.size.y = r.size.y * part;
                    if (from_end) src.position.y = ts.y - texels, dst.position.y = r.end().y - dst.size.y;
                }
                // A small ratio can round down to no texels at all.
                if (texels > 0) draw_texture_rect_region(progress_, dst, src, tint_progress);
                break;
            }
            case FillMode::Clockwise:
            case FillMode::CounterClockwise: {
                std::vector<Vec2> poly = radial_polygon(r.size, ratio);
                std::vector<Vec2> pts, uvs;
                // Each pair of neighbouring edge points forms a triangle with the centre. Texture
                // coordinates are the positions divided by the size, so the picture stays in place
                // while the wedge grows.
                for (size_t i = 1; i + 1 < poly.size(); ++i) {
                    for (Vec2 p : {poly[0], poly[i], poly[i + 1]}) {
                        pts.push_back(r.position + p);
                        uvs.push_back({p.x / r.size.x, p.y / r.size.y});
                    }
                }
                draw_triangles(pts, tint_progress, progress_, uvs);
                break;
            }
        }
    }
    if (over_) draw_texture_rect(over_, rect_for(over_), tint_over);
}

}  // namespace eng
