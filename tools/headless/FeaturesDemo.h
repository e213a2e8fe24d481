#pragma once
// A room of floor features inside the in-run scene, for captures and the features' whole-game
// tests: an arena room with each kind of trap running (and one fire vent left dormant beside a
// live one). The player starts in the middle of the room.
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

void register_features_demo(eng::SceneRegistry& registry);

}  // namespace headless
