#pragma once
// The in-run scene "scenes/Game" and the scenes it instances.
#include <memory>

#include "engine/core/Node.h"
#include "engine/core/SceneRegistry.h"

namespace game {

// Game with Rooms, UI, Player (with the camera), Minimap and PauseMenu, in that order.
std::unique_ptr<eng::Node> make_game_scene();
// Registers "scenes/Game", the touch controls "scenes/ui/MobileControls" and the character
// scenes the in-run scene is built from.
void register_in_run_scenes(eng::SceneRegistry& registry);

}  // namespace game
