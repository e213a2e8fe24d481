// One scripted scenario per boss cycle: the player held at set distances, the shots noted as
// variant, count, angles and speed, the hits as units and force.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "scenes/characters/Enemies/Base/EnemyArchetypes.h"
#include "scenes/characters/Enemies/Base/EnemyDeath.h"
#include "scenes/characters/Enemies/Bosses/BossPhases.h"
#include "scenes/characters/Enemies/Bosses/Cycles/CyclopsBossCycle.h"
#include "scenes/characters/Enemies/Bosses/Cycles/ForestGuardianBossCycle.h"
#include "scenes/characters/Enemies/Bosses/Cycles/MinotaurBossCycle.h"
#include "scenes/characters/Enemies/Bosses/Cycles/SlimeBossCycle.h"
#include "scenes/characters/Enemies/Bosses/Cycles/StoneGolemBossCycle.h"
#include "tests/scenes/characters/Enemies/Bosses/BossTestWorld.h"

using namespace game;

namespace {
// Fixture for all the tests here. Each test puts a boss in a known state by writing its fields
// (cooldowns, HP, pattern counter), lets time run tick by tick, and reads the outcome from those
// fields, from the target's recorded hits, or from new_boss_shots, which hands over the shots made
// since it was last called.
class BossCyclesTest : public qvtest::BossTest {
protected:
    // Extra boss minions standing in the room (far from the boss and the player).
    void add_minions(int n) {
        // The row starts at x = -56 and goes on in steps of 8 px, so four minions end at x = -32.
        // The group lets _count_room_boss_minions see them: three of these and a summoned pair
        // count as five.
        for (int i = 0; i < n; ++i)
            spawn("slimeball", room_, {-56.0f + 8.0f * float(i), 56.0f}, {}, {BOSS_MINION_GROUP});
    }
    static std::vector<float> angles(const std::vector<qvtest::ShotSeen>& s) {
        std::vector<float> out;
        for (const auto& x : s) out.push_back(x.angle);
        return out;
    }
};
constexpr float kPi = std::numbers::pi_v<float>;
}  // namespace

// ---------------------------------------------------------------- the minotaur

TEST_F(BossCyclesTest, AHuggedMinotaurWindsUpSwingsStepsBackAndSwingsAgainAfterItsCooldown) {
    EnemyController* m = boss_in_room("minotaur_boss");
    qvtest::RecordingTarget* t = add_target({20, 0});
    // A cooldown of zero makes the attack due on the very next tick, so the timing below starts
    // from a known moment.
    m->_ability_cd = 0.0;
    tick_at(m, t, 20);
    EXPECT_EQ(m->_telegraph_tag, MinotaurBossCycle::SWING_TAG);
    EXPECT_EQ(m->velocity, eng::Vec2{});
    // The tick that began the windup does not count toward its 0.22 s. One tick short of the full
    // time nothing may have landed yet, and the blow must fall on exactly the next tick.
    tick_at(m, t, 20, ticks_for(0.22) - 1);
    EXPECT_TRUE(t->hits.empty());
    // Taken before the tick of the blow, because that same tick also moves the boss: 28 px/s away
    // from the player for 1/60 s, about 0.47 px.
    const eng::Vec2 before = m->get_global_position();
    tick_at(m, t, 20);
    ASSERT_EQ(t->hits.size(), 1u);
    EXPECT_EQ(t->hits[0].units, 1);
    EXPECT_EQ(t->hits[0].force, 190);
    EXPECT_EQ(t->hits[0].dir, (eng::Vec2{1, 0}));
    // Exactly 1.1, with no tick taken off: the cooldown is set after this tick's countdown has
    // run.
    EXPECT_DOUBLE_EQ(m->_ability_cd, 1.1);
    EXPECT_NEAR(m->get_global_position().x, before.x - 28.0f / 60.0f, 1e-4);  // one step back
    EXPECT_TRUE(m->boss.action.empty());                                      // no charge from so close

    const eng::Vec2 stepped = m->get_global_position();
    // The cooldown runs out within these ticks, so the next windup is already showing at their end
    // while the hit count is still one. The boss has not moved meanwhile, since it stands both
    // while cooling down and while winding up.
    tick_at(m, t, 20, ticks_for(1.1));  // stands while its cooldown runs
    EXPECT_EQ(m->get_global_position(), stepped);
    EXPECT_EQ(t->hits.size(), 1u);
    EXPECT_EQ(m->_telegraph_tag, MinotaurBossCycle::SWING_TAG);
    // One tick more than the windup lasts, so the second blow is certain to have landed.
    tick_at(m, t, 20, ticks_for(0.22) + 1);
    EXPECT_EQ(t->hits.size(), 2u);
}

// Tries the whole pixels on both sides of each range limit. At 40 px the swing still wins and at
// 41 px the charge takes over; 265 px is the last distance that starts a charge, and at 266 px the
// minotaur does neither and keeps walking.
TEST_F(BossCyclesTest, TheMinotaurChargesOnlyFrom40To265PxAndAStepOutDropsTheSwing) {
    struct Case {
        float dist;
        const char* action;
        const char* windup;
    };
    for (const Case& c :
         {Case{40, "", MinotaurBossCycle::SWING_TAG}, Case{41, MinotaurBossCycle::TELEGRAPH, ""},
          Case{265, MinotaurBossCycle::TELEGRAPH, ""}, Case{266, "", ""}}) {
        SCOPED_TRACE(c.dist);
        // Spawned outside the room, whose east wall is 80 px from its centre: distances of up to
        // 266 px would not fit between the walls.
        EnemyController* m = spawn("minotaur_boss", nullptr, {-140, 0});
        qvtest::RecordingTarget* t = add_target({0, 0});
        m->_ability_cd = 0.0;
        tick_at(m, t, c.dist);
        EXPECT_EQ(m->boss.action, c.action);
        EXPECT_EQ(m->_telegraph_tag, c.windup);
        // Both sides are C strings, so a plain == would compare two addresses. Making one a
        // std::string compares the text.
        if (std::string(c.action) == MinotaurBossCycle::TELEGRAPH) {
            // The 2.05 s are set when the telegraph begins, not when the charge ends, so
            // telegraph, charge and recovery all use up part of them.
            EXPECT_DOUBLE_EQ(m->_ability_cd, 2.05);
            EXPECT_EQ(m->velocity, eng::Vec2{});
        }
        if (c.dist > 265) {  // walks on
            EXPECT_NEAR(m->velocity.x, m->move_speed, 1e-4);
        }
        // Boss and target go before the next case spawns its own pair. The tick gives the queued
        // deletion a step to happen in, so no earlier target is left for the next boss to find.
        m->queue_free();
        t->queue_free();
        tick();
    }

    // A step out of reach during the windup drops it, and the charge telegraph starts at once.
    EnemyController* m = spawn("minotaur_boss", nullptr, {-140, 0});
    qvtest::RecordingTarget* t = add_target({0, 0});
    m->_ability_cd = 0.0;
    // Five ticks are about 0.08 s, well inside the 0.22 s windup, so the swing is still pending
    // when the player steps away.
    tick_at(m, t, 30, 5);
    ASSERT_EQ(m->_telegraph_tag, MinotaurBossCycle::SWING_TAG);
    // 90 px is out of the swing's reach and inside the charge's range. The telegraph can start on
    // this same tick because a dropped swing leaves no cooldown behind: the 1.1 s come with the
    // blow itself.
    tick_at(m, t, 90);
    EXPECT_TRUE(m->_telegraph_tag.empty());
    EXPECT_EQ(m->boss.action, MinotaurBossCycle::TELEGRAPH);
    EXPECT_TRUE(t->hits.empty());
}

// Runs one charge from telegraph to recovery with plain ticks, so the player stays put and the
// boss does all the moving: from x = -40 through the player at x = 20 to the east wall.
TEST_F(BossCyclesTest, AChargeHitsOnceStopsAtAWallAndRecovers) {
    EnemyController* m = boss_in_room("minotaur_boss", {-40, 0});
    qvtest::RecordingTarget* t = add_target({20, 0});  // stands in the way, 60 px off
    m->_ability_cd = 0.0;
    tick();
    ASSERT_EQ(m->boss.action, MinotaurBossCycle::TELEGRAPH);
    tick(ticks_for(0.48));
    ASSERT_EQ(m->boss.action, MinotaurBossCycle::CHARGE);
    // The charge starts with its one hit unspent. The boss then overlaps the player on its way
    // through, and this flag is what keeps that to a single hit.
    EXPECT_TRUE(m->behaviour.dash_can_hit);
    int ticks = 0;
    // The bound of 60 ticks is above the 0.68 s a full charge can last, so a charge that never
    // ended would fail the checks below instead of hanging the test.
    while (m->boss.action == MinotaurBossCycle::CHARGE && ticks < 60) {
        tick();
        ++ticks;
    }
    ASSERT_EQ(t->hits.size(), 1u);  // passed through the player once
    EXPECT_EQ(t->hits[0].units, 2);
    EXPECT_EQ(t->hits[0].force, 270);
    EXPECT_EQ(t->hits[0].dir, (eng::Vec2{1, 0}));
    EXPECT_EQ(m->boss.action, MinotaurBossCycle::STUNNED);
    EXPECT_LT(ticks, ticks_for(0.68));  // the east wall ended it early
    // The body stops the boss, not its centre, so the centre rests one radius short of the wall at
    // x = 80.
    EXPECT_NEAR(m->get_global_position().x, 80.0f - find_archetype("minotaur_boss")->radius, 1.0f);
    // The recovery still has its full 0.52 s here: the tick of the impact takes nothing off it.
    EXPECT_NEAR(m->boss.action_time, 0.52, 1e-9);
    EXPECT_EQ(m->velocity, eng::Vec2{});
    tick(ticks_for(0.52));
    EXPECT_EQ(m->boss.action, "");
}

TEST_F(BossCyclesTest, TheChargeTracksThePlayerUntilItsLast016SecondsSoALateSidestepIsMissed) {
    EnemyController* m = boss_in_room("minotaur_boss", {-50, 0});
    qvtest::RecordingTarget* t = add_target({50, 0});
    // The boss stands still throughout its telegraph, so the aim depends on where the player is
    // alone. Seen from (-50, 0), a player at (50, 30) lies at atan2(30, 100), about 0.29 rad.
    m->_ability_cd = 0.0;
    tick();
    ASSERT_EQ(m->boss.action, MinotaurBossCycle::TELEGRAPH);
    t->set_global_position({50, 30});  // early: the aim follows
    tick(5);
    EXPECT_NEAR(m->boss.action_dir.angle(), std::atan2(30.0f, 100.0f), 1e-4);
    // Back on the boss's own height while the aim still follows, so it turns due east again. The
    // loop then stops at the first tick with 0.16 s or less to go, from where the direction is
    // frozen.
    t->set_global_position({50, 0});
    while (m->boss.action_time > MinotaurBossCycle::TELEGRAPH_LOCK) tick();
    t->set_global_position({50, 40});  // late: the aim stays
    tick(ticks_for(0.16) + 1);
    EXPECT_EQ(m->boss.action, MinotaurBossCycle::CHARGE);
    EXPECT_NEAR(m->boss.action_dir.y, 0.0f, 1e-6);
    while (m->boss.action == MinotaurBossCycle::CHARGE) tick();
    // The charge ran along y = 0 and passed the player, now at y = 40, at a distance of 40 px.
    EXPECT_TRUE(t->hits.empty());
}

// ---------------------------------------------------------------- the stone golem

TEST_F(BossCyclesTest, TheGolemsPatternsAboveAndBelowHalfHp) {
    // What one pattern must fire: all its shots share a variant and a speed.
    struct Shot {
        const char* variant;
        int count;
        float speed;
    };
    struct Case {
        bool below_half;
        float dist;
        Shot shots[3];  // patterns 0, 1, 2; a count of 0: the beam
        double cooldowns[3];
    };
    // The distance changes pattern 1 (a ring of eight rocks at 60 and 100 px, two arms at 150 px)
    // and HP changes pattern 2 (six rocks above half, the beam below). The beam's 0.0 is a filler
    // that is not checked, as its cooldown comes when it has burnt out.
    for (const Case& c :
         {Case{false, 100, {{"arm", 1, 145}, {"rock", 8, 105}, {"rock", 6, 95}}, {2.05, 2.45, 2.35}},
          Case{false, 150, {{"arm", 1, 145}, {"arm", 2, 135}, {"rock", 6, 95}}, {2.05, 2.45, 2.35}},
          Case{true, 60, {{"arm", 1, 145}, {"rock", 8, 105}, {"", 0, 0}}, {2.05, 2.45, 0.0}}}) {
        SCOPED_TRACE(c.dist);
        EnemyController* g = spawn("stone_golem_boss", nullptr, {-100, 0});
        qvtest::RecordingTarget* t = add_target({0, 0});
        // An odd maximum shows which way half is rounded: 341 of 683 counts as below half and 342
        // as above. Phase II uses the other rounding and has already begun at 342, so the patterns
        // must not be tied to it.
        g->max_hp = 683;
        g->set_hp(c.below_half ? half_hp_rounded_down(683) : half_hp_rounded_down(683) + 1);
        g->intake.golem_shield_stage = 2;  // no shields in the way
        // Discards what was seen earlier, so that the first pattern is judged by its own shots.
        new_boss_shots();
        for (int p = 0; p < 3; ++p) {
            // Clearing the cooldown makes each pattern fire on the next tick. The beam comes last
            // in its case because it starts an action that would keep the boss busy.
            g->_ability_cd = 0.0;
            tick_at(g, t, c.dist);
            std::vector<qvtest::ShotSeen> s = new_boss_shots();
            // The counter moves on by one for each attack, the beam included, and does so as soon
            // as the attack begins.
            EXPECT_EQ(g->boss.pattern, p + 1);
            const Shot& want = c.shots[p];
            ASSERT_EQ(s.size(), size_t(want.count)) << p;
            for (const auto& x : s) {
                EXPECT_EQ(x.variant, want.variant);
                EXPECT_FLOAT_EQ(x.speed, want.speed);
            }
            if (want.count == 0) {
                EXPECT_EQ(g->boss.action, StoneGolemBossCycle::TELEGRAPH);
                EXPECT_EQ(g->boss.action_dir, (eng::Vec2{1, 0}));
            } else {
                EXPECT_NEAR(g->_ability_cd, c.cooldowns[p], 1e-9) << p;
            }
            if (want.count == 1) {
                EXPECT_NEAR(s[0].angle, 0.0f, 1e-6);
            }
            // Two arms have no middle shot: at 0.24 rad between them, they leave 0.12 rad to
            // either side of the line to the player.
            if (want.count == 2) {
                EXPECT_NEAR(s[0].angle, -0.12f, 1e-5);
                EXPECT_NEAR(s[1].angle, 0.12f, 1e-5);
            }
            if (want.count >= 6) {  // a ring starts due east
                EXPECT_NEAR(s[0].angle, 0.0f, 1e-6);
            }
        }
        g->queue_free();
        t->queue_free();
        tick();
    }
}

TEST_F(BossCyclesTest, TheGolemsBeamAimsSweepsClockwiseAndEndsInItsCooldown) {
    EnemyController* g = boss_in_room("stone_golem_boss");
    qvtest::RecordingTarget* t = add_target({0, 30});
    // The beam needs both HP at or below half and the counter at pattern 2; setting them by hand
    // skips the two attacks before it.
    g->set_hp(half_hp_rounded_down(g->max_hp));
    g->intake.golem_shield_stage = 2;
    g->boss.pattern = 2;
    g->_ability_cd = 0.0;
    tick_at(g, t, 30, 1, {0, 1});
    ASSERT_EQ(g->boss.action, StoneGolemBossCycle::TELEGRAPH);
    EXPECT_NEAR(g->boss.beam_length_cache, 48.0f + 16.0f, 0.01f);  // the south wall
    // Aiming takes 0.36 s after the tick that began it. One tick earlier the golem still aims, and
    // the tick that lights the beam does no damage yet.
    tick_at(g, t, 30, ticks_for(0.36) - 1, {0, 1});
    EXPECT_EQ(g->boss.action, StoneGolemBossCycle::TELEGRAPH);
    tick_at(g, t, 30, 1, {0, 1});
    ASSERT_EQ(g->boss.action, StoneGolemBossCycle::LASER);
    EXPECT_TRUE(t->hits.empty());
    tick_at(g, t, 30, 1, {0, 1});
    ASSERT_EQ(t->hits.size(), 1u);  // the player on the beam's line
    EXPECT_EQ(t->hits[0].force, 160);
    // With y pointing down, angles grow clockwise on screen. The beam started at pi/2, straight
    // down, so one tick of sweeping already puts it past that.
    EXPECT_GT(g->boss.action_dir.angle(), kPi / 2);  // from +y on toward -x
    tick_at(g, t, 30, ticks_for(0.64), {0, 1});
    EXPECT_EQ(g->boss.action, "");
    // The player is held 30 px below the golem and the beam hurts within about 10 px of its line.
    // It is clear of the player after asin(10/30), about 0.34 rad, which at 1.55 rad/s takes some
    // 0.22 s of the 0.64 s burn.
    EXPECT_LT(t->hits.size(), 4u);  // the beam swept off the player
}

TEST_F(BossCyclesTest, OneBigBlowRaisesBothGolemShieldsOnConsecutiveTicksOfItsCycle) {
    EnemyController* g = boss_in_room("stone_golem_boss");
    qvtest::RecordingTarget* t = add_target({100, 0});
    // Keeps the golem from attacking, so that its cycle has nothing but the shields to deal with.
    g->_ability_cd = 10.0;
    // Leaves 30 % of the maximum, low enough for both shields to be due at once. The cycle still
    // raises one per tick, in order, and none while the hurt state locks it.
    g->take_hp_damage(g->max_hp - percent_of_hp(g->max_hp, 30));
    while (g->_state_locked()) tick_at(g, t, 60);
    EXPECT_EQ(g->intake.golem_shield_stage, 0);  // hurt: no cycle
    tick_at(g, t, 60);
    EXPECT_EQ(g->intake.golem_shield_stage, 1);
    EXPECT_NEAR(g->intake.golem_magic_shield_time, 2.8, 1e-9);
    tick_at(g, t, 60);
    EXPECT_EQ(g->intake.golem_shield_stage, 2);
    // The second shield sets the time to 3.2 s and does not add to the 2.8 s of the first.
    EXPECT_NEAR(g->intake.golem_magic_shield_time, 3.2, 1e-9);
    // Counted by title, because the same blow also takes the golem past half HP and phase II asks
    // for its banner through the same call.
    EXPECT_EQ(asked.count("show_boss_phase", "ARCANE SHIELD"), 2u);
    tick_at(g, t, 60, 10);
    EXPECT_EQ(g->intake.golem_shield_stage, 2);
    EXPECT_EQ(asked.count("show_boss_phase", "ARCANE SHIELD"), 2u);
}

// ---------------------------------------------------------------- the forest guardian

TEST_F(BossCyclesTest, TheGuardianBashesWithEachAttackEverySecondAndSummonsNothingAtThree) {
    EnemyController* f = boss_in_room("forest_guardian_boss");
    add_minions(3);
    qvtest::RecordingTarget* t = add_target({20, 0});
    f->_ability_cd = 0.0;
    f->_boss_summon_cd = 0.0;
    // A summon becomes a child of the room, so an unchanged count means that none came.
    const size_t children = room_->get_child_count();
    std::vector<int> bash_ticks, attack_patterns;
    // With the first bash at once and one each second after it, three seconds and a few spare
    // ticks hold four of them.
    for (int i = 0; i < ticks_for(3.0) + 5; ++i) {
        const size_t before = t->hits.size();
        const int pattern = f->boss.pattern;
        tick_at(f, t, 20);
        // Roots and thorns can hurt the player during this run too, so a bash is told apart by its
        // force.
        for (size_t h = before; h < t->hits.size(); ++h)
            if (t->hits[h].force == ForestGuardianBossCycle::BASH_FORCE) bash_ticks.push_back(i);
        // The pattern counter moves on once per attack, so a change during a tick marks that tick
        // as an attack.
        if (f->boss.pattern != pattern) attack_patterns.push_back(i);
    }
    EXPECT_EQ(bash_ticks, attack_patterns);  // each attack comes with its bash, on the same tick
    ASSERT_EQ(bash_ticks.size(), 4u);
    EXPECT_NEAR(bash_ticks[1] - bash_ticks[0], 60, 1);
    EXPECT_NEAR(bash_ticks[3] - bash_ticks[2], 60, 1);
    EXPECT_EQ(room_->get_child_count(), children);  // nothing summoned
    // A summon held back by the cap does not restart its cooldown. It stays due, which is why the
    // wolf below appears as soon as there is room.
    EXPECT_DOUBLE_EQ(f->_boss_summon_cd, 0.0);

    // One minion gone: the summon comes at once, a wolf for an even counter.
    room_->get_child(room_->get_child_count() - 1)->queue_free();
    // Two ticks leave time for the freed minion to go and for the summon to follow. The cooldown
    // may have lost a tick by then, hence the tolerance of 0.02 s around 5.8.
    tick_at(f, t, 20, 2);
    ASSERT_EQ(f->boss.pattern % 2, 0);
    // Two minions were left and the wolf makes three, so the cap is reached again.
    EXPECT_EQ(f->_count_room_boss_minions(), 3);
    auto* wolf = dynamic_cast<EnemyController*>(room_->get_child(room_->get_child_count() - 1));
    ASSERT_NE(wolf, nullptr);
    EXPECT_EQ(wolf->kind(), "forest_wolf");
    EXPECT_NEAR(f->_boss_summon_cd, 5.8, 0.02);
}

TEST_F(BossCyclesTest, TheGuardiansThornFanAndRootPatternTakeTurns) {
    EnemyController* f = boss_in_room("forest_guardian_boss");
    qvtest::RecordingTarget* t = add_target({0, 0});
    // Puts summons out of the way, as they share the pattern counter with the attacks.
    f->_boss_summon_cd = 100.0;
    f->_ability_cd = 0.0;
    // With the counter at 0 the roots come first: three hazards on the ground and no shot. At 1
    // the thorns follow.
    tick_at(f, t, 60, 1, {0, -1});
    EXPECT_EQ(f->boss.hazards.size(), 3u);
    EXPECT_TRUE(new_boss_shots().empty());
    EXPECT_NEAR(f->_ability_cd, 3.4, 1e-9);
    f->_ability_cd = 0.0;
    tick_at(f, t, 60, 1, {0, -1});
    std::vector<qvtest::ShotSeen> fan = new_boss_shots();
    ASSERT_EQ(fan.size(), 5u);
    // Five thorns 0.18 rad apart, centred straight up at -pi/2, where the player is: the outer
    // ones lie 0.36 rad to either side.
    for (int i = 0; i < 5; ++i) EXPECT_NEAR(fan[i].angle, -kPi / 2 + 0.18f * float(i - 2), 1e-5);
    EXPECT_EQ(fan[0].variant, "thorn");
    EXPECT_FLOAT_EQ(fan[0].speed, 130.0f);
    EXPECT_NEAR(f->_ability_cd, 2.8, 1e-9);
}

TEST_F(BossCyclesTest, ASummonAndAnAttackOnOneTickReadTheSameCounter) {
    EnemyController* f = boss_in_room("forest_guardian_boss");
    qvtest::RecordingTarget* t = add_target({0, 0});
    // An odd counter picks the mushroom for the summon and the thorns for the attack. If the
    // attack moved the counter on before the summon read it, a wolf would appear instead.
    f->boss.pattern = 1;
    f->_boss_summon_cd = 0.0;
    f->_ability_cd = 0.0;
    // Set by hand at full HP. It shortens the summon cooldown, which is 4.6 s here and 5.8 s in
    // phase one.
    f->boss.phase_two = true;
    tick_at(f, t, 60, 1, {0, -1});
    auto* mushroom = dynamic_cast<EnemyController*>(room_->get_child(room_->get_child_count() - 1));
    ASSERT_NE(mushroom, nullptr);
    EXPECT_EQ(mushroom->kind(), "forest_mushroom");
    EXPECT_LT(mushroom->get_global_position().distance_to(f->get_global_position() + eng::Vec2{-18, 8}),
              1.0f);
    EXPECT_EQ(new_boss_shots().size(), 5u);  // odd: the thorns
    // The attack alone moves the counter on; the summon merely reads it, so it goes from 1 to 2
    // and not to 3.
    EXPECT_EQ(f->boss.pattern, 2);
    EXPECT_DOUBLE_EQ(f->_boss_summon_cd, 4.6);
}

// ---------------------------------------------------------------- the mother slimes

TEST_F(BossCyclesTest, AMotherSlimeSummonsAPairAtThreeMinionsAndLungesAtFour) {
    for (const char* id : {"slime_boss", "green_slime_boss"}) {
        SCOPED_TRACE(id);
        EnemyController* s = boss_in_room(id);
        // The cap is compared with the count before the summon. At three the pair still comes and
        // makes five, while at four none does.
        add_minions(3);
        qvtest::RecordingTarget* t = add_target({100, 0});
        s->_boss_summon_cd = 0.0;
        s->_ability_cd = 0.0;
        tick_at(s, t, 100);  // the pair comes at the end of the step
        EXPECT_EQ(s->_count_room_boss_minions(), 5);
        EXPECT_DOUBLE_EQ(s->_boss_summon_cd, 5.2);
        // The summon pushes the next lunge back to at least 0.8 s, although it was due, so no
        // windup shows on this tick.
        EXPECT_GE(s->_ability_cd, 0.8 - 1e-9);
        EXPECT_TRUE(s->_telegraph_tag.empty());
        std::vector<eng::Vec2> at;
        // Whatever is neither the boss nor one of the plain slimeballs added above must be one of
        // the summoned pair.
        for (const auto& c : room_->children())
            if (auto* e = dynamic_cast<EnemyController*>(c.get()); e && e->kind() != "slimeball" && e != s) {
                EXPECT_TRUE(e->get_meta("split_on_death").to_bool(false));
                at.push_back(e->get_global_position() - s->get_global_position());
            }
        EXPECT_EQ(at, (std::vector<eng::Vec2>{{-18, 8}, {18, 8}}));
        // Boss, minions and summoned pair are all children of the room and go with it. The next id
        // gets a room of its own.
        room_->queue_free();
        t->queue_free();
        tick();
    }

    EnemyController* s = boss_in_room("slime_boss");
    add_minions(4);
    qvtest::RecordingTarget* t = add_target({100, 0});
    s->_boss_summon_cd = 0.0;
    s->_ability_cd = 0.0;
    // Summon and lunge are both due. With four minions about, the summon is passed over and the
    // lunge winds up instead.
    tick_at(s, t, 100);
    EXPECT_EQ(s->_count_room_boss_minions(), 4);
    EXPECT_EQ(s->_telegraph_tag, "lunge");
    tick_at(s, t, 100, ticks_for(0.24));
    EXPECT_GT(s->behaviour.dash_time, 0.0);
    EXPECT_NEAR(s->behaviour.dash_velocity.x, 165.0f, 1e-3);
    EXPECT_EQ(s->behaviour.dash_force, 175);
    EXPECT_DOUBLE_EQ(s->_ability_cd, 1.55);
    // Still due, so the pair can come as soon as the count drops below four.
    EXPECT_DOUBLE_EQ(s->_boss_summon_cd, 0.0);
}

// ---------------------------------------------------------------- the cyclops

TEST_F(BossCyclesTest, TheCyclopsJumpsWhereThePlayerStoodAndLandsInARingOf12Rocks) {
    EnemyController* c = boss_in_room("cyclops_boss", {-40, 0});
    qvtest::RecordingTarget* t = add_target({30, 0});
    // Pattern 2 is the jump. The counter moves on when the telegraph starts, so it reads 3 long
    // before the landing.
    c->boss.pattern = 2;
    c->_ability_cd = 0.0;
    tick();
    ASSERT_EQ(c->boss.action, CyclopsBossCycle::TELEGRAPH);
    EXPECT_EQ(c->boss.target, (eng::Vec2{30, 0}));
    EXPECT_EQ(c->boss.pattern, 3);
    t->set_global_position({30, 60});  // the aim stays where it was
    tick(ticks_for(0.72));
    ASSERT_EQ(c->boss.action, CyclopsBossCycle::DASH);
    EXPECT_EQ(c->boss.action_dir, (eng::Vec2{1, 0}));
    // Clears earlier shots, so that the ring counted below comes from the landing alone.
    new_boss_shots();
    int ticks = 0;
    while (c->boss.action == CyclopsBossCycle::DASH && ticks++ < 30) tick();
    EXPECT_EQ(c->boss.action, "");
    // The jump ends once the boss is within 18 px of the remembered spot, not exactly on it.
    EXPECT_LE(c->get_global_position().distance_to({30, 0}), 18.0f);
    std::vector<qvtest::ShotSeen> ring = new_boss_shots();
    ASSERT_EQ(ring.size(), 12u);
    EXPECT_NEAR(ring[0].angle, 0.0f, 1e-6);
    // Twelve rocks lie 30 degrees apart, so the fourth points straight down, at pi/2.
    EXPECT_NEAR(ring[3].angle, kPi / 2, 1e-5);
    EXPECT_FLOAT_EQ(ring[0].speed, 118.0f);
    EXPECT_TRUE(t->hits.empty());  // 60 px off
    EXPECT_DOUBLE_EQ(c->_ability_cd, 2.6);
    EXPECT_EQ(c->velocity, eng::Vec2{});

    // Landing near the player hurts: 2 units away from the boss, force 210.
    c->boss.pattern = 2;
    c->_ability_cd = 0.0;
    // The jump is aimed 40 px to the west, then the player moves to 30 px west and 30 px down.
    // Landing within 18 px of the aim leaves the boss some 30 px from the player, close enough to
    // be hurt.
    t->set_global_position(c->get_global_position() + eng::Vec2{-40, 0});
    tick();
    t->set_global_position(c->get_global_position() + eng::Vec2{-30, 30});
    tick(ticks_for(0.72));
    for (int i = 0; i < 30 && !c->boss.action.empty(); ++i) tick();
    EXPECT_EQ(c->boss.action, "");
    ASSERT_EQ(t->hits.size(), 1u);
    EXPECT_EQ(t->hits[0].units, 2);
    EXPECT_EQ(t->hits[0].force, 210);
}

TEST_F(BossCyclesTest, TheCyclopsShotsByPatternDistanceAndHp) {
    struct Case {
        int pattern;
        bool below_half;
        float dist;
        int count;
        float speed;
        float spread;  // between neighbours
        int stomp_units;
        double cooldown;
    };
    // Pattern 0 is one aimed shot above half HP and a fan of three below. Pattern 1 is a ring of
    // ten, joined by a stomp at 42 px and replaced by a fan of three at 126 px.
    for (const Case& k :
         {Case{0, false, 100, 1, 150, 0, 0, 1.9}, Case{0, true, 100, 3, 155, 0.16f, 0, 1.9},
          Case{1, false, 100, 10, 105, 2 * kPi / 10, 0, 2.4},
          Case{1, false, 42, 10, 105, 2 * kPi / 10, 2, 2.4}, Case{1, false, 126, 3, 145, 0.2f, 0, 2.4}}) {
        // Packs pattern and distance into one number for the failure message: pattern 1 at 42 px
        // reads 1042.
        SCOPED_TRACE(k.pattern * 1000 + int(k.dist));
        EnemyController* c = spawn("cyclops_boss", nullptr, {-200, 0});
        qvtest::RecordingTarget* t = add_target({0, 0});
        c->max_hp = 683;
        c->set_hp(k.below_half ? 341 : 342);
        c->boss.pattern = k.pattern;
        c->_ability_cd = 0.0;
        new_boss_shots();
        tick_at(c, t, k.dist);
        std::vector<qvtest::ShotSeen> s = new_boss_shots();
        ASSERT_EQ(s.size(), size_t(k.count));
        EXPECT_FLOAT_EQ(s[0].speed, k.speed);
        if (k.count > 1) {
            // The remainder folds the difference into -pi to pi, so a jump of the angle at that
            // border cannot spoil the comparison. Neighbours in a ring of ten are 0.63 rad apart.
            EXPECT_NEAR(std::remainder(s[1].angle - s[0].angle, 2 * kPi), k.spread, 1e-5);
        }
        if (k.count == 3) {  // a fan centred on the player
            EXPECT_NEAR(s[1].angle, 0.0f, 1e-5);
        }
        // The stomp hurts on the same tick as the ring is fired, without any shot having to
        // arrive.
        ASSERT_EQ(t->hits.size(), k.stomp_units ? 1u : 0u);
        if (k.stomp_units) {
            EXPECT_EQ(t->hits[0].units, 2);
            EXPECT_EQ(t->hits[0].force, 190);
        }
        EXPECT_NEAR(c->_ability_cd, k.cooldown, 1e-9);
        c->queue_free();
        t->queue_free();
        tick();
    }
}
