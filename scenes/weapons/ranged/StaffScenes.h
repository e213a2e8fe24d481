#pragma once
// The scenes of the four staffs and of their shots, by path.
#include "engine/core/SceneRegistry.h"

namespace game {

void register_staff_scenes(eng::SceneRegistry& registry);

}  // namespace game
