#pragma once
// The scenes of the elemental ability zones, by path, for weapon scenes and ability animations
// that place them.
#include "engine/core/SceneRegistry.h"

namespace game {

void register_zone_scenes(eng::SceneRegistry& registry);

}  // namespace game
