/*
 * Draws one cell of a texture, or of a region of it, split into a grid of frames. source_rect()
 * picks the pixels, and get_rect() takes its size from them.
 */
#include "engine/render/Sprite2D.h"

#include <algorithm>

namespace eng {

void Sprite2D::set_texture(TextureRef tex) {
    texture_ = std::move(tex);
    queue_redraw();
}
void Sprite2D::set_region_enabled(bool e) { region_enabled_ = e, queue_redraw(); }
void Sprite2D::set_region_rect(Rect2 r) { region_ = r, queue_redraw(); }
void Sprite2D::set_hframes(int n) { hframes_ = std::max(1, n), queue_redraw(); }
void Sprite2D::set_vframes(int n) { vframes_ = std::max(1, n), queue_redraw(); }
// Clamped to the grid as it is now, so the frame counts have to be set first: on a 1 by 1 grid
// every frame becomes 0.
void Sprite2D::set_frame(int f) { frame_ = std::clamp(f, 0, hframes_ * vframes_ - 1), queue_redraw(); }

Rect2 Sprite2D::source_rect() const {
    if (!texture_) return {};
    Rect2 src = region_enabled_ ? region_ : Rect2({}, texture_->get_size());
    if (hframes_ > 1 || vframes_ > 1) {
        Vec2 cell{src.size.x / float(hframes_), src.size.y / float(vframes_)};
        // Clamped again because the grid may have shrunk since set_frame(). With 4 columns and 2
        // rows, frame 5 is column 1, row 1.
        int f = std::clamp(frame_, 0, hframes_ * vframes_ - 1);
        src = Rect2(src.position + Vec2{cell.x * float(f % hframes_), cell.y * float(f / hframes_)}, cell);
    }
    return src;
}

Rect2 Sprite2D::get_rect() const {
    return placed_rect(source_rect().size);
}

void Sprite2D::_draw() {
    if (!texture_) return;
    draw_texture_rect_region(texture_, flipped(get_rect()), source_rect());
}

}  // namespace eng
