#pragma once
// The four staffs at work in a real room, for captures: the player stands in a spawn room on the
// fire, water, earth and lightning staffs (so it takes all four at once, the lightning staff in
// hand), with three orcs close together across the room, near enough for a lightning bolt to
// jump between them.
#include "engine/core/SceneRegistry.h"
#include "engine/math/Vec2.h"

namespace headless {

inline constexpr const char* kStaffsDemoPath = "tools/StaffsDemo";
inline constexpr eng::Vec2 kStaffsDemoPlayer{-64.0f, 8.0f};

void register_staffs_demo(eng::SceneRegistry& registry);

}  // namespace headless
