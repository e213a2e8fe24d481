#pragma once
// A room of floor features inside the in-run scene, for captures and the features' whole-game
// tests: an arena room with each kind of trap running (and one fire vent left dormant beside a
// live one), a rune puzzle against each of its four walls and three lore scrolls. The player
// starts in the middle of the room.
#include <cstdint>

#include "engine/core/SceneRegistry.h"
#include "engine/math/Vec2.h"

namespace headless {

inline constexpr const char* kFeaturesDemoPath = "tools/FeaturesDemo";

// Where things stand, in the world (the room's origin lies at the world's origin).
inline constexpr eng::Vec2 kFeaturesDemoPlayer{8.0f, 8.0f};
inline constexpr eng::Vec2 kFeaturesDemoDart{-104.0f, -40.0f};  // fires right
inline constexpr eng::Vec2 kFeaturesDemoFire{-104.0f, 56.0f};
inline constexpr eng::Vec2 kFeaturesDemoDormantFire{-72.0f, 56.0f};
inline constexpr eng::Vec2 kFeaturesDemoRock{104.0f, -40.0f};
inline constexpr eng::Vec2 kFeaturesDemoSaw{104.0f, 56.0f};
// The puzzles, by the wall they stand against: up, down, left, right.
inline constexpr eng::Vec2 kFeaturesDemoPuzzles[] = {{8.0f, -74.0f}, {8.0f, 90.0f}, {-138.0f, 8.0f}, {154.0f, 8.0f}};
inline constexpr eng::Vec2 kFeaturesDemoOutward[] = {{0.0f, -1.0f}, {0.0f, 1.0f}, {-1.0f, 0.0f}, {1.0f, 0.0f}};
// The scrolls lie on the open floor around the player's start.
inline constexpr eng::Vec2 kFeaturesDemoScrolls[] = {{40.0f, 8.0f}, {-40.0f, 8.0f}, {8.0f, -24.0f}};
// The process-wide generator starts the room from this seed, so that the traps' phases and the
// puzzles' orders are the same in every session.
inline constexpr uint64_t kFeaturesDemoSeed = 20261231;

void register_features_demo(eng::SceneRegistry& registry);

}  // namespace headless
