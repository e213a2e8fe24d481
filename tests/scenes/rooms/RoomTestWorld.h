#pragma once
// A scene tree for room tests: the game's content roots, the room scenes registered, a fresh run
// record, a recorder of what the rooms ask of their partners, and a stand-in player body.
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
#include "scenes/links/Recorder.h"
#include "scenes/rooms/RoomScenes.h"
#include "src/GameApp.h"
#include "src/services/SavedData.h"

namespace qvtest {

class RoomTestWorld {
public:
    RoomTestWorld() {
        saved_roots_ = eng::resource_roots();
        saved_debug_ = eng::OS::get().is_debug_build();
        eng::OS::get().set_debug_build(false);  // no development report unless a test asks for it
        eng::set_resource_roots(game::default_resource_roots());
        game::register_room_scenes(eng::SceneRegistry::global());
        game::SavedData::reset_instance();
        tree = std::make_unique<eng::SceneTree>();
        eng::PhysicsWorld2D::of(tree.get());
        auto scene = std::make_unique<eng::Node2D>("Game");
        game_scene = scene.get();
        tree->set_current_scene(std::move(scene));
    }
    ~RoomTestWorld() {
        tree.reset();
        game::SavedData::reset_instance();
        eng::set_resource_roots(saved_roots_);
        eng::OS::get().set_debug_build(saved_debug_);
    }

    // A body on the player's layer, in the group "player", added under the scene.
    eng::CharacterBody2D* add_player(eng::Vec2 global = {}) {
        auto* p = game_scene->add_child_new<eng::CharacterBody2D>("Player");
        p->set_collision_layer(2);
        p->set_collision_mask(1);
        p->add_shape(eng::Shape2D::circle(5.0f));
        p->add_to_group("player");
        p->set_global_position(global);
        return p;
    }

    // Physics ticks, each followed by a frame of the same length.
    void step(int ticks = 1) {
        for (int i = 0; i < ticks; ++i) {
            tree->physics_step(eng::SceneTree::kPhysicsTickSeconds);
            tree->frame_step(eng::SceneTree::kPhysicsTickSeconds);
        }
    }
    void run_seconds(double s) { step(int(s * 60.0 + 0.5)); }

    game::links::Recorder asked;
    std::unique_ptr<eng::SceneTree> tree;
    eng::Node2D* game_scene = nullptr;

private:
    std::vector<std::string> saved_roots_;
    bool saved_debug_ = false;
};

}  // namespace qvtest
