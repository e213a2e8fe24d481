#pragma once
// Frame sets cut from a sheet of equal frames in one row, left to right: the wall flags' "wave"
// and the torch's flame.
#include <string>

#include "engine/render/SpriteFrames.h"

namespace game {

// One looping animation of `count` frames of `frame_size` px cut from the sheet at `sheet_path`;
// the animation has no frames when the sheet does not load.
eng::SpriteFramesRef sheet_frames(const std::string& sheet_path, const std::string& animation, int count,
                                  eng::Vec2i frame_size, double fps);

}  // namespace game
