// The player's scene, movement, dash, aim and facing, and input gating by state.
#include <gtest/gtest.h>

#include <cmath>

#include "../CombatTestSupport.h"
#include "engine/io/Resources.h"
#include "engine/math/MathUtil.h"
#include "engine/render/AnimatedSprite2D.h"
#include "engine/render/AnimationPlayer.h"
#include "scenes/characters/Player/Dust.h"
#include "scenes/characters/Player/Player.h"
#include "scenes/characters/Player/PlayerFSM.h"
#include "src/GameApp.h"
#include "src/vfx/OneShotVFX.h"

using namespace eng;
using game::Player;
using game::PlayerFSM;

namespace {

class PlayerMovement : public qvtest::CombatTest {
protected:
    // The cast is unchecked, so it relies on the player scene carrying a PlayerFSM.
    PlayerFSM* fsm(Player* p) { return static_cast<PlayerFSM*>(p->state_machine()); }

};

TEST_F(PlayerMovement, SceneHoldsWhatThePlayerNeeds) {
    ASSERT_TRUE(SceneRegistry::global().has(Player::SCENE_PATH));
    // Built from the registry instead of by add_player, so that the registration under SCENE_PATH
    // is tested too.
    auto made = SceneRegistry::global().instance(Player::SCENE_PATH);
    auto* p = static_cast<Player*>(scene()->add_child(std::move(made)));
    EXPECT_EQ(p->get_name(), "Player");
    EXPECT_TRUE(p->is_in_group("player"));
    EXPECT_EQ(p->get_collision_layer(), 2u);
    EXPECT_EQ(tree->first_in_group_as<Player>("player"), p);
    ASSERT_NE(fsm(p), nullptr);
    // The ids follow the order of registration and have to agree with the PlayerFSM constants that
    // get_state is compared with; reordering the registrations would break that.
    EXPECT_EQ(fsm(p)->states,
              (std::map<std::string, int>{{"idle", 0}, {"move", 1}, {"hurt", 2}, {"dead", 3}}));
    EXPECT_EQ(fsm(p)->get_state(), PlayerFSM::IDLE);
    ASSERT_NE(p->dust_position(), nullptr);
    ASSERT_NE(p->weapons(), nullptr);
    auto* anims = fsm(p)->animation_player();
    ASSERT_NE(anims, nullptr);
    // Each state needs an animation and sprite frames under the same name. Checking only one of
    // the two would miss a state that plays but shows nothing.
    for (const char* a : {"idle", "move", "hurt", "dead"}) {
        EXPECT_TRUE(anims->has_animation(a)) << a;
        EXPECT_GT(p->animated_sprite()->get_sprite_frames()->get_frame_count(a), 0) << a;
    }
    EXPECT_EQ(p->animated_sprite()->get_animation(), "idle");
    EXPECT_EQ(p->max_hp, 100);
    EXPECT_EQ(p->get_equipped_weapon_index(), 0) << "the starter";
    EXPECT_EQ(p->get_current_weapon_key(), "Sword");
}

TEST_F(PlayerMovement, WalksWithWasdAndArrowsUpToItsSpeedAndGlidesToAStop) {
    Player* p = add_player();
    key(Key::D, true);
    tick(10);
    EXPECT_NEAR(p->position.x, 9 * 100.0f / 60.0f, 0.01f);  // the first tick only sets the velocity
    EXPECT_NEAR(p->velocity.length(), 100.0f, 1e-3);
    EXPECT_EQ(fsm(p)->get_state(), PlayerFSM::MOVE);
    key(Key::D, false);
    tick();
    // Without input each tick keeps 85 % of the velocity: 100, 85, 72.25. After the 20 further
    // ticks below about 2.8 is left, and the state is idle again.
    EXPECT_NEAR(p->velocity.x, 85.0f, 1e-3);
    tick();
    EXPECT_NEAR(p->velocity.x, 72.25f, 1e-3);
    tick(20);
    EXPECT_EQ(fsm(p)->get_state(), PlayerFSM::IDLE);

    key(Key::Up, true);
    key(Key::Left, true);
    tick(5);
    EXPECT_LT(p->velocity.y, 0.0f);
    EXPECT_LT(p->velocity.x, 0.0f);
    // Two keys together still give 100, not the 141 that adding both directions at full speed
    // would.
    EXPECT_NEAR(p->velocity.length(), 100.0f, 1e-3);
}

TEST_F(PlayerMovement, DashGoesAlongTheAimWithoutMoveInputAndHasACooldown) {
    Player* p = add_player();
    point_at({0, 50});  // straight down
    // The cooldown is measured on this clock, so a known start lets the checks below name exact
    // times.
    now_msec = 10000;
    EXPECT_DOUBLE_EQ(p->get_dash_cooldown_ratio(), 1.0);
    key(Key::Space, true);
    tick();
    EXPECT_EQ(p->velocity, (Vec2{0, 320}));
    EXPECT_TRUE(p->is_dashing());
    EXPECT_DOUBLE_EQ(p->get_dash_cooldown_ratio(), 0.0);
    // The dash lasts 0.12 s of frames.
    for (int i = 0; i < 7; ++i) frame(1.0 / 60.0);
    // 0.12 s is 7.2 frames at 60 per second: after seven the dash still runs, and the eighth ends
    // it.
    EXPECT_TRUE(p->is_dashing());
    frame(1.0 / 60.0);
    EXPECT_FALSE(p->is_dashing());
    // Released so that the press below is a new one and its refusal is due to the cooldown.
    key(Key::Space, false);

    // The cooldown is 1350 ms, so 675 ms is exactly half of it.
    now_msec = 10000 + 675;
    EXPECT_NEAR(p->get_dash_cooldown_ratio(), 0.5, 1e-9);
    EXPECT_FALSE(p->is_dash_ready());
    key(Key::Space, true);  // inside the cooldown: nothing
    tick();
    EXPECT_FALSE(p->is_dashing());
    key(Key::Space, false);
    now_msec = 10000 + 1350;
    EXPECT_TRUE(p->is_dash_ready());
    EXPECT_DOUBLE_EQ(p->get_dash_cooldown_ratio(), 1.0);
}

TEST_F(PlayerMovement, DashFollowsTheMoveInputAndLeavesSmoke) {
    Player* p = add_player();
    point_at({0, 50});
    key(Key::D, true);
    key(Key::W, true);
    key(Key::Space, true);
    tick();
    // D and W give (1, -1), scaled to length 1; y grows downward, so up is negative. The pointer
    // set straight down has no say while a move key is held.
    Vec2 d = p->dash_direction();
    EXPECT_NEAR(d.x, std::sqrt(0.5f), 1e-5);
    EXPECT_NEAR(d.y, -std::sqrt(0.5f), 1e-5);
    // The smoke plays at the dust marker, turned along the dash, and is gone once played.
    std::vector<game::OneShotVFX*> smoke;
    int dust = 0;
    for (const auto& c : scene()->children()) {
        if (auto* fx = dynamic_cast<game::OneShotVFX*>(c.get())) smoke.push_back(fx);
        dust += dynamic_cast<game::Dust*>(c.get()) != nullptr;
    }
    EXPECT_EQ(dust, 0);
    ASSERT_EQ(smoke.size(), 1u);
    EXPECT_EQ(smoke[0]->get_global_position(), p->dust_position()->get_global_position());
    EXPECT_NEAR(smoke[0]->rotation, d.angle(), 1e-6);
    EXPECT_NEAR(smoke[0]->scale.x, 0.3f * 0.95f, 1e-6);
    ASSERT_GT(smoke[0]->sprite()->get_sprite_frames()->get_frame_count("default"), 0);
    Ref<Node> alive(smoke[0]);
    // The loop ends as soon as the smoke is gone. The limit of 120 frames makes a smoke that stays
    // fail the check instead of hanging the test.
    for (int i = 0; i < 120 && alive; ++i) frame();
    EXPECT_FALSE(alive);
}

TEST_F(PlayerMovement, BlinkFeatherShortensTheCooldownAndReadiesTheCrit) {
    sd().add_relic("blink_feather");
    Player* p = add_player();
    now_msec = 1000;
    key(Key::Space, true);
    tick();
    EXPECT_TRUE(p->get_meta("dash_melee_crit_ready", false).to_bool());
    // The feather cuts the 1350 ms cooldown to 1080, so one millisecond earlier the dash is not
    // ready.
    now_msec = 1000 + 1079;
    EXPECT_FALSE(p->is_dash_ready());
    now_msec = 1000 + 1080;
    // Eight frames let the 0.12 s dash itself run out before readiness is asked again.
    for (int i = 0; i < 8; ++i) frame();
    EXPECT_TRUE(p->is_dash_ready());
}

TEST_F(PlayerMovement, TheCooldownRunsOnTheWallClockThroughPauseWhileTheDashItselfWaits) {
    Player* p = add_player();
    key(Key::Space, true);
    tick();
    tree->set_paused(true);
    for (int i = 0; i < 30; ++i) frame();
    EXPECT_TRUE(p->is_dashing());  // frames do not run while paused
    // Only the clock moves here: 2000 ms exceed the 1350 ms cooldown while the dash stays frozen.
    now_msec += 2000;
    EXPECT_DOUBLE_EQ(p->get_dash_cooldown_ratio(), 1.0);
}

TEST_F(PlayerMovement, InputIsReadOnlyInIdleAndMove) {
    Player* p = add_player();
    p->take_enemy_damage(1);
    ASSERT_EQ(fsm(p)->get_state(), PlayerFSM::HURT);
    key(Key::D, true);
    key(Key::Space, true);
    tick(3);
    // The hit carried no force, so a velocity here could only come from the held keys.
    EXPECT_EQ(p->velocity, (Vec2{}));
    EXPECT_FALSE(p->is_dashing());
    // A dash that is refused does not start the cooldown.
    EXPECT_DOUBLE_EQ(p->get_dash_cooldown_ratio(), 1.0);
    key(Key::Space, false);
    // Control comes back when the hurt animation has ended.
    for (int i = 0; i < 20; ++i) step();
    EXPECT_NE(fsm(p)->get_state(), PlayerFSM::HURT);
    // D is still held from before, so the player walks again without a new press.
    EXPECT_GT(p->velocity.x, 50.0f);

    // Takes the clock past the immunity window; otherwise the hit below would be ignored and the
    // state would not become dead.
    now_msec += 1000;
    p->take_enemy_damage(50);
    ASSERT_EQ(fsm(p)->get_state(), PlayerFSM::DEAD);
    key(Key::Space, true);
    for (int i = 0; i < 120; ++i) step();
    EXPECT_EQ(fsm(p)->get_state(), PlayerFSM::DEAD);
    // D has been down all along, so this also shows that a dead player does not walk.
    EXPECT_LT(p->velocity.length(), 1.0f);
    EXPECT_FALSE(p->is_dashing());
}

TEST_F(PlayerMovement, ASecondHitWhileHurtRestartsTheHurtAnimation) {
    Player* p = add_player();
    p->take_enemy_damage(1);
    frame();
    EXPECT_TRUE(p->animated_sprite()->is_flash_active());  // a white flash opens the hurt
    EXPECT_EQ(p->animated_sprite()->get_animation(), "hurt");
    for (int i = 0; i < 11; ++i) frame();
    EXPECT_FALSE(p->animated_sprite()->is_flash_active());
    auto* anims = fsm(p)->animation_player();
    // The animation has to be well under way here, or the restart below could not be told from a
    // first start.
    EXPECT_GT(anims->get_current_animation_position(), 0.15);
    // Beyond the immunity window, so that the second hit counts.
    now_msec += 200;
    p->take_enemy_damage(1);
    EXPECT_EQ(anims->get_current_animation(), "hurt");
    // The name would be "hurt" without a restart too; only the position back near 0 shows that the
    // animation began again.
    EXPECT_LT(anims->get_current_animation_position(), 0.01);
}

TEST_F(PlayerMovement, FacesThePointer) {
    Player* p = add_player({100, 100});
    point_at({40, 100});
    frame();
    EXPECT_TRUE(p->animated_sprite()->is_flipped_h());
    // The aim is the offset from the player to the pointer at length 1: (-60, 0) becomes (-1, 0).
    EXPECT_EQ(p->last_aim_direction(), (Vec2{-1, 0}));
    point_at({100, 20});  // straight up: the facing stays
    frame();
    EXPECT_TRUE(p->animated_sprite()->is_flipped_h());
    point_at({150, 100});
    frame();
    EXPECT_FALSE(p->animated_sprite()->is_flipped_h());
    point_at({100, 100});  // on the player: the last aim stays
    frame();
    EXPECT_EQ(p->last_aim_direction(), (Vec2{1, 0}));
}

TEST(PlayerAimAssist, BendsTowardTheBestScoreInsideReachAndCone) {
    const Vec2 raw{1, 0};
    // Places an enemy at the given distance, turned from the x axis by the angle whose cosine is
    // the alignment. As raw is (1, 0), the dot product of the two directions is then the alignment
    // itself.
    auto at = [](float distance, double alignment) {
        double a = std::acos(alignment);
        return Vec2{float(distance * std::cos(a)), float(distance * std::sin(a))};
    };
    // 100 px at alignment 0.9 scores 45, 150 px at alignment 1.0 scores 52.5: the first wins.
    Vec2 near_off = at(100, 0.9);
    // The lower score wins. The winner stands second in the list and off the aim line, so neither
    // list order nor alignment alone decides.
    Vec2 out = Player::aim_assist(raw, {}, {at(150, 1.0), near_off});
    // The aim turns 62 % of the way to the enemy: acos(0.9) is about 25.8 degrees, which gives
    // about 16.
    double expected = std::acos(0.9) * 0.62;
    EXPECT_NEAR(out.angle(), expected, 1e-4);
    EXPECT_NEAR(out.length(), 1.0f, 1e-5);

    struct Case {
        const char* what;
        Vec2 enemy;
    };
    // Each row fails one test alone: 176 px is just past the reach of 175, and 39 degrees is just
    // outside the cone. An enemy at offset zero has no direction to bend toward. In these cases
    // the aim comes back unchanged.
    for (const Case& c : {Case{"beyond reach", Vec2{176, 0}},
                          Case{"outside the cone", Vec2::from_angle(float(deg_to_rad(39))) * 100.0f},
                          Case{"on the player", Vec2{0, 0}}}) {
        EXPECT_EQ(Player::aim_assist(raw, {}, {c.enemy}), raw) << c.what;
    }
    // Right at the limits, 175 px and 37.9 degrees, the enemy still counts, which pins both
    // borders from the inside.
    Vec2 edge = Player::aim_assist(raw, {}, {Vec2::from_angle(float(deg_to_rad(37.9))) * 175.0f});
    EXPECT_GT(edge.angle(), 0.0f);
}

}  // namespace
