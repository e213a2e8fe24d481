/*
 * Drives elite and guardian enemies tick by tick and checks their one-time changes and the shots
 * they release. Hit points are set directly to either side of a threshold, a tick lets the enemy
 * react, and the effects are read from its fields, its metadata and the shots in the scene. The
 * guardian tests also put a target at a chosen distance before a tick, because range and line of
 * sight decide whether the signature is fired.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "scenes/characters/Enemies/Base/EnemyGuardian.h"
#include "scenes/characters/Enemies/Projectiles/EnemyDarkBolt.h"
#include "scenes/characters/Enemies/Projectiles/EnemyFireball.h"
#include "scenes/weapons/Projectile.h"
#include "tests/scenes/characters/Enemies/EnemyFightWorld.h"

using namespace game;

namespace {
class EnemyEliteFightTest : public qvtest::EnemyFightTest {
protected:
    EnemyController* guardian(const char* id, int theme) {
        return spawn(id, nullptr, {},
                     {{"elite_modifier", "armored"},
                      {"champion", true},
                      {"secret_guardian", true},
                      {"secret_guardian_theme", theme}});
    }
};
}  // namespace

TEST_F(EnemyEliteFightTest, AFrenzyBeginsOnceAtHalfItsHpRoundedUp) {
    struct Case {
        const char* modifier;
        int max_hp;
        int threshold;
        bool frenzies;
    };
    // Half of 25 is 12.5, so the threshold there is 13. Swift is the control: it passes 15 of 30
    // without a frenzy.
    for (const Case& c : {Case{"frenzied", 30, 15, true}, Case{"enraged", 25, 13, true},
                          Case{"enraged", 2, 1, true}, Case{"swift", 30, 15, false}}) {
        EnemyController* e = spawn("orc", nullptr, {}, {{"elite_modifier", c.modifier}});
        e->max_hp = c.max_hp;
        e->set_hp(c.threshold + 1);
        e->_ability_cd = 1.0;
        tick();
        EXPECT_FALSE(e->elite.frenzy_applied);
        const float speed = e->move_speed;
        e->set_hp(c.threshold);
        tick();
        EXPECT_EQ(e->elite.frenzy_applied, c.frenzies) << c.modifier << " " << c.max_hp;
        if (c.frenzies) {
            EXPECT_FLOAT_EQ(e->move_speed, speed * 1.35f);
            // Two ticks of 1/60 s have come off the 1.0 before it is halved, leaving about 0.483,
            // so within a tick the countdown runs before the frenzy.
            EXPECT_NEAR(e->_ability_cd, (1.0 - 2.0 / 60.0) / 2.0, 1e-9);
            EXPECT_EQ(e->self_modulate, EnemyElite::FRENZY_TINT);
            // A threshold of 1 is not undercut, since 0 HP would be a dead enemy.
            e->set_hp(c.threshold > 1 ? c.threshold - 1 : 1);
            tick();
            EXPECT_FLOAT_EQ(e->move_speed, speed * 1.35f);  // once
        }
        e->queue_free();
    }
}

TEST_F(EnemyEliteFightTest, TheGuardianEntersPhaseTwoOnceAt52PerCent) {
    // 52 per cent of 130 is 67.6, which becomes 68, so 69 HP below must still count as phase one.
    EXPECT_EQ(EnemyGuardian::phase_two_hp(130), 68);
    EnemyController* g = guardian("goblin_king", 0);
    qvtest::RecordingTarget* t = add_target({400, 0});
    g->max_hp = 130;
    g->set_hp(69);
    tick_at(g, t, 400);
    EXPECT_FALSE(g->get_meta(EnemyGuardian::PHASE_TWO_META).to_bool(false));
    const float speed = g->move_speed;
    g->set_hp(68);
    tick_at(g, t, 400);
    EXPECT_TRUE(g->get_meta(EnemyGuardian::PHASE_TWO_META).to_bool(false));
    EXPECT_FLOAT_EQ(g->move_speed, speed * 1.12f);
    EXPECT_LE(g->guardian.countdown, 0.8);
    EXPECT_EQ(shots<Projectile>().size(), 8u);  // theme 0: a ring of eight knives
    EXPECT_EQ(asked.args("show_room_modifier"), (std::vector<std::string>{"GOBLIN KING"}));
    g->set_hp(40);
    tick_at(g, t, 400);
    EXPECT_FLOAT_EQ(g->move_speed, speed * 1.12f);
    EXPECT_EQ(asked.count("show_room_modifier"), 1u);
}

TEST_F(EnemyEliteFightTest, TheSignatureWaitsForRangeAndSight) {
    qvtest::FixtureRoom* room = add_room();
    EnemyController* g =
        spawn("knight_templar", room, {8, 8},
              {{"elite_modifier", "armored"}, {"secret_guardian", true}, {"secret_guardian_theme", 2}});
    qvtest::RecordingTarget* t = add_target({8 + 300, 8});
    tick_at(g, t, 300, ticks_for(2.5));
    // The 150 ticks outlast the countdown, which then rests at zero until the signature can be
    // fired instead of starting over.
    EXPECT_DOUBLE_EQ(g->guardian.countdown, 0.0);
    EXPECT_TRUE(shots<EnemyDarkBolt>().empty());  // due, but the player is beyond 285 px
    room->tilemap->set_cell(0, {2, 0}, 1);
    // Puts the guardian back at its start, as it may have moved during the 150 ticks; the cell {2,
    // 0} has to lie between it and the target 48 px to the right.
    g->set_global_position({8, 8});
    tick_at(g, t, 48, 3);
    EXPECT_TRUE(shots<EnemyDarkBolt>().empty());  // in range, out of sight
    room->tilemap->set_cell(0, {2, 0}, 14);
    tick_at(g, t, 48);
    tick();
    EXPECT_EQ(shots<EnemyDarkBolt>().size(), 8u);
    EXPECT_NEAR(g->guardian.countdown, EnemyGuardian::SIGNATURE_EVERY, 2.0 / 60.0);
}

TEST_F(EnemyEliteFightTest, AVolatileEliteBurstsIntoSixFireballs) {
    EnemyController* e = spawn("goblin", nullptr, {30, 30}, {{"elite_modifier", "volatile"}});
    e->take_melee_damage(50);
    tick();
    std::vector<EnemyFireball*> ring = shots<EnemyFireball>();
    ASSERT_EQ(ring.size(), 6u);
    for (size_t i = 0; i < ring.size(); ++i) {
        const double angle = std::atan2(ring[i]->velocity.y, ring[i]->velocity.x);
        // For the fifth ball atan2 gives -120 degrees where 4 * 60 is 240; remainder folds that
        // full turn to 0.
        EXPECT_NEAR(std::remainder(angle - double(i) * std::numbers::pi / 3, 2 * std::numbers::pi), 0.0,
                    1e-5);
        EXPECT_NEAR(ring[i]->velocity.length(), 120.0f, 1e-3);
        EXPECT_FLOAT_EQ(ring[i]->scale.x, 0.75f);
    }
    spawn("goblin", nullptr, {}, {{"elite_modifier", "swift"}})->take_melee_damage(50);
    tick();
    // Still the six of the first burst, so the swift elite's death added none.
    EXPECT_EQ(shots<EnemyFireball>().size(), 6u);
}
