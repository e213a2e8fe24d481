#pragma once
// A boss fight in the boss room for captures, one scene per boss ("tools/BossFight/minotaur_boss"):
// the boss stands where the room places it and the player below it, and a blow from nowhere takes
// the boss to one HP under half after `kBossFightHalfBlow` seconds, so that its phase II banner
// and its harder second phase show. The player is spared every hit, so a capture can run on.
#include "engine/core/SceneRegistry.h"
#include "engine/math/Vec2.h"

namespace headless {

inline constexpr const char* kBossFightPrefix = "tools/BossFight/";
inline constexpr eng::Vec2 kBossFightBoss{8.0f, -40.0f};
inline constexpr eng::Vec2 kBossFightPlayer{0.0f, 64.0f};
inline constexpr double kBossFightHalfBlow = 6.0;

void register_boss_fight(eng::SceneRegistry& registry);

}  // namespace headless
