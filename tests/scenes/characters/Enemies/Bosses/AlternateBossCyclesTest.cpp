// The alternate bosses' cycles in scripted scenarios: their volleys by pattern and phase, their
// summons and caps, how each keeps its distance, the werewolf's swipe and pounce and the lich's
// and the dragon's root patterns by a wall.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/render/AnimatedSprite2D.h"
#include "scenes/characters/Enemies/Base/EnemyArchetypes.h"
#include "scenes/characters/Enemies/Base/EnemyDeath.h"
#include "scenes/characters/Enemies/Bosses/BossPhases.h"
#include "scenes/characters/Enemies/Bosses/Cycles/DireWerewolfBossCycle.h"
#include "scenes/characters/Enemies/Projectiles/EnemyDarkBolt.h"
#include "scenes/characters/Enemies/Projectiles/EnemyFireball.h"
#include "tests/scenes/characters/Enemies/Bosses/BossTestWorld.h"

using namespace game;

namespace {
constexpr float kPi = std::numbers::pi_v<float>;
constexpr const char* kWarlord = "goblin_warlord_boss";
constexpr const char* kWerewolf = "dire_werewolf_boss";
constexpr const char* kLich = "grave_lich_boss";
constexpr const char* kDragon = "thorn_dragon_boss";
constexpr const char* kDemon = "abyss_demon_boss";

// The shots of one volley: their kind ("fireball", "bolt" or a boss shot's variant), directions,
// speeds and scales, in the order they were made.
struct ShotVolley {
    std::string kind;
    std::vector<float> angles, speeds, scales;
    size_t size() const { return angles.size(); }
};

class AlternateBossTest : public qvtest::BossTest {
protected:
    // Takes the shots made since the last call and flattens them into parallel vectors, one entry
    // a shot. The three shot classes are read one after the other, so the order of making holds
    // only within a class; that is enough because a volley is expected to be of one kind.
    ShotVolley new_volley() {
        ShotVolley v;
        auto note = [&v](const std::string& kind, eng::Vec2 motion, float scale) {
            EXPECT_TRUE(v.kind.empty() || v.kind == kind) << "one kind a volley";
            // The first shot passes because the kind is still empty. A second kind fails the test
            // but is still recorded, so the later count shows the whole mixture.
            v.kind = kind;
            v.angles.push_back(motion.angle());
            v.speeds.push_back(motion.length());
            v.scales.push_back(scale);
        };
        for (EnemyFireball* s : new_shots<EnemyFireball>()) note("fireball", s->motion(), s->scale.x);
        for (EnemyDarkBolt* s : new_shots<EnemyDarkBolt>()) note("bolt", s->motion(), s->scale.x);
        for (BossProjectile* s : new_shots<BossProjectile>()) note(s->variant, s->motion(), s->scale.x);
        return v;
    }
    // Boss minions standing in the room, far from the boss and the player.
    void add_minions(int n) {
        // The row starts at x -56 and steps 8 px: three minions stand at -56, -48 and -40. They
        // are slimeballs because no boss in these tests calls that kind, which lets summoned()
        // tell them from real summons.
        for (int i = 0; i < n; ++i)
            spawn("slimeball", room_, {-56.0f + 8.0f * float(i), 56.0f}, {}, {BOSS_MINION_GROUP});
    }
    // The enemies the boss called, in the order they joined the room.
    std::vector<EnemyController*> summoned(EnemyController* boss) const {
        // Reads only the direct children of the room, and leaves out the boss itself and the
        // slimeballs that add_minions() put there.
        std::vector<EnemyController*> out;
        for (const auto& c : room_->children())
            if (auto* e = dynamic_cast<EnemyController*>(c.get()); e && e != boss && e->kind() != "slimeball")
                out.push_back(e);
        return out;
    }
    // Lowers the HP to the threshold and leaves the change of phase to the boss's next tick,
    // banner and cooldown cuts included. Tests that need only the phase II numbers write
    // boss.phase_two directly instead.
    static void enter_phase_two(EnemyController* b) { b->set_hp(phase_two_hp(b->max_hp)); }
};
}  // namespace

// ---------------------------------------------------------------- volleys

TEST_F(AlternateBossTest, EachPatternsVolleyInBothPhasesCentredFansAndRingsFromEast) {
    struct Case {
        const char* id;
        int pattern;
        bool phase_two;
        const char* kind;  // "" for the root pattern
        // A count of 0 marks a root pattern: no shots are expected and three hazards must appear
        // instead.
        int count;
        float spacing;  // 0: a ring from +x
        float speed;
        float scale;
        double cooldown;
    };
    // clang-format off
    const Case cases[] = {
        {kWarlord, 0, false, "fireball", 3,  0.15f, 165, 1.0f,  2.5},  {kWarlord, 0, true, "fireball", 5,  0.15f, 165, 1.0f,  2.1},
        {kWarlord, 1, false, "bolt",     3,  0.18f, 185, 0.85f, 2.3},  {kWarlord, 1, true, "bolt",     5,  0.18f, 185, 0.85f, 2.3},
        {kWarlord, 2, false, "fireball", 7,  0.0f,  125, 0.8f,  2.7},  {kWarlord, 2, true, "fireball", 10, 0.0f,  125, 0.8f,  2.7},
        {kLich,    0, false, "bolt",     5,  0.16f, 150, 1.0f,  2.4},  {kLich,    0, true, "bolt",     7,  0.16f, 150, 1.0f,  2.0},
        {kLich,    1, false, "bolt",     8,  0.0f,  125, 0.85f, 2.65}, {kLich,    1, true, "bolt",     12, 0.0f,  125, 0.85f, 2.65},
        {kLich,    2, false, "",         0,  0.0f,  0,   0.0f,  3.0},  {kLich,    2, true, "",         0,  0.0f,  0,   0.0f,  3.0},
        {kDragon,  0, false, "thorn",    5,  0.16f, 150, 1.0f,  2.0},  {kDragon,  0, true, "thorn",    7,  0.16f, 150, 1.0f,  2.0},
        {kDragon,  1, false, "",         0,  0.0f,  0,   0.0f,  3.3},  {kDragon,  1, true, "",         0,  0.0f,  0,   0.0f,  2.8},
        {kDragon,  2, false, "thorn",    8,  0.0f,  118, 1.0f,  2.6},  {kDragon,  2, true, "thorn",    12, 0.0f,  118, 1.0f,  2.6},
        {kDemon,   0, false, "fireball", 5,  0.13f, 185, 1.0f,  2.2},  {kDemon,   0, true, "fireball", 7,  0.13f, 185, 1.0f,  1.8},
        {kDemon,   1, false, "bolt",     5,  0.23f, 165, 1.0f,  2.1},  {kDemon,   1, true, "bolt",     5,  0.23f, 165, 1.0f,  2.1},
        {kDemon,   2, false, "fireball", 10, 0.0f,  125, 0.85f, 2.6},  {kDemon,   2, true, "fireball", 14, 0.0f,  125, 0.85f, 2.6},
        {kDemon,   3, false, "bolt",     12, 0.0f,  145, 0.85f, 2.4},  {kDemon,   3, true, "bolt",     12, 0.0f,  145, 0.85f, 2.4},
    };
    // clang-format on
    const eng::Vec2 way{0.6f, 0.8f};
    // The aim is about 0.927 rad, off both axes, so a fan centred on the player cannot be mistaken
    // for a ring that starts from +x.
    const float aim = way.angle();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.id) + " pattern " + std::to_string(c.pattern) + (c.phase_two ? " II" : " I"));
        EnemyController* b = spawn(c.id, nullptr, {-100, -100});
        qvtest::RecordingTarget* t = add_target({0, 0});
        b->boss.phase_two = c.phase_two;
        // Adding 12, a multiple of both 3 and 4, keeps the remainder the same for a cycle of three
        // or four patterns: 2 becomes 14, and 14 leaves 2 either way. It also shows that a counter
        // beyond the first round works.
        b->boss.pattern = c.pattern + 4 * 3;  // the remainder picks the pattern
        // The summon is held off and the attack is due, so the single tick below can only be spent
        // on the attack under test.
        b->_boss_summon_cd = 100.0;
        b->_ability_cd = 0.0;
        // Called only to use up shots made before this point; the next call then returns this
        // tick's volley alone.
        new_volley();
        tick_at(b, t, 100, 1, way);
        const ShotVolley v = new_volley();
        // An attack moves the counter on by one without wrapping it: pattern 2 goes from 14 to 15.
        EXPECT_EQ(b->boss.pattern, c.pattern + 4 * 3 + 1);
        EXPECT_NEAR(b->_ability_cd, c.cooldown, 1e-9);
        // Has to stop the test on a mismatch, because the loop below indexes the vectors up to the
        // expected count.
        ASSERT_EQ(v.size(), size_t(c.count));
        EXPECT_EQ(b->boss.hazards.size(), c.count == 0 ? 3u : 0u);
        for (int i = 0; i < c.count; ++i) {
            EXPECT_EQ(v.kind, c.kind);
            EXPECT_NEAR(v.speeds[i], c.speed, 1e-3);
            EXPECT_NEAR(v.scales[i], c.scale, 1e-6);
            // A fan is spread evenly around the aim: five shots 0.15 apart lie at -0.30, -0.15, 0,
            // 0.15 and 0.30 from it. A ring divides the full turn: eight shots are a quarter of pi
            // apart, the first at angle 0.
            const float want = c.spacing > 0.0f ? aim + (float(i) - float(c.count - 1) / 2.0f) * c.spacing
                                                : 2.0f * kPi * float(i) / float(c.count);
            // The expected ring angles run from 0 up to a full turn while a measured angle may
            // come out negative. The remainder removes whole turns, so 3/2 pi and -1/2 pi compare
            // as equal.
            EXPECT_NEAR(std::remainder(v.angles[i] - want, 2 * kPi), 0.0f, 1e-5) << i;
        }
        b->queue_free();
        t->queue_free();
        // queue_free() only marks the nodes, so a tick is run to remove this boss and its target
        // before the next case spawns its own.
        tick();
    }
}

TEST_F(AlternateBossTest, TheLichAndTheDemonCastTheirFlashWithEveryAttackAndTheOthersNone) {
    struct Case {
        const char* id;
        const char* effect;
    };
    for (const Case& c : {Case{kLich, "necro_cast"}, Case{kDemon, "warlock_cast"}, Case{kWarlord, ""},
                          Case{kDragon, ""}}) {
        SCOPED_TRACE(c.id);
        EnemyController* b = spawn(c.id, nullptr, {-100, 0});
        qvtest::RecordingTarget* t = add_target({0, 0});
        b->_boss_summon_cd = 100.0;
        // Forgets the calls made by the former cases and the set-up, so the counts below belong to
        // this boss's four attacks.
        asked.clear();
        // Four attacks in a row take the counter from 0 to 3, which covers the demon's four
        // patterns and brings a cycle of three back to its first. The lich's root pattern is among
        // them, so it must flash as well.
        for (int p = 0; p < 4; ++p) {
            b->_ability_cd = 0.0;
            tick_at(b, t, 100);
        }
        // The total is checked apart from the count by effect name: together they show that four
        // flashes were asked for and that none was of another kind.
        EXPECT_EQ(asked.count("spawn_one_shot_effect"), *c.effect ? 4u : 0u);
        if (*c.effect) {
            EXPECT_EQ(asked.count("spawn_one_shot_effect", c.effect), 4u);
        }
        b->queue_free();
        t->queue_free();
        tick();
    }
}

// ---------------------------------------------------------------- summons

TEST_F(AlternateBossTest, EachSummonerTestsItsCapBeforeCallingAndResetsItsPeriod) {
    // The rows sit on both sides of each cap. The warlord calls with one minion standing but not
    // with two, and with two but not three in phase II; the lich's limits are one higher. The
    // werewolf and the dragon call only in phase II, with at most one standing, and the demon does
    // not call at all.
    struct Case {
        const char* id;
        bool phase_two;
        int standing;  // boss minions already in the room
        std::vector<std::string> called;
        // A period of 0.0 means the call was refused: the cooldown is left run out, so the boss
        // can try again on the next tick instead of waiting a whole period.
        double period;  // the summon cooldown after the tick
    };
    const std::vector<std::string> none;
    for (const Case& c : {Case{kWarlord, false, 1, {"archer"}, 5.4}, Case{kWarlord, false, 2, none, 0.0},
                          Case{kWarlord, true, 2, {"archer"}, 4.2}, Case{kWarlord, true, 3, none, 0.0},
                          Case{kLich, false, 2, {"ghost"}, 5.0}, Case{kLich, false, 3, none, 0.0},
                          Case{kLich, true, 3, {"ghost"}, 3.8}, Case{kLich, true, 4, none, 0.0},
                          Case{kWerewolf, false, 0, none, 0.0}, Case{kWerewolf, true, 1, {"wolf", "warg"}, 6.2},
                          Case{kWerewolf, true, 2, none, 0.0}, Case{kDragon, false, 0, none, 0.0},
                          Case{kDragon, true, 1, {"flying_creature", "forest_wolf"}, 6.0},
                          Case{kDragon, true, 2, none, 0.0}, Case{kDemon, true, 0, none, 0.0}}) {
        SCOPED_TRACE(std::string(c.id) + (c.phase_two ? " II " : " I ") + std::to_string(c.standing));
        EnemyController* b = boss_in_room(c.id, {0, -20});
        add_minions(c.standing);
        qvtest::RecordingTarget* t = add_target({0, 0});
        b->boss.phase_two = c.phase_two;
        // Keeps attacks out of the way, so the tick is free for the summon.
        b->_ability_cd = 100.0;
        b->_boss_summon_cd = 0.0;
        tick_at(b, t, 60, 1, {0, 1});
        std::vector<std::string> kinds;
        for (EnemyController* e : summoned(b)) {
            kinds.push_back(e->kind());
            EXPECT_TRUE(e->is_in_group(BOSS_MINION_GROUP));
        }
        EXPECT_EQ(kinds, c.called);
        // The newcomers must count at once, or the next cap test would be made against too low a
        // number. A pair called beside one standing minion gives 1 + 2 = 3, above the limit tested
        // beforehand.
        EXPECT_EQ(b->_count_room_boss_minions(), c.standing + int(c.called.size()));
        EXPECT_NEAR(b->_boss_summon_cd, c.period, 1e-9);
        room_->queue_free();
        t->queue_free();
        tick();
    }
}

TEST_F(AlternateBossTest, SummonsArriveBesideTheBossAsTheCounterLeavesIt) {
    struct Case {
        const char* id;
        int pattern;
        std::vector<std::pair<std::string, eng::Vec2>> called;  // kind and offset from the boss
    };
    // The warlord's kind and side both change with an even or odd counter. In the lich's rows the
    // side alternates too, but the ghost comes at 0 and 3 and the skeleton at 1 and 2, so kind and
    // side follow different rhythms. The pairs have one minion on each side.
    for (const Case& c :
         {Case{kWarlord, 0, {{"archer", {-20, 10}}}}, Case{kWarlord, 1, {{"goblin", {20, 10}}}},
          Case{kLich, 0, {{"ghost", {20, 8}}}}, Case{kLich, 1, {{"skeleton", {-20, 8}}}},
          Case{kLich, 2, {{"skeleton", {20, 8}}}}, Case{kLich, 3, {{"ghost", {-20, 8}}}},
          Case{kWerewolf, 5, {{"wolf", {-18, 8}}, {"warg", {18, 8}}}},
          Case{kDragon, 5, {{"flying_creature", {-22, 10}}, {"forest_wolf", {22, 10}}}}}) {
        SCOPED_TRACE(std::string(c.id) + " " + std::to_string(c.pattern));
        EnemyController* b = boss_in_room(c.id, {0, -20});
        qvtest::RecordingTarget* t = add_target({0, 0});
        b->boss.phase_two = true;
        b->boss.pattern = c.pattern;
        b->_ability_cd = 100.0;
        b->_boss_summon_cd = 0.0;
        // Read before the tick, since the boss and its new minions may already move during it. The
        // tolerance of 1.5 px below allows for that one step.
        const eng::Vec2 at = b->get_global_position();
        tick_at(b, t, 60, 1, {0, 1});
        std::vector<EnemyController*> got = summoned(b);
        ASSERT_EQ(got.size(), c.called.size());
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i]->kind(), c.called[i].first);
            EXPECT_LT(got[i]->get_global_position().distance_to(at + c.called[i].second), 1.5f) << i;
        }
        EXPECT_EQ(b->boss.pattern, c.pattern);  // a summon does not advance the counter
        room_->queue_free();
        t->queue_free();
        tick();
    }
}

TEST_F(AlternateBossTest, ASummonWhoseScenesFailToLoadCallsNothingAndWaitsAFullPeriod) {
    struct Case {
        const char* id;
        double period;  // in phase II
    };
    // The registry is shared by the whole process, so the empty factories put in here stay until
    // the real scenes are registered again at the end of the test.
    eng::SceneRegistry& scenes = eng::SceneRegistry::global();
    for (const char* kind : {"archer", "goblin", "ghost", "skeleton", "wolf", "warg", "flying_creature", "forest_wolf"})
        scenes.add(enemy_scene_path(kind), [] { return std::unique_ptr<eng::Node>(); });
    for (const Case& c : {Case{kWarlord, 4.2}, Case{kLich, 3.8}, Case{kWerewolf, 6.2}, Case{kDragon, 6.0}}) {
        SCOPED_TRACE(c.id);
        EnemyController* b = boss_in_room(c.id, {0, -20});
        qvtest::RecordingTarget* t = add_target({0, 0});
        b->boss.phase_two = true;
        b->_ability_cd = 100.0;
        b->_boss_summon_cd = 0.0;
        tick_at(b, t, 60, 1, {0, 1});
        EXPECT_TRUE(summoned(b).empty());
        EXPECT_EQ(room_->num_enemies, 1);  // nothing was counted into the room
        // A failed load still costs the full period, unlike a refusal at the cap, which leaves the
        // cooldown at 0. The boss therefore does not retry the broken scene every tick.
        EXPECT_NEAR(b->_boss_summon_cd, c.period, 1e-9);
        room_->queue_free();
        t->queue_free();
        tick();
    }
    // Puts the real factories back for the tests that follow. The checks above are all of the
    // EXPECT kind, which do not leave the test, so a failing one cannot skip this line.
    register_enemy_scenes(scenes);
}

TEST_F(AlternateBossTest, AWarlordWithTwoAliveWaitsUntilItsBannerAndThenCallsAThird) {
    EnemyController* w = boss_in_room(kWarlord, {0, -20});
    add_minions(2);
    qvtest::RecordingTarget* t = add_target({0, 0});
    w->_ability_cd = 100.0;
    w->_boss_summon_cd = 0.0;
    // For two seconds the summon is due and the cap of two refuses it on each tick; the cooldown
    // must stay at 0 throughout.
    tick_at(w, t, 60, ticks_for(2.0), {0, 1});
    EXPECT_TRUE(summoned(w).empty());
    EXPECT_DOUBLE_EQ(w->_boss_summon_cd, 0.0);
    // Phase II raises the cap to three. As the cooldown has already run out, the banner and the
    // third minion come on the same tick.
    enter_phase_two(w);
    tick_at(w, t, 60, 1, {0, 1});
    EXPECT_EQ(asked.count("show_boss_phase", "PHASE II  -  WAR DRUMS"), 1u);
    ASSERT_EQ(summoned(w).size(), 1u);
    EXPECT_EQ(w->_count_room_boss_minions(), 3);
    EXPECT_NEAR(w->_boss_summon_cd, 4.2, 1e-9);
}

TEST_F(AlternateBossTest, TheWerewolfsAndTheDragonsFirstPairComesAfterTheBannerOnceTheCutCooldownRunsOut) {
    struct Case {
        const char* id;
        double phase_at;  // seconds after set-up
        double cut;
    };
    // After 4.0 s the summon cooldown of 2.8 s is over and only the phase holds the pair back.
    // After 0.5 s about 2.3 s are left, which the banner cuts to 1.2 s for the werewolf and 1.4 s
    // for the dragon.
    for (const Case& c : {Case{kWerewolf, 4.0, 1.2}, Case{kDragon, 4.0, 1.4}, Case{kWerewolf, 0.5, 1.2},
                          Case{kDragon, 0.5, 1.4}}) {
        SCOPED_TRACE(std::string(c.id) + " " + std::to_string(c.phase_at));
        EnemyController* b = boss_in_room(c.id, {0, -20});
        qvtest::RecordingTarget* t = add_target({0, 0});
        b->_ability_cd = 100.0;
        tick_at(b, t, 60, ticks_for(c.phase_at), {0, 1});
        EXPECT_TRUE(summoned(b).empty());  // the summon cooldown of 2.8 s may have run out already
        asked.clear();
        enter_phase_two(b);
        int ticks = 0;  // counting the banner's tick
        // The limit of 200 ticks ends the loop if no pair comes. The longest expected wait, 1.4 s,
        // is about 84 ticks at 60 a second.
        while (summoned(b).empty() && ticks < 200) {
            b->_ability_cd = 100.0;  // no attack in the way (the dragon's is cut at the banner)
            tick_at(b, t, 60, 1, {0, 1});
            ++ticks;
        }
        EXPECT_EQ(asked.count("show_boss_phase"), 1u);
        EXPECT_EQ(summoned(b).size(), 2u);
        if (c.phase_at >= 2.8) {
            EXPECT_EQ(ticks, 1);  // on the banner's tick
        } else {
            // One tick for the banner and then the cut cooldown: for 1.2 s that is about 73 ticks.
            // The margin of one tick absorbs rounding in the countdown.
            EXPECT_NEAR(ticks, 1 + ticks_for(c.cut), 1);
        }
        // Neither the summon nor the change of phase moves the pattern counter, and no attack was
        // allowed to.
        EXPECT_EQ(b->boss.pattern, 0);
        room_->queue_free();
        t->queue_free();
        tick();
    }
}

// ---------------------------------------------------------------- keeping the distance

TEST_F(AlternateBossTest, EachKeepsItsRangeAndTheDemonBacksOffOnlyWhileItsNextAttackIsFar) {
    struct Case {
        const char* id;
        float dist;
        double cooldown;
        float toward;  // velocity along the direction to the player, in move speeds
        float across;  // along that direction turned a quarter turn toward +y
    };
    // The distances come in pairs around each limit: the warlord closes in at 119 px, stands from
    // 118 down to 72 and backs off at 71. The demon circles from 142 to 62 px; at 61 it retreats
    // with 9 s left on its attack but goes on circling with 0.6 s left.
    for (const Case& c :
         {Case{kWarlord, 119, 9, 1, 0}, Case{kWarlord, 118, 9, 0, 0}, Case{kWarlord, 72, 9, 0, 0},
          Case{kWarlord, 71, 9, -0.72f, 0}, Case{kLich, 151, 9, 1, 0}, Case{kLich, 150, 9, 0, 0},
          Case{kLich, 89, 9, -0.7f, 0}, Case{kDragon, 129, 9, 1, 0}, Case{kDragon, 74, 9, 0, 0},
          Case{kDragon, 73, 9, -0.55f, 0}, Case{kDemon, 143, 9, 1, 0}, Case{kDemon, 142, 9, 0, 0.72f},
          Case{kDemon, 62, 9, 0, 0.72f}, Case{kDemon, 61, 9, -1, 0}, Case{kDemon, 61, 0.6, 0, 0.72f},
          Case{kWerewolf, 59, 9, 1, 0}, Case{kWerewolf, 58, 9, 0, 0}}) {
        SCOPED_TRACE(std::string(c.id) + " " + std::to_string(c.dist));
        EnemyController* b = spawn(c.id, nullptr, {-200, -200});
        qvtest::RecordingTarget* t = add_target({0, 0});
        b->_boss_summon_cd = 100.0;
        // The tick takes 1/60 s off before the cycle decides how to move. Adding it here means the
        // demon's decision sees 0.6 and not a little less.
        b->_ability_cd = c.cooldown + 1.0 / 60.0;  // after this tick's countdown
        const eng::Vec2 way{1, 0};  // the boundaries held exactly
        tick_at(b, t, c.dist, 1, way);
        // Dividing by the move speed makes the rows independent of each boss's own speed: 1 is a
        // full-speed approach and -0.72 a retreat at 72 percent.
        const eng::Vec2 v = b->velocity * (1.0f / b->move_speed);
        EXPECT_NEAR(v.dot(way), c.toward, 1e-4);
        EXPECT_NEAR(v.dot({-way.y, way.x}), c.across, 1e-4);
        b->queue_free();
        t->queue_free();
        tick();
    }
}

TEST_F(AlternateBossTest, TheDemonCirclesThePlayerCounterClockwiseOnScreen) {
    // The three starts are about 100 px from the player, inside the band from 62 to 142 px where
    // the demon circles, and on different sides of it.
    for (eng::Vec2 start : {eng::Vec2{-100, 0}, eng::Vec2{0, 100}, eng::Vec2{70, -70}}) {
        // The target stays at the origin, because the loop uses the plain tick() and not
        // tick_at(). The demon's global position is therefore also its offset from the player.
        SCOPED_TRACE(start.x * 1000 + start.y);
        EnemyController* d = spawn(kDemon, nullptr, start);
        qvtest::RecordingTarget* t = add_target({0, 0});
        d->_ability_cd = 100.0;
        float turned = 0.0f;  // the demon's bearing from the player, y pointing down the screen
        float bearing = d->get_global_position().angle();
        for (int i = 0; i < 180; ++i) {
            tick();
            const float now = d->get_global_position().angle();
            // Adds up small wrapped steps. The start at (-100, 0) lies where the angle jumps
            // between pi and -pi, and a plain difference would add nearly a full turn there.
            turned += std::remainder(now - bearing, 2 * kPi);
            bearing = now;
        }
        // Up the screen from the player's east is counter-clockwise: the bearing falls.
        EXPECT_LT(turned, -0.5f);
        d->queue_free();
        t->queue_free();
        tick();
    }
}

// ---------------------------------------------------------------- the werewolf

TEST_F(AlternateBossTest, AHuggedWerewolfWindsUpSwipesWithoutMovingAndSwipesAgainAfterItsCooldown) {
    EnemyController* w = boss_in_room(kWerewolf);
    qvtest::RecordingTarget* t = add_target({30, 0});
    w->_ability_cd = 0.0;
    w->_boss_summon_cd = 100.0;
    const eng::Vec2 at = w->get_global_position();
    tick_at(w, t, 30);
    EXPECT_EQ(w->_telegraph_tag, DireWerewolfBossCycle::SWIPE_TAG);
    EXPECT_EQ(w->velocity, eng::Vec2{});
    // Stops one tick short of the end of the 0.18 s wind-up, so the hit is pinned to exactly the
    // next tick.
    tick_at(w, t, 30, ticks_for(0.18) - 1);
    EXPECT_TRUE(t->hits.empty());
    tick_at(w, t, 30);
    ASSERT_EQ(t->hits.size(), 1u);
    EXPECT_EQ(t->hits[0].units, 1);
    EXPECT_EQ(t->hits[0].force, 180);
    EXPECT_EQ(t->hits[0].dir, (eng::Vec2{1, 0}));
    EXPECT_DOUBLE_EQ(w->_ability_cd, 0.95);
    EXPECT_EQ(w->get_global_position(), at);  // no move on the swipe's tick or before it
    // The swipe runs on the telegraph tag alone; boss.action belongs to the pounce and must stay
    // empty here.
    EXPECT_TRUE(w->boss.action.empty());

    int ticks = 0;
    while (t->hits.size() < 2 && ticks < 120) {
        tick_at(w, t, 30);
        ++ticks;
    }
    // The second swipe needs the cooldown and a fresh wind-up, 0.95 + 0.18 = 1.13 s after the
    // first, because the cooldown starts when the swipe lands.
    EXPECT_NEAR(ticks, ticks_for(0.95) + ticks_for(0.18), 1);
    EXPECT_TRUE(w->boss.action.empty());  // never a pounce from so close
}

TEST_F(AlternateBossTest, TheWerewolfPouncesOnlyFrom42To280PxAndAStepOutDropsTheSwipeOnThatTick) {
    struct Case {
        float dist;
        const char* action;
        const char* windup;
    };
    // At 42 px the swipe still applies, from 43 to 280 px the pounce does, and at 281 px neither,
    // so the werewolf just runs at the player. A swipe shows in the telegraph tag and a pounce in
    // boss.action, so one of the two is empty in every row.
    for (const Case& c : {Case{42, "", DireWerewolfBossCycle::SWIPE_TAG}, Case{43, DireWerewolfBossCycle::TELEGRAPH, ""},
                          Case{280, DireWerewolfBossCycle::TELEGRAPH, ""}, Case{281, "", ""}}) {
        SCOPED_TRACE(c.dist);
        EnemyController* w = spawn(kWerewolf, nullptr, {-150, 0});
        qvtest::RecordingTarget* t = add_target({0, 0});
        w->_ability_cd = 0.0;
        const eng::Vec2 at = w->get_global_position();
        tick_at(w, t, c.dist);
        EXPECT_EQ(w->boss.action, c.action);
        EXPECT_EQ(w->_telegraph_tag, c.windup);
        if (c.dist <= 280) {
            EXPECT_EQ(w->get_global_position(), at);
            EXPECT_EQ(w->velocity, eng::Vec2{});
        } else {
            EXPECT_NEAR(w->velocity.x, w->move_speed, 1e-4);
        }
        if (std::string(c.action) == DireWerewolfBossCycle::TELEGRAPH) {
            EXPECT_NEAR(w->boss.action_time, 0.44, 1e-9);
            EXPECT_DOUBLE_EQ(w->_ability_cd, 0.0);  // the pounce's end sets it
        }
        w->queue_free();
        t->queue_free();
        tick();
    }

    // Five ticks are less than half of the 0.18 s wind-up, so the swipe is still pending when the
    // player steps from 30 to 90 px. The same tick must drop it and begin the pounce, which is
    // possible because a swipe that did not land leaves the ability cooldown at 0.
    EnemyController* w = spawn(kWerewolf, nullptr, {-150, 0});
    qvtest::RecordingTarget* t = add_target({0, 0});
    w->_ability_cd = 0.0;
    tick_at(w, t, 30, 5);
    ASSERT_EQ(w->_telegraph_tag, DireWerewolfBossCycle::SWIPE_TAG);
    tick_at(w, t, 90);
    EXPECT_TRUE(w->_telegraph_tag.empty());
    EXPECT_EQ(w->boss.action, DireWerewolfBossCycle::TELEGRAPH);
    EXPECT_TRUE(t->hits.empty());
}

TEST_F(AlternateBossTest, APounceHitsOnceEndsAtAWallKeepsItsFacingAndSetsTheCooldown) {
    EnemyController* w = boss_in_room(kWerewolf, {-20, 0});
    qvtest::RecordingTarget* t = add_target({30, 0});  // in the way, 50 px off
    eng::AnimatedSprite2D* sprite = w->animated_sprite();
    ASSERT_NE(sprite, nullptr);
    w->_ability_cd = 0.0;
    w->_boss_summon_cd = 100.0;
    tick();
    ASSERT_EQ(w->boss.action, DireWerewolfBossCycle::TELEGRAPH);
    // Turned after the telegraph has begun and against the eastward leap, so any code that sets
    // the facing from the velocity would show up in the loop below.
    sprite->set_flip_h(true);  // facing west
    tick(ticks_for(0.44));
    ASSERT_EQ(w->boss.action, DireWerewolfBossCycle::POUNCE);
    int ticks = 0;
    while (w->boss.action == DireWerewolfBossCycle::POUNCE && ticks < 60) {
        tick();
        ++ticks;
        // The tick that ends the pounce also clears the velocity, so the speed is checked only
        // while the action goes on.
        if (!w->boss.action.empty()) {
            EXPECT_NEAR(w->velocity.x, 315.0f, 1e-3);
        }
        EXPECT_TRUE(sprite->is_flipped_h());
    }
    ASSERT_EQ(t->hits.size(), 1u);  // passed through the player once
    EXPECT_EQ(t->hits[0].units, 2);
    EXPECT_EQ(t->hits[0].force, 230);
    EXPECT_EQ(t->hits[0].dir, (eng::Vec2{1, 0}));
    EXPECT_EQ(w->boss.action, "");
    // A full pounce covers 315 x 0.34, about 107 px, which from x -20 would reach x 87. The wall
    // at 80 is closer, so the pounce has to end before its time is up.
    EXPECT_LT(ticks, ticks_for(0.34));  // the east wall ended it early
    // The werewolf stops with its edge at the wall, so its centre is one radius short of x 80.
    EXPECT_NEAR(w->get_global_position().x, 80.0f - find_archetype(kWerewolf)->radius, 1.0f);
    EXPECT_EQ(w->velocity, eng::Vec2{});
    EXPECT_DOUBLE_EQ(w->_ability_cd, 1.75);
}

TEST_F(AlternateBossTest, ThePounceAimsUntilItsLastTenthOfASecondAndIsQuickerInPhaseTwo) {
    struct Case {
        bool phase_two;
        double telegraph;
        float speed;
        double cooldown;
    };
    for (const Case& c : {Case{false, 0.44, 315, 1.75}, Case{true, 0.34, 345, 1.35}}) {
        SCOPED_TRACE(c.phase_two);
        EnemyController* w = spawn(kWerewolf, nullptr, {-60, 0});
        qvtest::RecordingTarget* t = add_target({60, 0});
        w->boss.phase_two = c.phase_two;
        w->_boss_summon_cd = 100.0;
        w->_ability_cd = 0.0;
        tick();
        ASSERT_EQ(w->boss.action, DireWerewolfBossCycle::TELEGRAPH);
        EXPECT_NEAR(w->boss.action_time, c.telegraph, 1e-9);
        // Seen from the werewolf at (-60, 0) the player is now 120 px east and 30 px down, an
        // angle of about 0.245 rad. The aim must reach it within three ticks.
        t->set_global_position({60, 30});  // early: the aim follows
        tick(3);
        EXPECT_NEAR(w->boss.action_dir.angle(), std::atan2(30.0f, 120.0f), 1e-4);
        // Moved back before the lock, and the loop then ticks until the lock is reached, so the
        // aim that gets fixed points straight east.
        t->set_global_position({60, 0});
        while (w->boss.action_time > DireWerewolfBossCycle::TELEGRAPH_LOCK) tick();
        t->set_global_position({60, 50});  // late: the aim stays
        // Runs out the last tenth of a second, with one tick more so that rounding cannot leave
        // the telegraph unfinished.
        tick(ticks_for(0.1) + 1);
        ASSERT_EQ(w->boss.action, DireWerewolfBossCycle::POUNCE);
        EXPECT_NEAR(w->boss.action_dir.y, 0.0f, 1e-6);
        EXPECT_NEAR(w->velocity.x, c.speed, 1e-3);
        while (w->boss.action == DireWerewolfBossCycle::POUNCE) tick();
        EXPECT_TRUE(t->hits.empty());  // the late step aside was not followed
        EXPECT_NEAR(w->_ability_cd, c.cooldown, 1e-9);
        w->queue_free();
        t->queue_free();
        tick();
    }
}

// ---------------------------------------------------------------- roots by a wall

TEST_F(AlternateBossTest, ARootPatternByAWallStillPlacesAllThree) {
    for (const char* id : {kLich, kDragon}) {
        SCOPED_TRACE(id);
        EnemyController* b = boss_in_room(id, {-20, 20});
        const eng::Vec2 corner{72, -40};  // against the east wall and near the north one
        qvtest::RecordingTarget* t = add_target(corner);
        // Selects the root pattern of each boss, the rows with no shot kind in the volley table: 2
        // for the lich and 1 for the dragon.
        b->boss.pattern = std::string(id) == kLich ? 2 : 1;
        b->_boss_summon_cd = 100.0;
        b->_ability_cd = 0.0;
        // The plain tick() leaves the target in its corner; tick_at() would place it by distance
        // from the boss.
        tick();
        ASSERT_EQ(b->boss.hazards.size(), 3u);
        EXPECT_EQ(b->boss.hazards[0].pos, corner);
        // The offsets are applied as they are: x becomes 72 + 24 = 96, beyond the wall at 80. A
        // root is neither moved back into the room nor left out there.
        EXPECT_EQ(b->boss.hazards[1].pos, (corner + eng::Vec2{24, 10}));  // inside the wall
        EXPECT_EQ(b->boss.hazards[2].pos, (corner + eng::Vec2{-22, -12}));
        room_->queue_free();
        t->queue_free();
        tick();
    }
}
