#pragma once
// The runner's demo rooms: the in-run scene with one room of its own in place of a generated
// floor, for scripts that show one part of the game without walking a floor to it.
#include <functional>
#include <memory>

#include "engine/core/Node.h"
#include "engine/core/SceneRegistry.h"
#include "engine/math/Vec2.h"

namespace headless {

// The in-run scene (floor at least 1) holding `room_scene` named `room_name` as its first child,
// filled by `fill`, with the player at `player_at`. A room scene that cannot be built is logged
// under `tag` and the scene comes back without a room.
std::unique_ptr<eng::Node> build_demo_room(const eng::SceneRegistry& registry, const char* room_scene,
                                           const char* room_name, eng::Vec2 player_at, const char* tag,
                                           const std::function<void(eng::Node& room)>& fill);

}  // namespace headless
