/*
 * Drives single enemies through a fight step by step and checks how an attack begins, waits, lands
 * or is dropped. An attack first arms a tagged windup, during which the enemy stands still, and a
 * later call fires it and sets the attack cooldown. The tests zero _ability_cd first, since an
 * enemy on cooldown would not arm, and then either place the target at a chosen distance for each
 * tick or let the enemy move by itself. Recording targets collect the hits, and a real Player is
 * used where health and the cause of death matter.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "scenes/characters/Enemies/Base/EnemyBehaviour.h"
#include "scenes/weapons/Projectile.h"
#include "src/services/SavedData.h"
#include "tests/scenes/characters/Enemies/EnemyFightWorld.h"

using namespace game;

namespace {
// Adds nothing to the shared fight fixture; it only gives these tests a suite name of their own.
class EnemyBehaviourTest : public qvtest::EnemyFightTest {};
}  // namespace

TEST_F(EnemyBehaviourTest, AWindupFiresOnTheFirstCallAfterItsTimeRanOutAndKeepsItsPlace) {
    EnemyController* e = spawn("goblin");  // no player: the tick only counts down
    EXPECT_FALSE(e->_windup_ready("melee", 0.16));
    EXPECT_EQ(e->_telegraph_tag, "melee");
    EXPECT_DOUBLE_EQ(e->_telegraph_left, 0.16);
    EXPECT_FALSE(e->_windup_ready("melee", 0.16));  // running
    EXPECT_FALSE(e->_windup_ready("lunge", 0.24));  // another tag never replaces it
    EXPECT_EQ(e->_telegraph_tag, "melee");

    // The extra 30 ticks show that a windup which has run out does not expire: the tag stays and
    // keeps blocking "lunge" until its own tag asks again.
    tick(ticks_for(0.16) + 30);  // ready, and it stays ready while nobody calls
    EXPECT_EQ(e->_telegraph_tag, "melee");
    EXPECT_DOUBLE_EQ(e->_telegraph_left, 0.0);
    EXPECT_FALSE(e->_windup_ready("lunge", 0.24));
    EXPECT_TRUE(e->_windup_ready("melee", 0.16));
    EXPECT_TRUE(e->_telegraph_tag.empty());

    // A requested time of zero is raised to MIN_WINDUP, so even this call arms and returns false
    // instead of firing at once.
    EXPECT_FALSE(e->_windup_ready("lunge", 0.0));
    EXPECT_DOUBLE_EQ(e->_telegraph_total, EnemyBehaviour::MIN_WINDUP);
    e->_clear_windup();
    EXPECT_TRUE(e->_telegraph_tag.empty());
    EXPECT_DOUBLE_EQ(e->_telegraph_left, 0.0);
    EXPECT_DOUBLE_EQ(e->_telegraph_total, 0.0);
}

TEST_F(EnemyBehaviourTest, AChaserStandsWindsUpAndBitesOnlyIfThePlayerStaysInReach) {
    EnemyController* slime = spawn("slime");
    qvtest::RecordingTarget* t = add_target({20, 0});
    slime->_ability_cd = 0.0;
    tick_at(slime, t, 20);
    EXPECT_EQ(slime->_telegraph_tag, "melee");
    EXPECT_EQ(slime->velocity, eng::Vec2{});
    // The tick above armed the windup, so the bite is due exactly ticks_for(MELEE_WINDUP) ticks
    // later. Stopping one tick short pins that down from both sides.
    tick_at(slime, t, 20, ticks_for(EnemyBehaviour::MELEE_WINDUP) - 1);
    EXPECT_TRUE(t->hits.empty());
    tick_at(slime, t, 20);
    ASSERT_EQ(t->hits.size(), 1u);
    EXPECT_EQ(t->hits[0].units, 1);
    EXPECT_EQ(t->hits[0].force, EnemyBehaviour::MELEE_FORCE);
    EXPECT_EQ(t->hits[0].dir, (eng::Vec2{1, 0}));
    EXPECT_NEAR(slime->_ability_cd, 1.15, 1e-9);

    // A player who steps out during the windup is not bitten: the windup ends and the chase goes on.
    t->queue_free();
    // Both nodes of the first half are queued for freeing and a tick is run before the second pair
    // is spawned, so neither takes part in what follows.
    slime->queue_free();
    tick();
    EnemyController* other = spawn("slime", nullptr, {0, 100});
    qvtest::RecordingTarget* u = add_target({20, 100});
    other->_ability_cd = 0.0;
    tick_at(other, u, 20, 3);
    EXPECT_EQ(other->_telegraph_tag, "melee");
    // The jump from 20 to 60 px comes while the windup is still running. The same tick must both
    // drop the tag and set the chase velocity, with no idle tick between.
    tick_at(other, u, 60);
    EXPECT_TRUE(other->_telegraph_tag.empty());
    EXPECT_NEAR(other->velocity.x, 36.0f, 1e-3);  // the arm's own speed
    // Thirty more ticks outlast the dropped windup, so a bite that was merely delayed would show
    // up here.
    tick_at(other, u, 60, 30);
    EXPECT_TRUE(u->hits.empty());
}

TEST_F(EnemyBehaviourTest, AShooterKeepsItsWindupWithin300PxInSightAndFiresWhenThePlayerComesBack) {
    EnemyController* archer = spawn("archer");
    qvtest::RecordingTarget* t = add_target({250, 0});
    archer->_ability_cd = 0.0;
    tick_at(archer, t, 250);
    EXPECT_EQ(archer->_telegraph_tag, "ranged");
    // Arming needs the attack range, but holding only needs 300 px. The wait is longer than the
    // whole windup, so by its end the shot is ready and only the distance holds it back.
    tick_at(archer, t, 290, ticks_for(0.58) + 10);  // beyond its 285 px, within 300
    EXPECT_EQ(archer->_telegraph_tag, "ranged");
    EXPECT_TRUE(shots<Projectile>().empty());
    tick_at(archer, t, 280);
    ASSERT_EQ(shots<Projectile>().size(), 1u);
    // A result of 0 from rfind with start 0 means that the name begins with the prefix; what
    // follows it is left open.
    EXPECT_EQ(shots<Projectile>()[0]->get_name().rfind("EnemyArrow_", 0), 0u);
    EXPECT_NEAR(archer->_ability_cd, 1.9, 1e-9);

    // Beyond 300 px a "ranged" windup ends.
    archer->_ability_cd = 0.0;
    tick_at(archer, t, 250);
    EXPECT_EQ(archer->_telegraph_tag, "ranged");
    tick_at(archer, t, 301);
    EXPECT_TRUE(archer->_telegraph_tag.empty());
}

// The push grows with the damage: 150 + 25 * 1 = 175, 150 + 25 * 2 = 200 and 150 + 25 * 3 = 225.
TEST_F(EnemyBehaviourTest, ALungeFixesItsDashWithAForceOf150And25PerUnit) {
    struct Case {
        int damage;
        int force;
    };
    for (const Case& c : {Case{1, 175}, Case{2, 200}, Case{3, 225}}) {
        EnemyController* e = spawn("orc");
        e->_ability_cd = 0.0;
        // This first call only arms the windup and stops the enemy. Setting the time left to zero
        // below replaces the waiting ticks, so the identical second call fires. The direction {0,
        // 1} times the speed 200 gives the dash velocity {0, 200}.
        e->behaviour.melee_lunger({0, 1}, 100, 40, 150, 200, 0.2, c.damage, 1.5);
        EXPECT_EQ(e->velocity, eng::Vec2{});
        e->_telegraph_left = 0.0;
        e->behaviour.melee_lunger({0, 1}, 100, 40, 150, 200, 0.2, c.damage, 1.5);
        EXPECT_EQ(e->behaviour.dash_force, c.force);
        EXPECT_EQ(e->behaviour.dash_damage, c.damage);
        EXPECT_DOUBLE_EQ(e->behaviour.dash_time, 0.2);
        EXPECT_EQ(e->behaviour.dash_velocity, (eng::Vec2{0, 200}));
        EXPECT_DOUBLE_EQ(e->_ability_cd, 1.5);
        e->queue_free();
    }
}

TEST_F(EnemyBehaviourTest, ADashThroughThePlayerHitsOnceAndAStunPausesIt) {
    EnemyController* orc = spawn("orc");
    qvtest::RecordingTarget* t = add_target({40, 0});
    orc->_ability_cd = 0.0;
    // One tick arms the lunge and the rest run its windup down, so the dash has just begun when it
    // is checked.
    tick(1 + ticks_for(EnemyBehaviour::LUNGE_WINDUP));
    ASSERT_GT(orc->behaviour.dash_time, 0.0);
    // The orc must end beyond x = 48 although the target stands at 40, so it overlapped the target
    // over several ticks and still hit it once.
    tick(ticks_for(0.24) + 20);  // it flies through and past the target
    EXPECT_GT(orc->get_global_position().x, 48.0f);
    ASSERT_EQ(t->hits.size(), 1u);
    EXPECT_EQ(t->hits[0].force, 175);

    // A stun mid-dash holds its time; the rest follows at the same velocity afterwards.
    t->queue_free();
    orc->queue_free();
    tick();
    EnemyController* wolf = spawn("wolf", nullptr, {0, 100});
    add_target({120, 100});
    wolf->_ability_cd = 0.0;
    // Three ticks into the dash some of its time is spent and some remains, which gives the stun
    // something to hold.
    tick(1 + ticks_for(EnemyBehaviour::LUNGE_WINDUP) + 3);
    const double left = wolf->behaviour.dash_time;
    ASSERT_GT(left, 0.0);
    const eng::Vec2 dash_velocity = wolf->behaviour.dash_velocity;
    EXPECT_GT(dash_velocity.x, 0.0f);
    wolf->apply_weapon_stun(0.2);
    // Six ticks are 0.1 s, half of the stun, so the dash time must be exactly what it was before.
    tick(6);
    EXPECT_DOUBLE_EQ(wolf->behaviour.dash_time, left);
    tick(ticks_for(0.2));
    EXPECT_LT(wolf->behaviour.dash_time, left);
    EXPECT_EQ(wolf->velocity, dash_velocity);
}

TEST_F(EnemyBehaviourTest, WithNoPlayerNobodyMovesOrAttacks) {
    EnemyController* orc = spawn("orc", nullptr, {0, 0});
    EnemyController* archer = spawn("archer", nullptr, {50, 0});
    for (EnemyController* e : {orc, archer}) {
        e->_ability_cd = 0.0;
        // Both start with a velocity, so the unchanged positions prove that the tick clears it
        // before moving, not just that nothing set one.
        e->velocity = {50, 0};
    }
    tick(30);
    EXPECT_EQ(orc->get_global_position(), (eng::Vec2{0, 0}));
    EXPECT_EQ(archer->get_global_position(), (eng::Vec2{50, 0}));
    EXPECT_EQ(orc->velocity, eng::Vec2{});
    EXPECT_TRUE(orc->_telegraph_tag.empty());
    EXPECT_TRUE(shots<Projectile>().empty());
}

TEST_F(EnemyBehaviourTest, HasteAndArcaneSpeedUpOnlyTheAttackCooldown) {
    struct Case {
        const char* room;
        const char* elite;
        double rate;
    };
    // The two bonuses multiply: 1.25 * 1.35 = 1.6875. One tick then takes 1.6875 / 60 = 0.028125 s
    // off the cooldown, leaving 0.971875.
    for (const Case& c : {Case{"", "", 1.0}, Case{"haste", "", 1.25}, Case{"", "arcane", 1.35},
                          Case{"haste", "arcane", 1.6875}}) {
        EnemyController* e =
            spawn("goblin", nullptr, {}, {{"room_modifier", c.room}, {"elite_modifier", c.elite}});
        e->_ability_cd = 1.0;
        // This timer is the control: it must lose a plain 1/60 s whatever the modifiers are.
        e->_avoidance_lock_left = 1.0;
        tick();
        EXPECT_NEAR(e->_ability_cd, 1.0 - c.rate / 60.0, 1e-9) << c.room << " " << c.elite;
        EXPECT_NEAR(e->_avoidance_lock_left, 1.0 - 1.0 / 60.0, 1e-9);
        e->queue_free();
    }
}

TEST_F(EnemyBehaviourTest, DirectHitsGoThroughThePlayersEnemyIntakeAndNameTheEnemy) {
    Player* player = add_player({20, 0});
    EnemyController* slime = spawn("slime");
    slime->_ability_cd = 0.0;
    const int before = player->get_hp();
    EXPECT_EQ(slime->_damage_player(1, {1, 0}, 110), 10);
    EXPECT_EQ(player->get_hp(), before - 10);
    later();
    // One unit costs 10 health, so at 5 the next hit kills and the enemy's display name is stored
    // as the cause.
    player->set_hp(5);
    slime->_damage_player(1, {1, 0}, 110);
    EXPECT_EQ(SavedData::get().last_death_cause, "Slime");
}

TEST_F(EnemyBehaviourTest, AVampiricEliteHealsAThirdOfWhatItDealsUpToItsMaximum) {
    add_target({20, 0});
    EnemyController* e = spawn("slime", nullptr, {}, {{"elite_modifier", "vampiric"}});
    ASSERT_EQ(e->max_hp, 30);
    e->set_hp(10);
    // The call returns the health taken, 10, and the heal is worked out from that: 3.5 rounds up
    // to 4, so 10 becomes 14.
    EXPECT_EQ(e->_damage_player(1, {1, 0}, 110), 10);
    EXPECT_EQ(e->get_hp(), 14);  // max(1, round(3.5))
    // One point below the maximum of 30, so a heal of more than one point has to be cut off.
    e->set_hp(29);
    e->_damage_player(2, {1, 0}, 110);
    EXPECT_EQ(e->get_hp(), 30);
    // The same hit from a slime without the modifier must leave its health alone.
    EnemyController* plain = spawn("slime");
    plain->set_hp(10);
    plain->_damage_player(1, {1, 0}, 110);
    EXPECT_EQ(plain->get_hp(), 10);
}
