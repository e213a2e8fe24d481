/*
 * Holds the placement shared by sprites: centring, offset and mirroring. A redraw is queued only
 * when a value really changes.
 */
#include "engine/render/SpriteBase.h"

namespace eng {

void SpriteBase::set_centered(bool c) {
    if (c != centered_) centered_ = c, queue_redraw();
}
void SpriteBase::set_offset(Vec2 o) {
    if (!(o == offset_)) offset_ = o, queue_redraw();
}
void SpriteBase::set_flip_h(bool f) {
    if (f != flip_h_) flip_h_ = f, queue_redraw();
}
void SpriteBase::set_flip_v(bool f) {
    if (f != flip_v_) flip_v_ = f, queue_redraw();
}

Rect2 SpriteBase::placed_rect(Vec2 size) const {
    Vec2 pos = offset_;
    // Rounded down to keep whole pixels: a size of 5 moves by 2, not 2.5.
    if (centered_) pos -= (size * 0.5f).floor();
    return Rect2(pos, size);
}

Rect2 SpriteBase::flipped(Rect2 r) const {
    // Covers the same area with a negative size, which draw_texture_rect_region() draws mirrored:
    // x 10, width 4 becomes x 14, width -4.
    if (flip_h_) r = Rect2(r.position.x + r.size.x, r.position.y, -r.size.x, r.size.y);
    if (flip_v_) r = Rect2(r.position.x, r.position.y + r.size.y, r.size.x, -r.size.y);
    return r;
}

}  // namespace eng
