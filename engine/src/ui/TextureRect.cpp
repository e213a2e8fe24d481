/*
 * Shows one texture inside a control, scaled, centred or mirrored as configured. picture_rect()
 * turns the stretch mode into a target rectangle, and _draw() applies the flips to it just before
 * drawing. Setters queue a layout only where the minimum size can change; the others just ask for
 * a redraw.
 */
#include "engine/ui/TextureRect.h"

#include <algorithm>
#include <cmath>

namespace eng {

TextureRect::TextureRect() {
    set_mouse_filter(MouseFilter::Pass);
}
TextureRect::TextureRect(std::string name, TextureRef tex) : Control(std::move(name)), tex_(std::move(tex)) {
    set_mouse_filter(MouseFilter::Pass);
}

void TextureRect::set_texture(TextureRef t) {
    if (t == tex_) return;
    tex_ = std::move(t);
    queue_layout();
    queue_redraw();
}

void TextureRect::set_stretch_mode(StretchMode m) {
    stretch_ = m;
    queue_redraw();
}

void TextureRect::set_ignore_texture_size(bool on) {
    ignore_size_ = on;
    queue_layout();
}

void TextureRect::set_flip_h(bool on) {
    flip_h_ = on;
    queue_redraw();
}

void TextureRect::set_flip_v(bool on) {
    flip_v_ = on;
    queue_redraw();
}

Vec2 TextureRect::_get_minimum_size() const {
    if (!tex_ || ignore_size_) return {};
    return tex_->get_size();
}

Rect2 TextureRect::picture_rect() const {
    Vec2 size = get_size();
    // Also rules out empty textures, whose size would be a divisor in the aspect modes.
    if (!tex_ || tex_->get_width() <= 0 || tex_->get_height() <= 0) return {};
    Vec2 ts = tex_->get_size();
    switch (stretch_) {
        case StretchMode::Scale:
            return {{}, size};
        case StretchMode::Keep:
            return {{}, ts};
        case StretchMode::KeepCentered:
            // Rounded down so that an odd leftover does not place the picture on half a pixel.
            return {{std::floor((size.x - ts.x) / 2), std::floor((size.y - ts.y) / 2)}, ts};
        case StretchMode::KeepAspect:
        case StretchMode::KeepAspectCentered:
        case StretchMode::KeepAspectCovered: {
            float sx = size.x / ts.x, sy = size.y / ts.y;
            // The smaller factor fits the whole picture inside; the larger one fills the control
            // and lets the picture run past it. A 200 by 100 texture covering 100 by 100 keeps its
            // size and starts at x = -50.
            float s = stretch_ == StretchMode::KeepAspectCovered ? std::max(sx, sy) : std::min(sx, sy);
            Vec2 d{ts.x * s, ts.y * s};
            // Whole multiples when they fit keep pixel art crisp.
            if (s >= 1.0f && stretch_ != StretchMode::KeepAspectCovered) {
                // A 16 by 16 texture in a 100 by 70 control could grow 4.375 times but is drawn at
                // 4, so 64 by 64, and the centred mode puts it at (18, 3). Shrinking keeps the
                // exact factor.
                float whole = std::floor(s);
                d = {ts.x * whole, ts.y * whole};
            }
            Vec2 at = stretch_ == StretchMode::KeepAspect
                          ? Vec2{}
                          : Vec2{std::floor((size.x - d.x) / 2), std::floor((size.y - d.y) / 2)};
            return {at, d};
        }
    }
    return {{}, size};
}

void TextureRect::_draw() {
    if (!tex_) return;
    Rect2 r = picture_rect();
    // A flip starts at the opposite edge with a negative size: x = 10 with width 64 becomes x = 74
    // with width -64, which covers the same area. The two flips change separate axes and can be
    // combined.
    if (flip_h_) r = {{r.end().x, r.position.y}, {-r.size.x, r.size.y}};
    if (flip_v_) r = {{r.position.x, r.end().y}, {r.size.x, -r.size.y}};
    draw_texture_rect(tex_, r);
}

}  // namespace eng
