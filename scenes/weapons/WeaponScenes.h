#pragma once
// The scenes of the player's weapons and shots, by path.
#include "engine/core/SceneRegistry.h"

namespace game {

void register_weapon_scenes(eng::SceneRegistry& registry);

}  // namespace game
