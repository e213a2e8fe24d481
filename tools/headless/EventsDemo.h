#pragma once
// A room of run events inside the in-run scene, for captures and the events' whole-game tests:
// the twelve kinds in two rows across an arena, clear of its cover (the chests, the Wounded
// Wanderer and the shrines above; the Trial Stone, the room reward and the other corridor
// encounters below). The player starts between the rows 27 px below the Wanderer, just out of
// its reach, carrying 4 gold, with every event in view.
#include "engine/core/SceneRegistry.h"
#include "engine/math/Vec2.h"

namespace headless {

inline constexpr const char* kEventsDemoPath = "tools/EventsDemo";

// Where things stand, in the world (the room's origin lies at the world's origin); the kinds in
// order, six to a row from the left.
inline constexpr const char* kEventsDemoKinds[] = {
    "cursed_chest",      "treasure_choice", "floor_event",       "blood_shrine",
    "fortune_shrine",    "chaos_shrine",    "challenge",         "reward_choice",
    "corridor_backpack", "corridor_corpse", "corridor_merchant", "corridor_altar",
};
inline constexpr float kEventsDemoLeft = -112.0f;
inline constexpr float kEventsDemoStep = 48.0f;
inline constexpr float kEventsDemoTopRow = -56.0f;
inline constexpr float kEventsDemoBottomRow = 72.0f;
inline constexpr eng::Vec2 kEventsDemoWanderer{kEventsDemoLeft + 2 * kEventsDemoStep, kEventsDemoTopRow};
inline constexpr eng::Vec2 kEventsDemoPlayer{kEventsDemoWanderer.x, kEventsDemoWanderer.y + 27.0f};
inline constexpr int kEventsDemoGold = 4;

void register_events_demo(eng::SceneRegistry& registry);

}  // namespace headless
