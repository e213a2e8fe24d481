#pragma once
// A room with one enemy inside the in-run scene, for captures and the enemies' whole-game test:
// the player stands in a spawn room beside an orc of the real table, which takes a melee hit of
// one unit half a second in and a killing hit of three a second later, so a capture sees it stand, flinch
// with its number and bar, die and leave its coin.
#include "engine/core/SceneRegistry.h"
#include "engine/math/Vec2.h"

namespace headless {

inline constexpr const char* kEnemyDemoPath = "tools/EnemyDemo";
inline constexpr const char* kEnemyDemoKind = "orc";

// Where things stand, in the world (the room lies at the origin).
inline constexpr eng::Vec2 kEnemyDemoPlayer{-40.0f, 8.0f};
inline constexpr eng::Vec2 kEnemyDemoEnemy{24.0f, 8.0f};
// When the two hits land, in seconds after the scene enters.
inline constexpr double kEnemyDemoFirstHit = 0.5;
inline constexpr double kEnemyDemoKillingHit = 1.5;

void register_enemy_demo(eng::SceneRegistry& registry);

}  // namespace headless
