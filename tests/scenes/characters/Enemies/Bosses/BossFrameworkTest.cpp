/*
 * Checks the machinery that the bosses share: the phase table and HP marks, the start of phase II,
 * and the helpers for shots, root hazards, the beam, summons and drawing. Most tests write a
 * boss's state directly, then either let ticks run or call one helper, and compare the recorded
 * hits, shots, banner requests or drawn points. A helper that needs the player works on the one
 * the boss already knows, so tests that call it without a tick in between run refresh_player
 * first. Bosses meant to stay quiet get a huge cooldown or no player at all.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/physics/Shape2D.h"
#include "engine/physics/StaticBody2D.h"
#include "scenes/characters/Enemies/Base/EnemyArchetypes.h"
#include "scenes/characters/Enemies/Base/EnemyDeath.h"
#include "scenes/characters/Enemies/Bosses/BossCycles.h"
#include "scenes/characters/Enemies/Bosses/BossPhases.h"
#include "scenes/characters/Enemies/Bosses/Cycles/CyclopsBossCycle.h"
#include "scenes/characters/Enemies/Bosses/Cycles/MinotaurBossCycle.h"
#include "scenes/characters/Enemies/Bosses/Cycles/StoneGolemBossCycle.h"
#include "tests/scenes/characters/Enemies/Bosses/BossTestWorld.h"

using namespace game;

namespace {
class BossFrameworkTest : public qvtest::BossTest {};
constexpr float kPi = std::numbers::pi_v<float>;
}  // namespace

// ---------------------------------------------------------------- the tables

TEST(BossPhaseTable, EveryBossHasOneRowAndTheMarksRoundAsTheyShould) {
    int bosses = 0;
    // Goes through all archetypes, so a new boss without a phase row fails here, and so does a row
    // given to a kind that is not a boss.
    for (const EnemyArchetype& row : ENEMY_ARCHETYPES) {
        if (!is_boss_kind(row.id)) {
            EXPECT_EQ(find_boss_phase(row.id), nullptr) << row.id;
            continue;
        }
        ++bosses;
        const BossPhaseRow* phase = find_boss_phase(row.id);
        ASSERT_NE(phase, nullptr) << row.id;
        // The prefix is 13 characters long, with two spaces on either side of the dash.
        EXPECT_EQ(phase->title.substr(0, 13), "PHASE II  -  ") << row.id;
        EXPECT_FALSE(phase->subtitle.empty());
    }
    // Keeps the loop from passing on an empty or shortened table. A new boss has to raise this
    // number.
    EXPECT_EQ(bosses, 11);
    // Every boss has its cycle; no other kind has one.
    for (const EnemyArchetype& row : ENEMY_ARCHETYPES)
        EXPECT_EQ(find_boss_cycle(row.id) != nullptr, is_boss_kind(row.id)) << row.id;

    struct Case {
        int max_hp, phase, half_down, seventy, thirty_five;
    };
    // The phase mark rounds half up (683 gives 342) and the other half rounds down (341), but not
    // below 1. Percentages go to the nearest whole: 70 % of 10 is 7, 35 % of 10 is 3.5 and gives
    // 4, 35 % of 1 gives 0. For INT32_MAX the product with 70 no longer fits into 32 bits, so it
    // must be worked out in a wider type.
    for (const Case& c : {Case{683, 342, 341, 478, 239}, Case{682, 341, 341, 477, 239}, Case{1, 1, 1, 1, 0},
                          Case{2, 1, 1, 1, 1}, Case{10, 5, 5, 7, 4},
                          Case{INT32_MAX, 1073741824, 1073741823, 1503238553, 751619276}}) {
        EXPECT_EQ(phase_two_hp(c.max_hp), c.phase) << c.max_hp;
        EXPECT_EQ(half_hp_rounded_down(c.max_hp), c.half_down) << c.max_hp;
        EXPECT_EQ(percent_of_hp(c.max_hp, 70), c.seventy) << c.max_hp;
        EXPECT_EQ(percent_of_hp(c.max_hp, 35), c.thirty_five) << c.max_hp;
    }
}

// ---------------------------------------------------------------- phase II

TEST_F(BossFrameworkTest, PhaseTwoComesOnceAtHalfHpWithItsRowsCutsBannerAndFlare) {
    struct Case {
        const char* id;
        const char* title;
        double ability_after;  // from 9 s
        double summon_after;   // from 9 s
        float speed_factor;
    };
    // One tick. An expected value of 9 - t means that the boss's row leaves that cooldown alone
    // and it has merely counted down.
    const double t = 1.0 / 60.0;
    // The other values are the ones a long cooldown is cut to: the minotaur's attack goes from 9 s
    // to 1.35 s while its summon cooldown keeps running as before. The last column multiplies the
    // walking speed.
    for (const Case& c : {Case{"minotaur_boss", "PHASE II  -  BLOOD RUSH", 1.35, 9 - t, 1.0f},
                          Case{"stone_golem_boss", "PHASE II  -  CORE OVERDRIVE", 0.9, 9 - t, 1.0f},
                          Case{"forest_guardian_boss", "PHASE II  -  THE GROVE ANSWERS", 9 - t, 1.8, 1.0f},
                          Case{"cyclops_boss", "PHASE II  -  EYE OF FURY", 0.85, 9 - t, 1.06f},
                          Case{"slime_boss", "PHASE II  -  UNSTABLE CORE", 0.85, 9 - t, 1.08f},
                          Case{"green_slime_boss", "PHASE II  -  UNSTABLE CORE", 0.85, 9 - t, 1.08f},
                          Case{"goblin_warlord_boss", "PHASE II  -  WAR DRUMS", 0.75, 1.4, 1.0f},
                          Case{"dire_werewolf_boss", "PHASE II  -  BLOOD MOON", 9 - t, 1.2, 1.1f},
                          Case{"grave_lich_boss", "PHASE II  -  GRAVE CALL", 0.75, 1.2, 1.0f},
                          Case{"thorn_dragon_boss", "PHASE II  -  OVERGROWTH", 0.8, 1.4, 1.0f},
                          Case{"abyss_demon_boss", "PHASE II  -  ABYSSAL FRENZY", 0.7, 9 - t, 1.08f}}) {
        SCOPED_TRACE(c.id);
        EnemyController* b = spawn(c.id);  // no player: only the countdowns and the phase check run
        // For a maximum of 683 the mark is 342, so 343 must not start phase II and 342 must.
        b->max_hp = 683;
        b->set_hp(343);
        b->_ability_cd = 9.0;
        b->_boss_summon_cd = 9.0;
        const float speed = b->move_speed;
        tick();
        EXPECT_FALSE(b->boss.phase_two);
        // The tick before took 1/60 s off both cooldowns; they go back to 9 so that the expected
        // values hold exactly.
        b->_ability_cd = 9.0;
        b->_boss_summon_cd = 9.0;
        b->set_hp(342);
        asked.clear();
        tick();
        EXPECT_TRUE(b->boss.phase_two);
        // The cut value has lost no tick, so the cut is applied after that tick's countdown.
        EXPECT_NEAR(b->_ability_cd, c.ability_after, 1e-9);
        EXPECT_NEAR(b->_boss_summon_cd, c.summon_after, 1e-9);
        EXPECT_FLOAT_EQ(b->move_speed, speed * c.speed_factor);
        EXPECT_EQ(asked.count("show_boss_phase", c.title), 1u);
        // HP stays below the mark all this time. Phase II must not start again, which would show a
        // second banner and multiply the speed once more.
        tick(30);  // once
        EXPECT_EQ(asked.count("show_boss_phase"), 1u);
        EXPECT_FLOAT_EQ(b->move_speed, speed * c.speed_factor);
        b->queue_free();
        tick();
    }

    // The mark of an even maximum, and the flare of the boss's own drawing.
    EnemyController* b = spawn("minotaur_boss");
    b->max_hp = 682;
    b->set_hp(342);
    tick();
    EXPECT_FALSE(b->boss.phase_two);
    b->set_hp(341);
    // The flare reddens the boss up to 1.35 red and 0.88 blue by the end of the first stretch,
    // then fades back to plain white during the second. The tolerance of 0.03 allows for the steps
    // not ending exactly on the peak.
    step(ticks_for(EnemyBoss::PHASE_TINT_IN));
    EXPECT_TRUE(b->boss.phase_two);
    EXPECT_NEAR(b->self_modulate.r, 1.35f, 0.03f);
    EXPECT_NEAR(b->self_modulate.b, 0.88f, 0.03f);
    step(ticks_for(EnemyBoss::PHASE_TINT_OUT) + 1);
    EXPECT_EQ(b->self_modulate, (eng::Color{1, 1, 1, 1}));
}

TEST_F(BossFrameworkTest, NoPhaseTwoAtZeroHpOrWithoutAMaximumAndALethalBlowShowsNoBanner) {
    EnemyController* empty = spawn("minotaur_boss");
    // Zero HP is not above half of zero, so a bare comparison with the mark would start phase II
    // here.
    empty->max_hp = 0;
    empty->set_hp(0);
    tick();
    EXPECT_FALSE(empty->boss.phase_two);

    EnemyController* b = spawn("cyclops_boss", nullptr, {100, 0});
    // The blow passes the mark and reaches zero at once. Death comes first, so neither the phase
    // nor its banner may appear in the ticks after it.
    b->take_hp_damage(b->get_hp());  // from full HP to 0 in one blow
    tick(3);
    EXPECT_FALSE(b->boss.phase_two);
    EXPECT_EQ(asked.count("show_boss_phase"), 0u);
}

TEST_F(BossFrameworkTest, AHurtBossCrossingHalfShowsTheBannerAtOnceAndActsOnlyOnRecovery) {
    EnemyController* b = boss_in_room("minotaur_boss");
    qvtest::RecordingTarget* t = add_target({150, 0});
    b->_ability_cd = 0.0;
    // Takes off just enough to land exactly on the mark, and puts the boss into its hurt state
    // with the charge already due.
    b->take_hp_damage(b->get_hp() - phase_two_hp(b->max_hp));
    ASSERT_TRUE(b->_state_locked());
    // The phase check runs on this tick although the hurt state holds the cycle back, so the two
    // must stay separate steps.
    tick_at(b, t, 150);
    EXPECT_TRUE(b->boss.phase_two);
    EXPECT_EQ(asked.count("show_boss_phase", "PHASE II  -  BLOOD RUSH"), 1u);
    EXPECT_EQ(b->boss.action, "");  // hurt: no cycle
    int n = 0;
    while (b->_state_locked() && n++ < 60) tick_at(b, t, 150);
    // The tick on which the lock ends does not run the cycle yet; the charge starts on the one
    // after.
    EXPECT_EQ(b->boss.action, "");
    tick_at(b, t, 150);
    // Phase II cuts longer cooldowns and does not raise one that has run out. Had it set 1.35 s,
    // which is 81 ticks, the charge could not begin this soon after the hurt state.
    EXPECT_EQ(b->boss.action, MinotaurBossCycle::TELEGRAPH);
    EXPECT_NEAR(b->_ability_cd, MinotaurBossCycle::CHARGE_COOLDOWN_PHASE_TWO, 1e-9);
}

TEST_F(BossFrameworkTest, AHitHoldsAChargeWhereItStoodWhileTheBrakeSlowsIt) {
    EnemyController* b = boss_in_room("minotaur_boss", {-40, 0});
    qvtest::RecordingTarget* t = add_target({0, 40});
    // Starts the charge directly, without a telegraph, so that its remaining time is a known 0.5
    // s.
    b->boss.start_action(MinotaurBossCycle::CHARGE, 0.5);
    b->boss.action_dir = {1, 0};
    tick_at(b, t, 40, 1, {0, 1});
    EXPECT_NEAR(b->boss.action_time, 0.5 - 1.0 / 60.0, 1e-9);
    b->take_hp_damage(1);
    tick_at(b, t, 40, 1, {0, 1});
    EXPECT_NEAR(b->boss.action_time, 0.5 - 1.0 / 60.0, 1e-9);  // held
    // The brake takes off 700 px/s per second, which is about 11.7 px/s in the one tick since the
    // hit.
    EXPECT_NEAR(b->velocity.x, MinotaurBossCycle::CHARGE_SPEED - 700.0f / 60.0f, 1e-3);
}

// ---------------------------------------------------------------- shots

TEST_F(BossFrameworkTest, ShotsLeave12PxAheadNamedByTheBossRingsFromEastAndFansCentred) {
    // On a higher floor the damage multiplier is above 1, so a shot that did not take it over
    // would show.
    set_floor(6);
    EnemyController* b = spawn("minotaur_boss", nullptr, {10, 20});
    // The direction is deliberately not of length 1. It has to be normalised first, or the shot
    // would start 24 px away instead of 12 and fly at twice its speed.
    b->boss.spawn_boss_projectile({0, 2}, 140.0f, 2, "thorn");
    std::vector<BossProjectile*> made = shots<BossProjectile>();  // at once, not at the end of the step
    ASSERT_EQ(made.size(), 1u);
    BossProjectile* s = made[0];
    EXPECT_EQ(s->get_global_position(), (eng::Vec2{10, 32}));
    EXPECT_EQ(s->direction, (eng::Vec2{0, 1}));
    EXPECT_FLOAT_EQ(s->speed, 140.0f);
    EXPECT_EQ(s->damage, 2);
    EXPECT_EQ(s->variant, "thorn");
    EXPECT_EQ(s->get_meta(HostileShot::SOURCE_META).to_string(), "Minotaur Boss");
    EXPECT_TRUE(s->is_in_group("enemy_projectile"));
    EXPECT_DOUBLE_EQ(s->damage_multiplier, b->_floor_damage_multiplier());
    EXPECT_GT(s->damage_multiplier, 1.0);
    // Empties the list of seen shots, so that the thorn does not count toward the ring.
    new_boss_shots();

    b->boss.spawn_radial_projectiles(5, 100.0f, 1, "rock");
    std::vector<qvtest::ShotSeen> ring = new_boss_shots();
    ASSERT_EQ(ring.size(), 5u);
    // Five shots lie 72 degrees apart, starting in the east. The remainder makes angles equal that
    // differ by a full turn, such as 288 and -72 degrees.
    for (size_t i = 0; i < ring.size(); ++i)
        EXPECT_NEAR(std::remainder(ring[i].angle - 2.0f * kPi * float(i) / 5.0f, 2.0f * kPi), 0.0f, 1e-5)
            << i;
    b->boss.spawn_boss_fan({0, -1}, 3, 0.16f, 120.0f, 1, "rock");
    std::vector<qvtest::ShotSeen> fan = new_boss_shots();
    ASSERT_EQ(fan.size(), 3u);
    EXPECT_NEAR(fan[0].angle, -kPi / 2 - 0.16f, 1e-5);
    EXPECT_NEAR(fan[1].angle, -kPi / 2, 1e-5);
    EXPECT_NEAR(fan[2].angle, -kPi / 2 + 0.16f, 1e-5);
    // An even fan has no shot on the aimed line: the two lie half the 0.3 rad spacing to either
    // side of it.
    b->boss.spawn_boss_fan({1, 0}, 2, 0.3f, 120.0f, 1, "rock");
    std::vector<qvtest::ShotSeen> pair = new_boss_shots();
    ASSERT_EQ(pair.size(), 2u);
    EXPECT_NEAR(pair[0].angle, -0.15f, 1e-5);
    EXPECT_NEAR(pair[1].angle, 0.15f, 1e-5);
    // A count of zero or less fires nothing, in the ring as in the fan.
    b->boss.spawn_radial_projectiles(0, 100.0f, 1, "rock");
    b->boss.spawn_boss_fan({1, 0}, -1, 0.3f, 120.0f, 1, "rock");
    EXPECT_TRUE(new_boss_shots().empty());
}

// ---------------------------------------------------------------- hazards

TEST_F(BossFrameworkTest, TheRootPatternLiesRoundThePlayerAndHitsWithin21PxWhenItsFuseEnds) {
    EnemyController* b = spawn("forest_guardian_boss", nullptr, {-200, 0});
    // Keeps the guardian from attacking by itself during the whole test, so all hazards are those
    // laid here by hand.
    b->_ability_cd = 1e9;
    b->boss.spawn_root_pattern();  // no player: nothing
    EXPECT_TRUE(b->boss.hazards.empty());
    qvtest::RecordingTarget* t = add_target({40, 30});
    b->refresh_player();
    b->boss.spawn_root_pattern();
    ASSERT_EQ(b->boss.hazards.size(), 3u);
    // The first hazard lies under the player, the second 24 px right and 10 px down from there,
    // the third 22 px left and 12 px up. They keep these places when the player moves on.
    EXPECT_EQ(b->boss.hazards[0].pos, (eng::Vec2{40, 30}));
    EXPECT_EQ(b->boss.hazards[1].pos, (eng::Vec2{64, 40}));
    EXPECT_EQ(b->boss.hazards[2].pos, (eng::Vec2{18, 18}));
    EXPECT_DOUBLE_EQ(b->boss.hazards[0].time, 0.82);
    EXPECT_FLOAT_EQ(b->boss.hazards[0].radius, 14.0f);

    struct Case {
        eng::Vec2 off;  // where the player stands from the centre hazard
        bool hit;
        eng::Vec2 dir;
    };
    // The hit reaches 21 px, 7 px more than the hazard's radius of 14. The player is pushed away
    // from the centre, or straight up when standing exactly on it, where no direction can be
    // worked out. None of the offsets comes within 21 px of the other two hazards, so the centre
    // one alone decides.
    for (const Case& c : {Case{{0, 0}, true, {0, -1}}, Case{{0, 20.5f}, true, {0, 1}},
                          Case{{0, 21.5f}, false, {}}, Case{{0, -20}, true, {0, -1}}}) {
        SCOPED_TRACE(testing::Message() << c.off.x << ", " << c.off.y);
        t->hits.clear();
        b->boss.hazards.clear();
        // Goes back before the pattern is laid, because it is laid round the player's current
        // place; the offset is applied afterwards.
        t->set_global_position({40, 30});
        b->boss.spawn_root_pattern();
        t->set_global_position(eng::Vec2{40, 30} + c.off);
        // One tick before the 0.82 s fuse runs out all three hazards still lie there and nobody
        // has been hurt.
        tick(ticks_for(0.82) - 1);
        EXPECT_TRUE(t->hits.empty());
        EXPECT_EQ(b->boss.hazards.size(), 3u);
        tick();  // all three go off together
        EXPECT_TRUE(b->boss.hazards.empty());
        ASSERT_EQ(t->hits.size(), c.hit ? 1u : 0u);
        if (!c.hit) continue;
        EXPECT_EQ(t->hits[0].units, 1);
        EXPECT_EQ(t->hits[0].force, 140);
        EXPECT_NEAR(t->hits[0].dir.x, c.dir.x, 1e-6);
        EXPECT_NEAR(t->hits[0].dir.y, c.dir.y, 1e-6);
    }
}

TEST_F(BossFrameworkTest, WhereTwoHazardsOverlapThePlayerIsHurtOnce) {
    EnemyController* b = spawn("forest_guardian_boss", nullptr, {-200, 0});
    b->_ability_cd = 1e9;
    // A real player this time, so the loss can be read from its HP, where one unit of damage costs
    // 10. Two hits would cost 20.
    Player* p = add_player({0, 0});
    b->refresh_player();
    b->boss.spawn_root_pattern();
    p->set_global_position({12, 5});  // 13 px from the centre and from the second
    const int hp = p->get_hp();
    tick(ticks_for(0.82));
    EXPECT_EQ(hp - p->get_hp(), 10);  // one unit, once
}

TEST_F(BossFrameworkTest, HazardsGoOffDuringTheDeathAndVanishWithTheBoss) {
    EnemyController* b = spawn("forest_guardian_boss", nullptr, {-200, 0});
    b->_ability_cd = 1e9;
    qvtest::RecordingTarget* t = add_target({0, 0});
    b->refresh_player();
    b->boss.spawn_root_pattern();
    // Leaves three ticks on the fuse, few enough for the boss to be still playing its death when
    // the hazards go off.
    tick(ticks_for(0.82) - 3);
    b->take_hp_damage(b->get_hp());
    tick(3);
    EXPECT_TRUE(b->is_inside_tree());
    EXPECT_EQ(t->hits.size(), 1u);  // went off while the boss plays its death

    // Laid while the boss plays its death, they are gone with it before their fuses run out.
    EnemyController* c = spawn("forest_guardian_boss", nullptr, {-200, 40});
    // This handle reads null once the boss has been freed, so the test can ask whether it is gone
    // without touching a deleted object.
    eng::Ref<EnemyController> kept(c);
    c->refresh_player();
    c->take_hp_damage(c->get_hp());
    tick(ticks_for(0.5));
    ASSERT_NE(kept.get(), nullptr);
    // The new fuse needs 0.82 s, more than is left of the death. The target stands on the first
    // hazard, so the unchanged hit count below shows that it never went off.
    c->boss.spawn_root_pattern();
    tick(ticks_for(0.82) + 5);
    EXPECT_EQ(kept.get(), nullptr);  // freed before its fuses ran out
    EXPECT_EQ(t->hits.size(), 1u);
}

// ---------------------------------------------------------------- the beam

TEST_F(BossFrameworkTest, TheBeamStopsAtTheFirstWallAndHurtsWithin10PxOfItsSegment) {
    EnemyController* b = boss_in_room("stone_golem_boss");
    tick();
    b->boss.action_dir = {1, 0};
    EXPECT_NEAR(b->boss.beam_length(), 80.0f, 0.01f);  // the room's east wall
    // Without a direction there is no line on which to look for a wall, and the beam has its full
    // length of 250 px.
    b->boss.action_dir = {0, 0};
    EXPECT_FLOAT_EQ(b->boss.beam_length(), 250.0f);
    // A direction of length 3 must give the same 48 px to the north wall as one of length 1.
    b->boss.action_dir = {0, -3};
    EXPECT_NEAR(b->boss.beam_length(), 48.0f, 0.01f);

    b->boss.laser_damage_player();                      // no player: nothing
    qvtest::RecordingTarget* t = add_target({110, 0});  // behind the wall
    // No tick runs between adding the target and calling the helper, so the boss has to be told of
    // its player here.
    b->refresh_player();
    b->boss.action_dir = {1, 0};
    struct Case {
        eng::Vec2 at;
        bool hit;
    };
    // The beam runs from the boss at x = 0 to the wall at x = 80, and the distance is taken to
    // that segment, not to an endless line. A player 9 px behind the boss is therefore hit and one
    // 11 px behind is not; at x = 110 the beam's end is 30 px away.
    for (const Case& c : {Case{{110, 0}, false}, Case{{60, 9.5f}, true}, Case{{60, 10.5f}, false},
                          Case{{-9, 0}, true}, Case{{-11, 0}, false}}) {
        t->hits.clear();
        t->set_global_position(c.at);
        b->boss.laser_damage_player();
        ASSERT_EQ(t->hits.size(), c.hit ? 1u : 0u) << c.at.x << ", " << c.at.y;
        if (c.hit) {
            EXPECT_EQ(t->hits[0].force, 160);
            // The push follows the beam, even for the player standing 9.5 px beside it.
            EXPECT_EQ(t->hits[0].dir, (eng::Vec2{1, 0}));
        }
    }
}

TEST_F(BossFrameworkTest, ABurningBeamSweepsClockwiseAndHurtsOncePerDamageTick) {
    EnemyController* b = boss_in_room("stone_golem_boss");
    qvtest::RecordingTarget* t = add_target({6, 0});  // within 10 px of any beam from the boss
    b->boss.start_action(StoneGolemBossCycle::LASER, StoneGolemBossCycle::LASER_TIME);
    b->boss.action_dir = {1, 0};
    // Damage is due from the start, so the first of the hits falls at the beginning of the burn.
    b->_boss_damage_tick = 0.0;
    // A leftover cooldown that the end of the beam must replace with its own.
    b->_ability_cd = 5.0;
    tick_at(b, t, 6, ticks_for(StoneGolemBossCycle::LASER_TIME));
    // The player is in the beam all the time, yet _boss_damage_tick spaces the damage out to four
    // hits.
    EXPECT_EQ(t->hits.size(), 4u);
    EXPECT_EQ(b->boss.action, "");
    EXPECT_DOUBLE_EQ(b->_ability_cd, StoneGolemBossCycle::LASER_COOLDOWN);
    // The sweep is 1.55 rad/s. It is worked out from whole ticks, since the burn lasts until the
    // tick that uses up its 0.64 s and so may turn slightly further than 1.55 * 0.64.
    EXPECT_NEAR(b->boss.action_dir.angle(), 1.55f * float(ticks_for(0.64)) / 60.0f, 1e-3);
    EXPECT_GT(b->boss.action_dir.y, 0.0f);  // toward +y: clockwise on screen
}

// ---------------------------------------------------------------- summons

TEST_F(BossFrameworkTest, ASummonJoinsTheRoomAtOnceAndCountsAgainstTheCapUntilFreed) {
    EnemyController* b = boss_in_room("forest_guardian_boss", {8, 8});
    // A scene path that leads nowhere gives nullptr and adds nothing to the count.
    EXPECT_EQ(b->boss.spawn_themed_minion("scenes/characters/Enemies/Nobody/Nobody", {18, 8}), nullptr);
    eng::Node* n = b->boss.spawn_themed_minion(enemy_scene_path("forest_wolf"), {18, 8});
    ASSERT_NE(n, nullptr);
    auto* wolf = dynamic_cast<EnemyController*>(n);
    ASSERT_NE(wolf, nullptr);
    EXPECT_EQ(wolf->get_parent(), room_);
    // The offset is taken from the boss: (8, 8) and (18, 8) make (26, 16).
    EXPECT_EQ(wolf->get_global_position(), (eng::Vec2{26, 16}));
    EXPECT_TRUE(wolf->is_in_group(BOSS_MINION_GROUP));
    EXPECT_TRUE(wolf->is_set_up());
    // A summoned minion is a plain one, without an elite modifier.
    EXPECT_EQ(wolf->elite.modifier, "");
    EXPECT_EQ(asked.count("register_dynamic_enemy"), 1u);
    EXPECT_EQ(room_->num_enemies, 2);
    EXPECT_EQ(b->_count_room_boss_minions(), 1);
    wolf->take_hp_damage(wolf->get_hp());
    tick();
    EXPECT_TRUE(wolf->_state_locked());
    EXPECT_EQ(b->_count_room_boss_minions(), 1);  // dying, still counted
    // Long enough for the death to finish. The place under the cap becomes free when the wolf is
    // freed, not when it is killed.
    tick(70);
    EXPECT_EQ(b->_count_room_boss_minions(), 0);

    EnemyController* loose = spawn("forest_guardian_boss");  // in the plain scene: still a parent
    EXPECT_NE(loose->boss.spawn_themed_minion(enemy_scene_path("forest_mushroom"), {}), nullptr);
}

// ---------------------------------------------------------------- drawing

TEST_F(BossFrameworkTest, TheRecordedDrawingShowsEachTelegraphAndTheHazardsInTheWorld) {
    // The minotaur's swing marks and charge bar.
    EnemyController* m = spawn("minotaur_boss", nullptr, {0, 0});
    // Starts the windup by hand, since the swing's marks are drawn from the windup and not from
    // the boss's action.
    m->_windup_ready(MinotaurBossCycle::SWING_TAG, MinotaurBossCycle::SWING_WINDUP);
    // Drawn shapes are looked up by their exact colour, so the alpha must match as well.
    eng::Color mark = EnemyBehaviour::MARKER_COLOUR;
    mark.a = 0.48f;
    EXPECT_FALSE(drawn_in(*m, mark).empty());
    m->_clear_windup();
    m->boss.start_action(MinotaurBossCycle::TELEGRAPH, 0.48);
    m->boss.action_dir = {0, 1};
    std::vector<eng::Vec2> bar = drawn_in(*m, MinotaurBossCycle::BAR_COLOUR);
    ASSERT_FALSE(bar.empty());
    // The boss looks down, so the bar lies across its path 13 px below the centre, 10 px wide and
    // about 1.6 px thick.
    for (eng::Vec2 p : bar) {
        EXPECT_NEAR(p.y, 13.0f, 0.81f);
        EXPECT_LE(std::fabs(p.x), 5.01f);
    }
    m->boss.start_action(MinotaurBossCycle::CHARGE, 0.68);
    EXPECT_TRUE(drawn_in(*m, MinotaurBossCycle::BAR_COLOUR).empty());

    // The golem's shield rings and its beam, thin while it aims and wide while it burns.
    EnemyController* g = spawn("stone_golem_boss", nullptr, {0, 100});
    EXPECT_TRUE(drawn_in(*g, StoneGolemBossCycle::SHIELD_RING).empty());
    g->intake.golem_magic_shield_time = 2.0;
    now_msec = 0;  // sin(0): no pulse
    std::vector<eng::Vec2> ring = drawn_in(*g, StoneGolemBossCycle::SHIELD_RING);
    // All shield shapes are centred 5 px above the boss's origin, hence (0, -5).
    EXPECT_NEAR(reach_of(ring, {0, -5}), 23.0f, 0.01f);
    EXPECT_NEAR(reach_of(drawn_in(*g, StoneGolemBossCycle::SHIELD_INNER_RING), {0, -5}), 18.5f, 0.01f);
    EXPECT_NEAR(reach_of(drawn_in(*g, StoneGolemBossCycle::SHIELD_FILL), {0, -5}), 22.0f, 0.01f);
    // The pulse advances by 0.012 per millisecond, so 131 ms give 1.572, almost pi/2. There the
    // fill is 8 % wider than at rest: 22 px become 23.76.
    now_msec = 131;  // sin(1.572): the widest
    EXPECT_NEAR(reach_of(drawn_in(*g, StoneGolemBossCycle::SHIELD_FILL), {0, -5}), 22.0f * 1.08f, 0.02f);
    g->intake.golem_magic_shield_time = 0.0;
    g->boss.start_action(StoneGolemBossCycle::TELEGRAPH, 0.36);
    g->boss.action_dir = {1, 0};
    g->boss.beam_length_cache = 120.0f;
    std::vector<eng::Vec2> aim = drawn_in(*g, StoneGolemBossCycle::BEAM_AIM);
    // The farthest point of the beam is a corner of its end, so the reach also tells its width: 1
    // px to either side of the line while aiming, 2.5 px while burning.
    EXPECT_NEAR(reach_of(aim, {}), std::hypot(120.0f, 1.0f), 0.01f);
    g->boss.start_action(StoneGolemBossCycle::LASER, 0.64);
    EXPECT_NEAR(reach_of(drawn_in(*g, StoneGolemBossCycle::BEAM_BURN), {}), std::hypot(120.0f, 2.5f), 0.01f);

    // The cyclops's ring at its target, in the world.
    EnemyController* c = spawn("cyclops_boss", nullptr, {0, -100});
    c->boss.start_action(CyclopsBossCycle::TELEGRAPH, 0.72);
    // Drawing is relative to the boss. From (0, -100), the target at (30, -90) has to appear at
    // (30, 10).
    c->boss.target = {30, -90};
    std::vector<eng::Vec2> jump = drawn_in(*c, CyclopsBossCycle::RING_COLOUR);
    EXPECT_NEAR(reach_of(jump, {30, 10}), 19.0f, 0.01f);

    // Hazards: the disc's alpha rises from 0.34 to 0.84 over half a second and holds.
    EnemyController* f = spawn("forest_guardian_boss", nullptr, {100, 0});
    qvtest::RecordingTarget* t = add_target({120, 40});
    f->refresh_player();
    f->boss.spawn_root_pattern();
    eng::Color fill = EnemyBoss::HAZARD_FILL;
    // Twenty pieces per ring, each made of two triangles and so of six points.
    EXPECT_EQ(drawn_in(*f, EnemyBoss::HAZARD_RING).size(), 3u * 20u * 6u);  // three rings of 20 pieces
    // Leaves the hazard under the player alone, so that the other two cannot stretch the reach
    // measured next.
    f->boss.hazards.resize(1);
    EXPECT_NEAR(reach_of(drawn_in(*f, fill), {20, 40}), 14.0f, 0.01f);
    // A quarter of a second after it was laid the alpha is halfway up: 0.34 + 0.5 * 0.25 / 0.5 =
    // 0.59.
    f->boss.hazards[0].time = 0.82 - 0.25;
    fill.a = 0.59f;
    EXPECT_FALSE(drawn_in(*f, fill).empty());
    // With 0.1 s left, 0.72 s have passed. That is beyond the half second of the rise, so the
    // alpha stays at 0.84.
    f->boss.hazards[0].time = 0.1;
    fill.a = 0.84f;
    EXPECT_FALSE(drawn_in(*f, fill).empty());
    // The boss moves 20 px left, so the same place in the world, (120, 40), is now at (40, 40) as
    // seen from it.
    f->set_global_position({80, 0});  // the hazard stays where it lay
    EXPECT_NEAR(reach_of(drawn_in(*f, fill), {40, 40}), 14.0f, 0.01f);
    (void)t;
}
