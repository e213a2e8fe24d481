#pragma once
// The carried weapons' pieces in one room, for captures: weapons lying on the floor under their
// rarity rings (Rare and Epic), the player between them and the ability icon counting down.
#include "engine/core/SceneRegistry.h"
#include "engine/math/Vec2.h"

namespace headless {

inline constexpr const char* kWeaponsDemoPath = "tools/WeaponsDemo";

// Where things stand, in the world (the room lies at the origin).
inline constexpr eng::Vec2 kWeaponsDemoPlayer{8.0f, 8.0f};
inline constexpr eng::Vec2 kWeaponsDemoRare{-40.0f, -24.0f};
inline constexpr eng::Vec2 kWeaponsDemoEpic{56.0f, -24.0f};
inline constexpr eng::Vec2 kWeaponsDemoCommon{8.0f, -40.0f};
// Seconds the icon's countdown has left when the scene starts.
inline constexpr double kWeaponsDemoCooldown = 4.6;

void register_weapons_demo(eng::SceneRegistry& registry);

}  // namespace headless
