/*
 * Draws a frame of four bands outside a stored rectangle, then the seams over them. `setup` stores
 * the rectangle and the accent from which the two band colours are derived; until it supplies a
 * rectangle with area, `_draw` paints nothing.
 */
#include "scenes/rooms/decor/WallDepth.h"

#include <algorithm>

namespace game {

namespace {
// Scales only the colour channels; `alpha` replaces the accent's own.
eng::Color shade(eng::Color c, float factor, float alpha) {
    return {c.r * factor, c.g * factor, c.b * factor, alpha};
}
}  // namespace

void WallDepth::setup(eng::Rect2 room_rect, int theme_index) {
    rect_ = room_rect;
    z_index = DRAW_ORDER;
    accent_ = THEME_ACCENTS[size_t(std::clamp(theme_index, 0, int(THEME_ACCENTS.size()) - 1))];
    queue_redraw();
}

eng::Color WallDepth::face_color() const {
    return shade(accent_, 0.78f, 0.98f);
}

eng::Color WallDepth::shadow_color() const {
    return shade(accent_, 0.48f, 0.95f);
}

void WallDepth::_draw() {
    if (!rect_.has_area()) return;
    const float x = rect_.position.x, y = rect_.position.y, w = rect_.size.x, h = rect_.size.y;
    const float right = x + w, bottom = y + h;
    const eng::Color face = face_color(), shadow = shadow_color();
    draw_rect({{x - BAND, y - BAND}, {w + 2 * BAND, BAND}}, face);
    draw_rect({{x - BAND, bottom}, {w + 2 * BAND, BAND}}, shadow);
    // The top and bottom bands already cover the corners, so the side bands span only the height.
    // Overlapping them would blend these translucent colours twice.
    draw_rect({{x - BAND, y}, {BAND, h}}, shadow);
    draw_rect({{right, y}, {BAND, h}}, shadow);
    // Seams from the whole part of each edge (towards zero), inclusive.
    for (int sx = int(x); sx <= int(right); sx += 16) {
        const float X = float(sx);
        draw_line({X, y - BAND}, {X, y}, SEAM_COLOR, 1.0f);
        draw_line({X, bottom}, {X, bottom + BAND}, SEAM_COLOR, 1.0f);
    }
    for (int sy = int(y); sy <= int(bottom); sy += 8) {
        const float Y = float(sy);
        draw_line({x - BAND, Y}, {x, Y}, SEAM_COLOR, 1.0f);
        draw_line({right, Y}, {right + BAND, Y}, SEAM_COLOR, 1.0f);
    }
}

}  // namespace game
