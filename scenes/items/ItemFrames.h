#pragma once
// Frames of the floor items' animations: 16 x 16 cells cut from a horizontal strip, left to
// right. The cells of a sheet are cut once and shared by every item that shows them.
#include <string>

#include "engine/render/SpriteFrames.h"

namespace game {

inline constexpr int ITEM_CELL_SIZE = 16;

// Adds the animation `anim` to `frames` with the first `count` cells of `sheet` (fewer when the
// sheet is shorter, none when it is missing).
void add_strip_animation(eng::SpriteFrames& frames, const std::string& anim, const std::string& sheet,
                         int count, double fps, bool loop);

}  // namespace game
