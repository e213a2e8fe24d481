#pragma once
// The player's scene (scenes/characters/Player/Player) and the small scenes beside it.
#include <memory>

#include "engine/core/SceneRegistry.h"

namespace game {

class Player;

// The player with its body shape on collision layer value 2, animated sprite, animation player
// ("idle", "move", "hurt", "dead"), state machine, "DustPosition" marker, "Weapons" container
// and the camera that follows it.
std::unique_ptr<Player> make_player_scene();

// Registers the player, its dust puff, the hit effect and the effect scenes they place.
void register_character_scenes(eng::SceneRegistry& registry);

}  // namespace game
