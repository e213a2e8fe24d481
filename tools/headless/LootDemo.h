#pragma once
// A room of floor loot inside the in-run scene, for captures and the loot's whole-game tests: the
// player stands in a spawn room with three coins, a potion and a material to the left, a Rare
// chest ahead and the floor key to the right.
#include "engine/core/SceneRegistry.h"
#include "engine/math/Vec2.h"

namespace headless {

inline constexpr const char* kLootDemoPath = "tools/LootDemo";

// Where things stand, in the world (the room lies at the origin).
inline constexpr eng::Vec2 kLootDemoPlayer{8.0f, 8.0f};
inline constexpr eng::Vec2 kLootDemoChest{24.0f, -24.0f};
inline constexpr eng::Vec2 kLootDemoKey{88.0f, 56.0f};
inline constexpr eng::Vec2 kLootDemoPotion{-72.0f, -40.0f};
inline constexpr eng::Vec2 kLootDemoMaterial{-24.0f, -40.0f};
inline constexpr eng::Vec2 kLootDemoCoins[] = {{-72.0f, 24.0f}, {-56.0f, 24.0f}, {-40.0f, 24.0f}};

void register_loot_demo(eng::SceneRegistry& registry);

}  // namespace headless
