// The in-run scene's layout: the controller `Game` and the children it expects, in the order
// their set-up needs (children are ready before `Game`; the HUD before the player).
#include "scenes/GameScene.h"

#include "engine/core/SceneRegistry.h"
#include "scenes/Game.h"
#include "scenes/characters/Player/Player.h"
#include "scenes/characters/Player/PlayerScene.h"
#include "scenes/items/InventoryItem.h"
#include "scenes/ui/MinimapDisplay.h"
#include "scenes/ui/PauseMenu.h"
#include "src/misc/Rooms.h"
#include "src/ui/MobileControls.h"
#include "src/ui/UI.h"

namespace game {

std::unique_ptr<eng::Node> make_game_scene() {
    auto game = std::make_unique<Game>();
    game->add_child(std::make_unique<Rooms>());
    auto* hud = static_cast<UI*>(game->add_child(std::make_unique<UI>()));
    auto* player = static_cast<Player*>(game->add_child(make_player_scene()));  // carries the in-run camera
    hud->connect_player(*player);  // before the player's set-up, so its first announcements arrive
    game->add_child(make_minimap_layer());
    game->add_child(std::make_unique<PauseMenu>());
    return game;
}

void register_in_run_scenes(eng::SceneRegistry& registry) {
    registry.add(Game::SCENE_PATH, [] { return make_game_scene(); });
    registry.add(MobileControls::SCENE_PATH, [] { return std::make_unique<MobileControls>(); });
    registry.add(InventoryItem::SCENE_PATH, [] { return std::make_unique<InventoryItem>(); });
    register_character_scenes(registry);  // the player the scene holds, and what it places
}

}  // namespace game
