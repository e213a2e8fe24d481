#include "engine/render/CachedGroup2D.h"

#include "engine/os/View.h"

namespace eng {

CachedGroup2D::CachedGroup2D() : CachedGroup2D("CachedGroup2D") {}

CachedGroup2D::CachedGroup2D(std::string name)
    : Node2D(std::move(name)),
      area_(0, 0, float(kLogicalWidth), float(kLogicalHeight)),
      texture_(texture_from_image(Image(1, 1))) {}

void CachedGroup2D::set_area(Rect2 area) {
    if (area.position == area_.position && area.size == area_.size) return;
    area_ = area;
    stale_ = true;
    queue_redraw();
}

void CachedGroup2D::store(Image picture, Vec2i pixels) {
    texture_->update(std::move(picture));
    recorded_size_ = pixels;
    stale_ = false;
    ++records_;
}

void CachedGroup2D::_draw() {
    // The texture's size changes with each recording; texel coordinates of its whole picture
    // stay 0..1, so this one quad shows every recording.
    draw_texture_rect_region(texture_, area_, Rect2({}, texture_->get_size()));
}

}  // namespace eng
