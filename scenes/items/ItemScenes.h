#pragma once
// The floor items' scenes: the coin, the potions, the materials, the floor key and the chest,
// by the paths that room maps and spawners name.
#include "engine/core/SceneRegistry.h"

namespace game {

void register_item_scenes(eng::SceneRegistry& registry);

}  // namespace game
