/*
 * Draws the string twice, centred by its measured size; the shadow goes first so the text covers
 * it.
 */
#include "scenes/rooms/RoomLabel.h"

#include "engine/render/Font.h"

namespace game {

void RoomLabel::_draw() {
    if (text.empty()) return;
    eng::Vec2 size = eng::Font::measure(text, font_size);
    eng::Vec2 pos = box.position + (box.size - size) * 0.5f;
    draw_string(pos + eng::Vec2{1.0f, 1.0f}, text, font_size, shadow_color);
    draw_string(pos, text, font_size, color);
}

}  // namespace game
