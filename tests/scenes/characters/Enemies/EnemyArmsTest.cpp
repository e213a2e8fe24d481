/*
 * Checks what each regular enemy does in a fight, first in the ENEMY_ARMS table and then live. The
 * live tests spawn an enemy and a recording target, set _ability_cd by hand to hold back or
 * release an attack, and step the fight with tick_at, which is told the distance. They then read
 * velocity, telegraph tag, cooldown and the shots that appeared. Timings are counted in ticks, 60
 * to the second, so the order of steps within a test matters.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "scenes/characters/Enemies/Base/EnemyArchetypes.h"
#include "scenes/characters/Enemies/Base/EnemyArms.h"
#include "scenes/characters/Enemies/Base/EnemyBehaviour.h"
#include "scenes/characters/Enemies/Projectiles/EnemyDarkBolt.h"
#include "scenes/characters/Enemies/Projectiles/EnemyFireball.h"
#include "scenes/weapons/Projectile.h"
#include "tests/scenes/characters/Enemies/EnemyFightWorld.h"

using namespace game;

namespace {
class EnemyArmsTest : public qvtest::EnemyFightTest {};

// Counts the arms whose pattern variant currently holds T.
template <class T>
int count_pattern() {
    int n = 0;
    for (const EnemyArm& arm : ENEMY_ARMS) n += std::holds_alternative<T>(arm.pattern) ? 1 : 0;
    return n;
}
}  // namespace

TEST(EnemyArmsTable, EveryRegularIdButTheGoblinHasItsOwnArm) {
    int regular = 0;
    for (const EnemyArchetype& row : ENEMY_ARCHETYPES) {
        if (is_boss_kind(row.id)) {
            // Neither bosses nor the goblin have an arm, so a null result is right for them; any
            // other regular id without one would fall back to the goblin's knives.
            EXPECT_EQ(find_arm(row.id), nullptr) << row.id;
            continue;
        }
        ++regular;
        if (row.id == "goblin")
            EXPECT_EQ(find_arm(row.id), nullptr);
        else
            EXPECT_NE(find_arm(row.id), nullptr) << row.id << " would throw knives";
    }
    EXPECT_EQ(regular, 52);
    std::set<std::string_view> ids;
    for (const EnemyArm& arm : ENEMY_ARMS) {
        EXPECT_TRUE(ids.insert(arm.id).second) << arm.id;
        EXPECT_NE(find_archetype(arm.id), nullptr) << arm.id;
    }
    // The four counts add up to 51, which is the 52 regular kinds less the goblin, so a new arm
    // has to change one of them.
    EXPECT_EQ(count_pattern<ChaserArm>(), 12);
    EXPECT_EQ(count_pattern<LungerArm>(), 21);
    EXPECT_EQ(count_pattern<ShooterArm>(), 16);
    EXPECT_EQ(count_pattern<GhostArm>(), 2);
    std::set<std::string_view> extras;
    for (const EnemyArm& arm : ENEMY_ARMS)
        if (arm.extra) extras.insert(arm.id);
    EXPECT_EQ(extras,
              (std::set<std::string_view>{"sporeling", "void_sentinel", "abyss_reaver", "crypt_shade"}));
}

TEST_F(EnemyArmsTest, ChasersAndShootersKeepTheirArmSpeedWhileLungersFollowTheirOwn) {
    struct Case {
        const char* id;
        const char* modifier;
        float dist;
        float speed;
    };
    // Swift multiplies speed by 1.28 for the orc, 46 becoming 58.88, and for the ghost, while the
    // archer and the soldier are expected at 46 and 39 despite the same modifier.
    for (const Case& c : {Case{"archer", "swift", 300, 46}, Case{"soldier", "swift", 200, 39},
                          Case{"orc", "swift", 200, 46 * 1.28f}, Case{"orc", "", 200, 46},
                          Case{"ghost", "swift", 200, 58 * 1.28f}}) {
        EnemyController* e = spawn(c.id, nullptr, {}, {{"elite_modifier", c.modifier}});
        qvtest::RecordingTarget* t = add_target({c.dist, 0});
        tick_at(e, t, c.dist);
        EXPECT_NEAR(e->velocity.length(), c.speed, 1e-3) << c.id << " " << c.modifier;
        e->queue_free();
        t->queue_free();
        // Lets the queued frees take effect before the next row spawns its own enemy and target.
        tick();
    }
}

TEST_F(EnemyArmsTest, TheGoblinKeepsItsDistanceAndThrowsAKnife) {
    EnemyController* g = spawn("goblin");
    qvtest::RecordingTarget* t = add_target({200, 0});
    struct Case {
        float dist;
        float vx;
    };
    // The goblin closes in at 200, stands at 100 and backs off at 50 with three quarters of its
    // speed, 62 x 0.75 = 46.5.
    for (const Case& c : {Case{200, 62}, Case{100, 0}, Case{50, -62 * 0.75f}}) {
        // Keeps the throw on cooldown, so that no windup disturbs the movement being measured.
        g->_ability_cd = 5.0;
        tick_at(g, t, c.dist);
        EXPECT_NEAR(g->velocity.x, c.vx, 1e-3) << c.dist;
    }
    g->_ability_cd = 0.0;
    tick_at(g, t, 100);
    EXPECT_EQ(g->_telegraph_tag, "ranged");
    tick_at(g, t, 100, ticks_for(0.18));
    std::vector<Projectile*> knives = shots<Projectile>();
    ASSERT_EQ(knives.size(), 1u);
    // rfind with position 0 tests for a prefix; the rest of the name is left open.
    EXPECT_EQ(knives[0]->get_name().rfind("ThrowableKnife_", 0), 0u);
    EXPECT_FLOAT_EQ(knives[0]->knife_speed, 190.0f);
    EXPECT_EQ(knives[0]->source_name(), "Goblin");
    EXPECT_NEAR(g->_ability_cd, 1.65, 1e-9);
}

TEST_F(EnemyArmsTest, TheDemonsTwoFireballsLeaveLeftThenRight) {
    EnemyController* demon = spawn("demon");
    const auto& arm = std::get<ShooterArm>(find_arm("demon")->pattern);
    // Fires directly, without target or windup. The aim lies along +x, so the angles read below
    // are the spread itself.
    fire_arm_shot(*demon, arm.shot, {1, 0});
    tick();
    std::vector<EnemyFireball*> balls = shots<EnemyFireball>();
    ASSERT_EQ(balls.size(), 2u);
    EXPECT_NEAR(std::atan2(balls[0]->velocity.y, balls[0]->velocity.x), -0.12f, 1e-5);
    EXPECT_NEAR(std::atan2(balls[1]->velocity.y, balls[1]->velocity.x), 0.12f, 1e-5);
    EXPECT_NEAR(balls[0]->velocity.length(), 175.0f, 1e-3);
    EXPECT_FLOAT_EQ(balls[0]->scale.x, 0.9f);
}

TEST_F(EnemyArmsTest, TheAbyssReaversFireballCancelsItsLungeBeyond80Px) {
    EnemyController* reaver = spawn("abyss_reaver");
    qvtest::RecordingTarget* t = add_target({120, 0});
    reaver->_ability_cd = 0.0;
    tick_at(reaver, t, 120);
    EXPECT_EQ(shots<EnemyFireball>().size(), 1u);  // on the tick its lunge windup started
    EXPECT_NEAR(reaver->_ability_cd, 2.2, 1e-9);
    // One tick later the windup has been dropped, which shows as an empty tag and renewed walking.
    tick_at(reaver, t, 120);
    EXPECT_TRUE(reaver->_telegraph_tag.empty());
    EXPECT_GT(reaver->velocity.x, 0.0f);  // walks on

    // Called to discard the first fireball, so the check at the end sees just what the near lunge
    // produces.
    new_shots<EnemyFireball>();
    reaver->_ability_cd = 0.0;  // nearer than 80 px it lunges, and fires nothing
    // One tick starts the windup and the rest run it out, leaving the reaver in its dash.
    tick_at(reaver, t, 60, 1 + ticks_for(EnemyBehaviour::LUNGE_WINDUP));
    EXPECT_GT(reaver->behaviour.dash_time, 0.0);
    EXPECT_TRUE(new_shots<EnemyFireball>().empty());
}

TEST_F(EnemyArmsTest, TheSporelingsRingComesBeforeItsBiteWhichWaitsForTheCooldown) {
    EnemyController* spore = spawn("sporeling");
    qvtest::RecordingTarget* t = add_target({0, 20});
    const eng::Vec2 below{0, 1};  // between two shots of the ring
    auto bites = [&] {
        int n = 0;
        // Counts hits by their force, so that a ring bolt striking the target with another force
        // is not taken for a bite.
        for (const auto& h : t->hits) n += h.force == EnemyBehaviour::MELEE_FORCE ? 1 : 0;
        return n;
    };
    spore->_ability_cd = 0.0;
    tick_at(spore, t, 20, 1, below);
    EXPECT_EQ(new_shots<EnemyDarkBolt>().size(), 6u);
    EXPECT_EQ(spore->_telegraph_tag, "melee");
    int bite_tick = 0;
    // The cap of 400 ticks ends the loop if no bite comes; the ASSERT after it then reports that.
    for (int i = 1; i <= 400 && bites() == 0; ++i) {
        tick_at(spore, t, 20, 1, below);
        bite_tick = i;
        EXPECT_TRUE(new_shots<EnemyDarkBolt>().empty());
    }
    ASSERT_EQ(bites(), 1);
    // The bite's windup starts together with the ring, but the bite lands only when 3.1 s have
    // passed, about 186 ticks.
    EXPECT_NEAR(bite_tick, 3.1 * 60, 1.0);  // the moment the ring's cooldown ran out
    EXPECT_NEAR(spore->_ability_cd, 1.2, 1e-9);
    // The bite left a cooldown of 1.2 s; one tick beyond it exactly one more ring of six must have
    // appeared.
    tick_at(spore, t, 20, ticks_for(1.2) + 1, below);
    EXPECT_EQ(new_shots<EnemyDarkBolt>().size(), 6u);  // the next ring
}

TEST_F(EnemyArmsTest, TheCryptShadesTwoBoltsAlternate) {
    EnemyController* shade = spawn("crypt_shade");
    qvtest::RecordingTarget* t = add_target({150, 0});
    shade->_ability_cd = 0.0;
    tick_at(shade, t, 150);
    std::vector<EnemyDarkBolt*> first = new_shots<EnemyDarkBolt>();
    ASSERT_EQ(first.size(), 1u);
    // Speed tells the two bolts apart: 175 for the one fired as the windup starts, 145 for the one
    // that the windup leads to.
    EXPECT_NEAR(first[0]->velocity.length(), 175.0f, 1e-3);
    EXPECT_EQ(shade->_telegraph_tag, "ranged");
    std::vector<EnemyDarkBolt*> second;
    int ticks = 0;
    while (second.empty() && ticks < 300) {
        tick_at(shade, t, 150);
        second = new_shots<EnemyDarkBolt>();
        ++ticks;
    }
    ASSERT_EQ(second.size(), 1u);
    // The first bolt's cooldown of 2.1 s, about 126 ticks, sets the wait for the second, which
    // then leaves a longer one of 3 s.
    EXPECT_NEAR(ticks, 2.1 * 60, 1.0);  // at once, its windup having run out meanwhile
    EXPECT_NEAR(second[0]->velocity.length(), 145.0f, 1e-3);
    EXPECT_NEAR(shade->_ability_cd, 3.0, 1e-9);
}
