#pragma once
// The effect scenes that any fighter or pickup may place: "scenes/vfx/OneShotVFX".
#include "engine/core/SceneRegistry.h"

namespace game {

void register_vfx_scenes(eng::SceneRegistry& registry);

}  // namespace game
