#pragma once
// A test world for room tests, held by a test (worlds nest, so a test can make more): the room
// scenes registered, a plain current scene under which rooms are added, no development report
// unless a test asks for it, and a stand-in player body.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneTree.h"
#include "engine/io/Resources.h"
#include "engine/os/OS.h"
#include "engine/physics/CharacterBody2D.h"
#include "engine/physics/CollisionShape2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/Shape2D.h"
#include "engine/render/Node2D.h"
#include "scenes/rooms/RoomScenes.h"
#include "src/GameApp.h"
#include "src/services/SavedData.h"
#include "support/TestWorld.h"

namespace qvtest {

class RoomTestWorld : public TestWorld {
public:
    RoomTestWorld() {
        eng::OS::get().set_debug_build(false);
        use_room_scenes();
        game_scene = use_plain_scene();
    }

    // A body on the player's layer, in the group "player", added under the scene.
    eng::CharacterBody2D* add_player(eng::Vec2 global = {}) { return add_player_body(global); }

    eng::Node2D* game_scene = nullptr;
};

}  // namespace qvtest
