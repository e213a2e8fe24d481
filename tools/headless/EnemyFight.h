#pragma once
// A fight in a real room for captures: the player stands in a spawn room, with its four pillars,
// while a squad of the floors' kinds comes at them: a slime and a blue slime, a flying creature,
// an archer, a goblin with its knives, a goblin bomber and a volatile elite orc, which a blow from
// nowhere kills after two seconds so that its ring of fireballs shows.
#include "engine/core/SceneRegistry.h"
#include "engine/math/Vec2.h"

namespace headless {

inline constexpr const char* kEnemyFightPath = "tools/EnemyFight";
inline constexpr eng::Vec2 kEnemyFightPlayer{-64.0f, 8.0f};
inline constexpr double kEnemyFightVolatileDeath = 2.0;

void register_enemy_fight(eng::SceneRegistry& registry);

}  // namespace headless
