#pragma once
// The fighters' tests: a test world with a plain current scene, an injected millisecond clock, the
// movement and dash actions bound to keys, and the characters' scenes registered.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "engine/input/Input.h"
#include "engine/os/OS.h"
#include "engine/render/Camera2D.h"
#include "engine/render/Node2D.h"
#include "scenes/characters/Player/Player.h"
#include "scenes/characters/Player/PlayerScene.h"
#include "src/services/SaveTestSupport.h"

namespace qvtest {

class CombatTest : public SaveTest {
protected:
    void SetUp() override {
        eng::OS::get().set_msec_clock([this] { return now_msec; });
        bind("move_up", eng::Key::W);
        bind("move_up", eng::Key::Up);
        bind("move_down", eng::Key::S);
        bind("move_down", eng::Key::Down);
        bind("move_left", eng::Key::A);
        bind("move_left", eng::Key::Left);
        bind("move_right", eng::Key::D);
        bind("move_right", eng::Key::Right);
        bind("dash", eng::Key::Space);
        use_character_scenes();
        scene_ = use_plain_scene();
    }

    static void bind(const char* action, eng::Key k) {
        eng::Input::get().add_action(action);
        eng::Input::get().action_add_event(action, eng::InputEvent::key(k, false));
    }
    static void key(eng::Key k, bool pressed) {
        eng::Input::get().parse_event(eng::InputEvent::key(k, pressed));
    }
    // Moves the pointer over a world position, through the current camera when there is one.
    void point_at(eng::Vec2 world) {
        eng::Camera2D* cam = eng::Camera2D::current(tree.get());
        eng::Vec2 view = cam ? cam->get_view_transform().xform(world) : world;
        eng::Input::get().parse_event(eng::InputEvent::mouse_motion(view));
    }

    // The player scene added to the current scene (made ready).
    game::Player* add_player(eng::Vec2 at = {}) {
        auto p = game::make_player_scene();
        p->position = at;
        return static_cast<game::Player*>(scene_->add_child(std::move(p)));
    }

    eng::Node* scene() const { return scene_; }

    uint64_t now_msec = 0;

private:
    eng::Node* scene_ = nullptr;
};

}  // namespace qvtest
