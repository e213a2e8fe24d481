// Floor traps: their rows and looks, dormancy, the fire and rock cycles, the saw, the dart plate
// and its timer, the darts themselves, and each trap named as the cause of death.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/SceneTree.h"
#include "engine/physics/StaticBody2D.h"
#include "engine/render/AnimatedSprite2D.h"
#include "engine/render/Sprite2D.h"
#include "scenes/characters/Character.h"
#include "scenes/rooms/variety/BreakableProp.h"
#include "scenes/rooms/variety/TrapHazard.h"
#include "scenes/rooms/variety/TrapProjectile.h"
#include "tests/scenes/rooms/variety/FeatureTestSupport.h"

using namespace game;
using eng::Vec2;

namespace {

constexpr double kFrame = 1.0 / 60.0;

class TrapHazardTest : public ::testing::Test {
protected:
    // Each trap gets a room of its own and comes back dormant: nothing runs until the test calls
    // activate(). Its phase is already drawn by then, so a test that needs a certain phase must
    // script the draw before calling this.
    TrapHazard* add_trap(const std::string& kind, Vec2 at = {}, Vec2 dir = {1, 0}) {
        auto* room = w.game_scene->add_child_new<eng::Node2D>("Room");
        auto* t = room->add_child_new<TrapHazard>();
        t->position = at;
        t->setup(kind, room, dir);
        return t;
    }
    void frames(int n) { w.frames(n); }
    // Counts the recorded requests to add a dart to the scene, not the darts in flight, so the
    // number never drops when a dart ends.
    int darts_fired() const { return int(w.asked.count("add_to_scene", "TrapProjectile")); }
    qvtest::FeatureWorld w;
};

TEST_F(TrapHazardTest, EachKindTakesItsRowAndLook) {
    struct Case {
        const char* kind;
        int units;
        float reach;
        const char* cause;
        bool plate;
        eng::Color tint;
        bool saw;
    };
    // The last row is a kind that does not exist: it falls back to the fire trap's row and plate.
    const Case cases[] = {
        {"dart", 1, 13, "Dart Trap", true, TrapHazard::DART_PLATE_TINT, false},
        {"fire", 1, 16, "Fire Trap", true, TrapHazard::FIRE_PLATE_TINT, false},
        {"rock", 2, 18, "Falling Rock", false, {}, false},
        {"saw", 1, 13, "Saw Trap", false, {}, true},
        {"lava", 1, 16, "Fire Trap", true, TrapHazard::FIRE_PLATE_TINT, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        TrapHazard* t = add_trap(c.kind);
        EXPECT_EQ(t->row().damage_units, c.units);
        EXPECT_EQ(t->row().reach, c.reach);
        EXPECT_STREQ(t->row().cause, c.cause);
        EXPECT_EQ(t->z_index, 0);
        // The phase is drawn at random here, so only its range can be checked.
        EXPECT_GE(t->phase(), 0.0);
        EXPECT_LE(t->phase(), 1.2);
        ASSERT_EQ(t->plate() != nullptr, c.plate);
        if (c.plate) {
            EXPECT_NE(t->plate()->get_texture(), nullptr);
            EXPECT_EQ(t->plate()->scale, Vec2(0.8f, 0.8f));
            EXPECT_EQ(t->plate()->modulate, c.tint);
        }
        ASSERT_EQ(t->saw() != nullptr, c.saw);
        if (c.saw) {
            const auto& frames = t->saw()->get_sprite_frames();
            EXPECT_EQ(frames->get_frame_count("spin"), 6) << "saw_0.png to saw_5.png all load";
            EXPECT_EQ(frames->get_animation_speed("spin"), 13.0);
            EXPECT_TRUE(frames->get_animation_loop("spin"));
            EXPECT_EQ(t->saw()->scale, Vec2(0.62f, 0.62f));
            EXPECT_EQ(t->saw()->position, Vec2(0, -1));
            EXPECT_TRUE(t->saw()->is_playing()) << "a saw spins from its set-up";
        }
    }
    EXPECT_EQ(add_trap("dart", {}, {0, 0})->direction(), Vec2(1, 0)) << "zero is right";
    EXPECT_EQ(add_trap("dart", {}, {0, -3})->direction(), Vec2(0, -1));
}

// The player stands on the centre of all three traps for 3 s, longer than any of their cycles, so
// a trap that ran while dormant would show as lost health, a dart or a time above 0.
TEST_F(TrapHazardTest, ADormantTrapHurtsNobodyAndHoldsItsTime) {
    Player* p = qvtest::add_real_player(w, {});
    const int hp = p->get_hp();
    TrapHazard* saw = add_trap("saw");
    TrapHazard* fire = add_trap("fire");
    TrapHazard* dart = add_trap("dart");
    w.seconds(3.0);
    for (TrapHazard* t : {saw, fire, dart}) {
        EXPECT_FALSE(t->is_active());
        EXPECT_EQ(t->time(), 0.0);
    }
    EXPECT_EQ(p->get_hp(), hp);
    EXPECT_EQ(darts_fired(), 0);
    EXPECT_TRUE(saw->saw()->is_playing());
}

TEST_F(TrapHazardTest, AVentWithALatePhaseBurnsOnItsFirstFrame) {
    // A burn covers 0.72 to 1.42 s of the cycle. A phase drawn from 0.72 to 0.9 therefore starts
    // the vent inside it, and the player must be hurt without waiting for a later cycle.
    qvtest::script_next_real(TrapHazard::MAX_PHASE, 0.72, 0.9);
    Player* p = qvtest::add_real_player(w, {});
    const int hp = p->get_hp();
    TrapHazard* t = add_trap("fire");
    t->activate();
    frames(1);
    EXPECT_TRUE(t->is_burning());
    EXPECT_EQ(qvtest::units_lost(p, hp), 1);
}

// The burn starts at 0.72 s and the cooldown is 0.55 s, so hits fall at 0.72 and 1.27 s; a third
// would be due at 1.82 s, after the fire goes out at 1.42 s.
TEST_F(TrapHazardTest, AWholeBurnHurtsAtItsStartAndOnceMore) {
    qvtest::script_next_real(TrapHazard::MAX_PHASE, 0.0, 0.05);
    Player* p = qvtest::add_real_player(w, {});  // on the centre: no knockback
    const int hp = p->get_hp();
    TrapHazard* t = add_trap("fire");
    t->activate();
    std::vector<double> hurt_at;
    int lost = 0;
    // One cycle of 2.25 s. With a phase of at most 0.05 s the run ends just after the wrap, well
    // before the next burn.
    for (int i = 0; i < int(2.25 / kFrame); ++i) {
        frames(1);
        if (qvtest::units_lost(p, hp) != lost) {
            lost = qvtest::units_lost(p, hp);
            hurt_at.push_back(t->cycle_position());
        }
    }
    ASSERT_EQ(hurt_at.size(), 2u) << "one burn of 0.70 s";
    EXPECT_NEAR(hurt_at[0], 0.72, kFrame);
    // Two frames of slack, as the burn's start and the end of the cooldown can each land up to a
    // frame late.
    EXPECT_NEAR(hurt_at[1], 0.72 + 0.55, 2 * kFrame);
    EXPECT_FALSE(t->is_burning()) << "out by the end of the cycle";
}

TEST_F(TrapHazardTest, TheSawHurtsAtMostOncePerCooldown) {
    Player* p = qvtest::add_real_player(w, {});
    const int hp = p->get_hp();
    TrapHazard* t = add_trap("saw");
    t->activate();
    // A fifth hit would be due at 2.20 s, after this run has ended.
    frames(int(2.0 / kFrame));  // hits at 0, 0.55, 1.10 and 1.65 s
    EXPECT_EQ(qvtest::units_lost(p, hp), 4);
}

TEST_F(TrapHazardTest, EachTrapReachesExactlyItsReach) {
    struct Case {
        const char* kind;
        float reach;
    };
    for (const Case c : {Case{"fire", 16}, Case{"rock", 18}, Case{"saw", 13}}) {
        // The reach is inclusive and measured to the player's position: a vent hits at 16 and
        // misses at 16.25.
        for (float d : {c.reach, c.reach + 0.25f}) {
            SCOPED_TRACE(std::string(c.kind) + " at " + std::to_string(d));
            // A fresh world for each distance keeps an earlier player, trap or cooldown out of the
            // result.
            qvtest::FeatureWorld world;
            auto* room = world.game_scene->add_child_new<eng::Node2D>("Room");
            auto* t = room->add_child_new<TrapHazard>();
            t->setup(c.kind, room);
            Player* p = qvtest::add_real_player(world, {0, d});
            const int hp = p->get_hp();
            // Health is read before this call, because a trap whose random phase is already inside
            // its harmful part can hit on the first frame.
            t->activate();
            world.frames(int(2.8 / kFrame));  // a whole cycle of each kind
            const bool in_reach = d <= c.reach;
            EXPECT_EQ(qvtest::units_lost(p, hp) > 0, in_reach);
            if (!in_reach) {
                EXPECT_EQ(t->hit_cooldown(), 0.0) << "a miss starts no cooldown";
            }
        }
    }
}

TEST_F(TrapHazardTest, ARockFallsOncePerCycleAndShakesWithNobodyNear) {
    qvtest::script_next_real(TrapHazard::MAX_PHASE, 0.0, 0.05);
    TrapHazard* t = add_trap("rock");
    t->activate();
    std::vector<double> down_at;
    bool was_down = false;
    // Two cycles of 2.8 s. Only the change from up to down is noted, so a rock that stays down for
    // several frames counts as one fall.
    for (int i = 0; i < int(2 * 2.8 / kFrame); ++i) {
        frames(1);
        if (t->is_rock_down() && !was_down) down_at.push_back(t->cycle_position());
        was_down = t->is_rock_down();
    }
    ASSERT_EQ(down_at.size(), 2u);
    for (double c : down_at) EXPECT_NEAR(c, 1.0, kFrame);
    // Checked before a player is added, which shows that the shake does not depend on a hit.
    EXPECT_EQ(w.asked.args("impact_feedback"), (std::vector<std::string>{"1.6", "1.6"}));

    // A player under it loses two units a fall.
    Player* p = qvtest::add_real_player(w, t->get_global_position());
    const int hp = p->get_hp();
    // The two cycles above end close to where they began, so one more cycle holds exactly one
    // fall, again at 1.0 s.
    frames(int(2.8 / kFrame));
    EXPECT_EQ(qvtest::units_lost(p, hp), 2);
}

TEST_F(TrapHazardTest, ADormantRockShowsTheLookOfItsPhase) {
    qvtest::script_next_real(TrapHazard::MAX_PHASE, 0.7, 0.8);  // inside the warning
    TrapHazard* warned = add_trap("rock");
    // Each scripted range serves one draw, so the second is set only after the first trap has
    // taken its own. While dormant the time stays 0 and the phase alone decides the look: 0.7 to
    // 0.8 shows the ring, 0.1 to 0.4 shows nothing.
    qvtest::script_next_real(TrapHazard::MAX_PHASE, 0.1, 0.4);
    TrapHazard* quiet = add_trap("rock");
    frames(1);
    warned->marks()->update_drawing();
    quiet->marks()->update_drawing();
    EXPECT_FALSE(warned->marks()->commands().empty()) << "a still warning ring";
    EXPECT_TRUE(quiet->marks()->commands().empty());
}

// A press fires on the step onto the plate, not while standing there, and restarts the timer. The
// 13 px reach counts as on and 13.5 px as off.
TEST_F(TrapHazardTest, ThePlateFiresAtOnceAndAgainAfterOffAndOn) {
    qvtest::script_next_real(TrapHazard::MAX_PHASE, 0.5, 0.6);
    auto* body = w.add_player({100, 100});
    TrapHazard* t = add_trap("dart", {}, {0, 1});
    t->activate();
    frames(10);
    EXPECT_EQ(darts_fired(), 0);
    body->set_global_position({13, 0});  // on the plate's edge
    frames(1);
    EXPECT_EQ(darts_fired(), 1) << "at once";
    // Both are cleared by the press, so the next timed dart comes 1.65 s after it, whatever phase
    // was drawn.
    EXPECT_EQ(t->time(), 0.0);
    EXPECT_EQ(t->phase(), 0.0);
    frames(int(1.0 / kFrame));
    EXPECT_EQ(darts_fired(), 1) << "standing still fires no more";
    body->set_global_position({13.5f, 0});
    // The trap must see the player off the plate for a frame; without it the move to (0, 5) would
    // be the same stay and fire nothing.
    frames(1);
    body->set_global_position({0, 5});
    frames(1);
    EXPECT_EQ(darts_fired(), 2) << "off and on again";
    // The second press restarted the timer: 1.6 s later it is still short of 1.65 s, and the
    // further 0.1 s takes it past.
    frames(int(1.6 / kFrame));
    EXPECT_EQ(darts_fired(), 2);
    frames(int(0.1 / kFrame));
    EXPECT_EQ(darts_fired(), 3) << "then every 1.65 s";
}

TEST_F(TrapHazardTest, WithoutAPlayerTheDartTrapFiresOnItsTimer) {
    qvtest::script_next_real(TrapHazard::MAX_PHASE, 0.5, 0.6);
    TrapHazard* t = add_trap("dart", {}, {0, -1});
    // The phase delays only the first dart: with 0.5 the darts come at 2.15, 3.80 and 5.45 s.
    const double first = 1.65 + t->phase();
    t->activate();
    int frame = 0;
    std::vector<int> fired_on;
    // Runs 8 frames past the third dart, too short for a fourth and well within a dart's 2.2 s of
    // flight, so one is still there to look up below.
    while (frame < int((first + 2 * 1.65) / kFrame) + 8) {
        frames(1);
        ++frame;
        if (darts_fired() > int(fired_on.size())) fired_on.push_back(frame);
    }
    ASSERT_EQ(fired_on.size(), 3u);
    EXPECT_NEAR(fired_on[0] * kFrame, first, 1.5 * kFrame);
    EXPECT_NEAR((fired_on[1] - fired_on[0]) * kFrame, 1.65, 1.5 * kFrame);
    EXPECT_NEAR((fired_on[2] - fired_on[1]) * kFrame, 1.65, 1.5 * kFrame);
    auto* dart = dynamic_cast<TrapProjectile*>(w.game_scene->get_node("TrapProjectile"));
    ASSERT_NE(dart, nullptr) << "darts fly under the scene's root";
    EXPECT_EQ(dart->direction(), Vec2(0, -1));
    EXPECT_EQ(dart->speed(), 150.0f);
}

// Darts are set up directly, without a trap. Tests hold them through a Ref, which turns false once
// the dart is freed.
class TrapProjectileTest : public ::testing::Test {
protected:
    TrapProjectile* add_dart(Vec2 at, Vec2 dir) {
        auto* d = w.game_scene->add_child_new<TrapProjectile>();
        d->position = at;
        d->setup(dir, 150.0f);
        return d;
    }
    qvtest::FeatureWorld w;
};

TEST_F(TrapProjectileTest, ADartFliesStraightAndEndsAfterItsLife) {
    TrapProjectile* d = add_dart({}, {0, 0});
    eng::Ref<TrapProjectile> ref(d);
    EXPECT_EQ(d->get_collision_layer(), 0u);
    // Mask 3 covers layer bits 1 and 2 only, so a body on bit 4 is never met.
    EXPECT_EQ(d->get_collision_mask(), 3u);
    EXPECT_EQ(d->z_index, 40);
    EXPECT_EQ(d->direction(), Vec2(1, 0)) << "zero is right";
    w.steps(int(2.1 * 60));
    ASSERT_TRUE(ref);
    EXPECT_NEAR(d->position.x, 150.0f * 2.1f, 0.01f);
    EXPECT_EQ(d->position.y, 0.0f);
    // 126 steps have run and 7 more make 133, or 2.217 s: one step past the 132 that equal 2.2 s.
    w.steps(int(0.1 * 60) + 1);
    EXPECT_FALSE(ref) << "freed at 2.2 s";
}

TEST_F(TrapProjectileTest, AWallAndThePlayerStopADartWhilePropsAndEnemiesDoNot) {
    // A crate and an enemy on the way, then a wall.
    auto* crate = w.game_scene->add_child_new<BreakableProp>();
    crate->position = {30, 0};
    crate->setup("crate");
    // Stands on layer bit 4, outside the dart's mask of 3, as the enemies in the way do.
    struct Enemy : Character {
        Enemy() : Character("Enemy") {
            set_collision_layer(4);
            add_shape(eng::Shape2D::circle(6.0f));
            add_to_group("enemies");
        }
    };
    auto* enemy = w.game_scene->add_child_new<Enemy>();
    enemy->position = {60, 0};
    auto* wall = w.game_scene->add_child_new<eng::StaticBody2D>("Wall");
    wall->position = {100, 0};
    wall->add_shape(eng::Shape2D::rectangle({8, 40}));
    eng::Ref<TrapProjectile> dart(add_dart({}, {1, 0}));
    // At 150 px/s the dart is at x = 75 after 0.5 s, beyond the crate at 30 and the enemy at 60
    // but short of the wall at 100. Without the wall it would reach 120 by 0.8 s.
    w.seconds(0.5);
    ASSERT_TRUE(dart) << "through the crate and the enemy";
    EXPECT_GT(dart->position.x, 60.0f);
    w.seconds(0.3);
    EXPECT_FALSE(dart) << "ended at the wall";
    EXPECT_FALSE(crate->is_broken());
    EXPECT_EQ(crate->hp(), 3);

    Player* p = qvtest::add_real_player(w, {0, 60});
    const int hp = p->get_hp();
    // Flies down, away from the row of bodies along x, and covers the 60 px to the player in at
    // most 0.4 s.
    eng::Ref<TrapProjectile> second(add_dart({0, 0}, {0, 1}));
    w.seconds(0.5);
    EXPECT_FALSE(second) << "ended on the player";
    EXPECT_EQ(qvtest::units_lost(p, hp), 1);
    EXPECT_GT(p->velocity.y, 0.0f) << "pushed along the dart's flight";
}

TEST_F(TrapHazardTest, ATrapHitThatKillsNamesTheTrap) {
    struct Case {
        const char* kind;
        const char* cause;
    };
    for (const Case c : {Case{"dart", "Dart Trap"}, Case{"fire", "Fire Trap"}, Case{"rock", "Falling Rock"},
                         Case{"saw", "Saw Trap"}}) {
        SCOPED_TRACE(c.kind);
        qvtest::FeatureWorld world;
        auto* room = world.game_scene->add_child_new<eng::Node2D>("Room");
        auto* t = room->add_child_new<TrapHazard>();
        t->setup(c.kind, room, {0, 1});
        // 6 px is inside even the smallest reach of 13. For the dart trap it also presses the
        // plate, and the direction (0, 1) sends the dart into the player.
        Player* p = qvtest::add_real_player(world, {0, 6});
        p->set_hp(5);
        t->activate();
        // Longer than the slowest cycle, the rock's 2.8 s, so each trap gets to strike whatever
        // its random phase.
        world.seconds(3.0);
        EXPECT_EQ(p->get_hp(), 0);
        EXPECT_EQ(SavedData::get().last_death_cause, c.cause);
    }
}

}  // namespace
