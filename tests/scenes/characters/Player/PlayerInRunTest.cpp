// The player inside the in-run scene: its controls, the dash, the aim, and a test-only damage
// source that hurts it with immunity, knockback, numbers, sound and shake.
#include <gtest/gtest.h>

#include <memory>

#include "../../GameTestSupport.h"
#include "engine/io/Resources.h"
#include "engine/physics/Shape2D.h"
#include "engine/render/AnimatedSprite2D.h"
#include "engine/render/Camera2D.h"
#include "engine/ui/Label.h"
#include "scenes/characters/DamageNumber.h"
#include "scenes/characters/Hitbox.h"
#include "scenes/characters/Player/Player.h"
#include "scenes/characters/Player/PlayerFSM.h"
#include "scenes/characters/Player/PlayerScene.h"
#include "src/GameApp.h"

using namespace eng;
using game::Player;

namespace {

// A patch of floor that hurts what stands on it: one damage unit, pushing to the right.
std::unique_ptr<game::Hitbox> make_test_hazard(Vec2 at) {
    auto h = std::make_unique<game::Hitbox>("TestHazard");
    h->add_shape(Shape2D::rectangle({24, 24}));
    h->set_collision_mask(Player::BODY_COLLISION_LAYER);
    h->damage = 1;
    h->knockback_direction = {1, 0};
    h->knockback_force = 200;
    h->position = at;
    return h;
}

class PlayerInRun : public qvtest::GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        use_character_scenes();
        OS::get().set_msec_clock([this] { return now_msec; });
        for (auto [action, k] : {std::pair{"move_right", Key::D}, std::pair{"move_right", Key::Right},
                                 std::pair{"move_left", Key::A}, std::pair{"move_up", Key::W},
                                 std::pair{"move_down", Key::S}, std::pair{"dash", Key::Space}}) {
            Input::get().add_action(action);
            Input::get().action_add_event(action, InputEvent::key(k, false));
        }
        sd().start_new_slot(0);
        start();
        player = tree->first_in_group_as<Player>("player");
        ASSERT_NE(player, nullptr);
    }
    // Displayed frames as the main loop runs them: a physics tick, then the frame.
    void play(int n) {
        for (int i = 0; i < n; ++i) {
            tree->physics_step(SceneTree::kPhysicsTickSeconds);
            tree->frame_step(1.0 / 60.0);
            now_msec += 16;
        }
    }
    void hold(Key k, bool down) { send(InputEvent::key(k, down)); }
    int numbers_shown() {
        int n = 0;
        for (const auto& c : tree->current_scene()->children())
            n += dynamic_cast<game::DamageNumber*>(c.get()) != nullptr;
        return n;
    }

    static bool has_label(const Node* n, const std::string& text) {
        if (auto* l = dynamic_cast<const Label*>(n); l && l->get_text() == text) return true;
        for (const auto& c : n->children())
            if (has_label(c.get(), text)) return true;
        return false;
    }

    Player* player = nullptr;
    uint64_t now_msec = 1000;
};

TEST_F(PlayerInRun, TheSceneCarriesTheRealPlayerWithItsCamera) {
    EXPECT_EQ(player->get_parent(), tree->current_scene());
    EXPECT_EQ(player->get_name(), "Player");
    Camera2D* camera = Camera2D::current(tree.get());
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->get_parent(), player);
    EXPECT_EQ(player->get_hp(), 100);
}

TEST_F(PlayerInRun, WalksDashesAndFacesThePointer) {
    hold(Key::D, true);
    play(30);
    EXPECT_GT(player->position.x, 40.0f);
    EXPECT_NEAR(player->position.y, 0.0f, 1e-4);
    hold(Key::D, false);
    play(30);
    Vec2 before = player->position;
    hold(Key::S, true);
    hold(Key::Space, true);
    play(1);
    EXPECT_TRUE(player->is_dashing());
    EXPECT_EQ(count_sounds("play_sfx", "dash"), 1u);
    EXPECT_LT(player->get_dash_cooldown_ratio(), 0.02);  // one frame into the cooldown
    play(20);
    EXPECT_GT(player->position.y - before.y, 30.0f);
    hold(Key::S, false);
    hold(Key::Space, false);
    play(90);  // 1.44 s on the clock
    EXPECT_DOUBLE_EQ(player->get_dash_cooldown_ratio(), 1.0);

    Camera2D* camera = Camera2D::current(tree.get());
    ASSERT_NE(camera, nullptr);
    send(InputEvent::mouse_motion({20, 135}));  // left of the centred player
    play(1);
    EXPECT_TRUE(player->animated_sprite()->is_flipped_h());
    send(InputEvent::mouse_motion({460, 135}));
    play(1);
    EXPECT_FALSE(player->animated_sprite()->is_flipped_h());
}

TEST_F(PlayerInRun, ATestHazardHurtsWithImmunityKnockbackNumbersSoundAndShake) {
    tree->current_scene()->add_child(make_test_hazard(player->position));
    tree->physics_step(SceneTree::kPhysicsTickSeconds);
    Camera2D* camera = Camera2D::current(tree.get());
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->offset, (Vec2{2.3f, -1.15f}));  // the player's shake strength
    tree->frame_step(1.0 / 60.0);
    EXPECT_EQ(player->get_hp(), 90);
    EXPECT_EQ(sd().hp, 90);
    EXPECT_EQ(numbers_shown(), 1);
    EXPECT_EQ(count_sounds("play_sfx", "player_hit"), 1u);
    EXPECT_TRUE(player->state_machine()->is_in("hurt"));
    EXPECT_GT(player->velocity.x, 100.0f);  // pushed to the right

    // Standing in it, the player is hit again each second; the 0.14 s window lets a second
    // source's hit through only once it has passed.
    player->velocity = {};
    player->position = {};
    play(62);
    EXPECT_EQ(player->get_hp(), 80);
    EXPECT_EQ(player->take_enemy_damage(1, {}, 0, 1.0, "Goblin"), 0);  // 0.03 s after the last
    play(8);
    EXPECT_EQ(player->take_enemy_damage(1, {}, 0, 1.0, "Goblin"), 10);
}

TEST_F(PlayerInRun, ARoomThatBlocksHealingSaysSo) {
    sd().run_rooms = 1;
    player->spend_hp(30);
    player->set_meta("no_healing", true);
    player->heal(20);
    EXPECT_EQ(player->get_hp(), 70);
    EXPECT_NE(last_log_line().find("Healing blocked in this room"), std::string::npos);
    player->set_meta("no_healing", false);
    player->heal(20);
    EXPECT_EQ(player->get_hp(), 90);
}

TEST_F(PlayerInRun, TheLethalHitStoresZeroHpThenTheRunEndsAtTheEndOfTheStep) {
    sd().run_rooms = 1;
    player->spend_hp(95);
    game::Game* g = game::Game::current();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(player->take_enemy_damage(1, {}, 0, 1.0, "Goblin"), 5);
    EXPECT_TRUE(player->state_machine()->is_in("dead"));
    EXPECT_EQ(sd().hp, 0);
    EXPECT_FALSE(g->is_modal_open());  // the run-over flow waits for the end of the step
    tree->flush_deferred();
    EXPECT_TRUE(g->is_modal_open());
    EXPECT_FALSE(sd().slot_exists(0));
    EXPECT_TRUE(has_label(g, "RUN OVER"));
    EXPECT_TRUE(has_label(g, "Goblin"));  // the cause of death
}

TEST_F(PlayerInRun, ATestHazardEndsTheRunOnce) {
    sd().run_rooms = 1;
    player->spend_hp(95);
    tree->current_scene()->add_child(make_test_hazard(player->position));
    play(1);
    EXPECT_EQ(player->get_hp(), 0);
    EXPECT_TRUE(player->state_machine()->is_in("dead"));
    game::Game* g = game::Game::current();
    EXPECT_TRUE(g->is_modal_open());
    EXPECT_TRUE(has_label(g, "RUN OVER"));
    play(120);  // the dialog holds the world; the body stays dead and is hit no more
    EXPECT_TRUE(player->state_machine()->is_in("dead"));
    EXPECT_EQ(count_sounds("play_sfx", "player_hit"), 1u);
}

}  // namespace
