// The staff shots: flight and sweep, what spends them, magic hits with their element, the level
// traits of the staffs, the impact effect and the despawn into a pool or out of the game.
#include <gtest/gtest.h>

#include <cmath>

#include "StaffTestSupport.h"
#include "engine/physics/StaticBody2D.h"
#include "scenes/weapons/projectiles/EarthShard.h"
#include "scenes/weapons/projectiles/Fireball.h"
#include "scenes/weapons/projectiles/WaterBubble.h"
#include "src/misc/ProjectilePool.h"

using namespace eng;
using game::ProjectileBase;
using game::StaffShot;

namespace {

// Fixture for the three staff shots. A shot flies under the scene, where its end frees it, or
// under a ProjectilePool, which keeps it for another flight.
class StaffShotTest : public qvtest::StaffTest {
protected:
    // Builds the shot by the name of its scene, adds it to the parent (the scene if none is given)
    // and launches it from there. The tree owns the shot; the returned pointer holds only until
    // the shot is freed.
    StaffShot* shoot(const std::string& kind, Vec2 from, Vec2 dir, float speed = 300.0f, Node* shooter = nullptr,
                     Node* parent = nullptr) {
        auto made = SceneRegistry::global().instance("scenes/weapons/projectiles/" + kind);
        // Taken before the move below, which leaves made empty.
        auto* shot = dynamic_cast<StaffShot*>(made.get());
        (parent ? parent : scene())->add_child(std::move(made));
        shot->launch(from, dir, speed, -1, shooter);
        return shot;
    }
};

TEST_F(StaffShotTest, EachKindHitsWithItsElementAndLeavesItsImpactOnce) {
    struct Case {
        const char* kind;
        const char* element;
        int knockback;
        double lifetime;
        const char* impact;
    };
    // Knockback, lifetime and impact are the shots' own values; shoot() passes none of them.
    const Case cases[] = {{"EarthShard", "earth", 150, 1.6, "earth_impact"},
                          {"Fireball", "fire", 120, 1.7, "fire_impact"},
                          {"WaterBubble", "water", 100, 2.0, "water_wave"}};
    for (const Case& c : cases) {
        // Forgets the previous kind's effects, so the list compared below holds this shot's impact
        // alone.
        asked.clear();
        qvtest::MagicDummy* enemy = add_target({40, 0});
        StaffShot* shot = shoot(c.kind, {0, 0}, {1, 0});
        EXPECT_EQ(shot->magic_element, c.element);
        EXPECT_EQ(shot->knockback, c.knockback);
        EXPECT_DOUBLE_EQ(shot->lifetime, c.lifetime);
        Ref<Node> alive(shot);
        // At 300 px/s a shot covers 5 px a tick. 20 ticks are 100 px, well past the enemy at 40
        // px, and a third of a second, far below the shortest lifetime of 1.6 s: the hit ends the
        // shot, not time.
        step(20);
        ASSERT_EQ(enemy->hits.size(), 1u) << c.kind;
        EXPECT_EQ(enemy->hits[0].kind, "magic");
        EXPECT_EQ(enemy->hits[0].force, c.knockback);
        EXPECT_EQ(enemy->elements, std::vector<std::string>{c.element});
        // Comparing the whole list also catches an impact asked for twice.
        EXPECT_EQ(effect_keys(), std::vector<std::string>{c.impact}) << c.kind;
        EXPECT_FALSE(alive) << "freed: its parent is no pool";
        enemy->queue_free();
        step();
    }
    // Three kinds, one hit each, 10 damage a hit.
    EXPECT_EQ(sd().run_damage, 30);
}

TEST_F(StaffShotTest, AZeroDirectionFliesAlongXAndTheShotFacesItsFlight) {
    StaffShot* shot = shoot("Fireball", {0, 0}, {0, 0}, 300.0f);
    EXPECT_EQ(shot->dir, (Vec2{1, 0}));
    // 6 ticks at 5 px make the 30 px expected below.
    step(6);
    EXPECT_NEAR(shot->get_global_position().x, 30.0f, 0.01f);
    // The direction need not have unit length: (0, 3) turns the shot by a quarter turn, just as
    // (0, 1) would.
    StaffShot* down = shoot("EarthShard", {0, 0}, {0, 3});
    EXPECT_NEAR(down->rotation, 3.14159265f / 2.0f, 1e-5);
}

TEST_F(StaffShotTest, ShotsPassThePlayerAndTheShooterAndStopOnEveryOtherCharacter) {
    game::Player* player = add_player({30, 0});
    qvtest::MagicDummy* shooter = add_target({60, 0}, "Shooter");
    qvtest::MagicDummy* enemy = add_target({100, 0});
    // The enemy at 100 px stands behind the player at 30 and the shooter at 60, so a hit on it
    // means that both were passed.
    Ref<Node> shot(shoot("Fireball", {0, 0}, {1, 0}, 300.0f, shooter));
    step(30);
    EXPECT_EQ(player->get_hp(), player->max_hp);
    EXPECT_TRUE(shooter->hits.empty());
    EXPECT_EQ(enemy->hits.size(), 1u);
    EXPECT_FALSE(shot);
}

TEST_F(StaffShotTest, AnImmuneEnemyStillSpendsTheShotButCountsNoDamageAndGetsNoTrait) {
    // At level 3 an earth shot stuns an enemy it hurts for 0.28 s. With the level set, the empty
    // stun list below shows that the trait depends on damage being taken.
    sd().weapon_levels["StaffEarth"] = 3;
    qvtest::MagicDummy* enemy = add_target({40, 0});
    enemy->immune = true;
    Ref<Node> shot(shoot("EarthShard", {0, 0}, {1, 0}));
    step(20);
    EXPECT_EQ(enemy->hits.size(), 1u);
    // Unlike a lightning bolt, which flies on through an immune enemy, this shot is used up by the
    // contact.
    EXPECT_FALSE(shot);
    EXPECT_EQ(sd().run_damage, 0);
    EXPECT_TRUE(enemy->stuns.empty());
}

TEST_F(StaffShotTest, PropsTakeAPlainHitAndWallsStopTheShot) {
    auto* crate = scene()->add_child_new<qvtest::Crate>();
    crate->position = {40, 0};
    Ref<Node> shot(shoot("WaterBubble", {0, 0}, {1, 0}));
    step(20);
    EXPECT_EQ(crate->hits, 1);
    EXPECT_FALSE(shot);

    auto* wall = scene()->add_child_new<StaticBody2D>("Wall");
    wall->set_collision_layer(1);
    wall->add_shape(Shape2D::rectangle({10, 40}));
    wall->position = {0, 80};
    // The wall is 40 px below the start and 20 ticks carry the shot up to 100 px, so the wall is
    // reached long before a timeout.
    StaffShot* stopped = shoot("Fireball", {0, 40}, {0, 1});
    Ref<Node> kept(stopped);
    step(20);
    EXPECT_FALSE(kept);
}

TEST_F(StaffShotTest, AFullyChargedFireShotDoesNotSkipATwoPixelWall) {
    // 391.5 px/s is about 6.5 px a tick: without the sweep it would step over the wall.
    auto* wall = scene()->add_child_new<StaticBody2D>("Wall");
    wall->set_collision_layer(1);
    wall->add_shape(Shape2D::rectangle({2, 40}));
    // Kept by a pool when it ends, so where it stopped can be read.
    auto* pool = scene()->add_child_new<game::ProjectilePool>();
    pool->size = 0;
    pool->projectile_scene = game::Fireball::SCENE_PATH;
    // The three places put the wall at different points of the shot's step. At 6.525 px a tick the
    // shot's centre would stand at 26.1 and then 32.6 px, missing a wall from 29 to 31 altogether;
    // for x = 33.3 it would land inside the wall, and for x = 36.6 it would miss again.
    for (float x : {30.0f, 33.3f, 36.6f}) {
        wall->position = {x, 0};
        StaffShot* shot = shoot("Fireball", {0, 0}, {1, 0}, 391.5f, nullptr, pool);
        // Tick by tick, so the position is read in the tick that ended the flight.
        for (int i = 0; i < 30 && !shot->is_despawning(); ++i) tick();
        EXPECT_TRUE(shot->is_despawning()) << x;
        // The wall is 2 px thick, so its near face is 1 px before its centre: 29 for x = 30.
        EXPECT_LE(shot->get_global_position().x, x - 1.0f + 1e-3f) << "stopped at the wall's near face";
        // The despawn finishes at the end of a step, so one is run before the shot is removed.
        step();
        // The pool keeps an ended shot, so the test has to free it itself.
        shot->queue_free();
    }
}

TEST_F(StaffShotTest, LevelTraitsFollowTheElementsStaffAndItsExactRadius) {
    struct Case {
        const char* kind;
        const char* staff;
        int level;
        float other_at;  // px from the enemy hit
        std::vector<int> bleeds;
        std::vector<double> stuns;
        std::vector<std::pair<double, double>> slows;
        std::vector<int> other_bleeds;
        size_t other_hits;
    };
    // Only level 3 fire reaches the neighbour: a bleed of 2 on the enemy hit spreads as a bleed of
    // 1, without a hit. The pair 91.9 and 92.0 fixes the radius as strictly less than 92 px. Level
    // 1 gives no trait, and water and earth leave the neighbour alone.
    const Case cases[] = {
        {"Fireball", "StaffFire", 1, 50, {}, {}, {}, {}, 0},
        {"Fireball", "StaffFire", 2, 50, {1}, {}, {}, {}, 0},
        {"Fireball", "StaffFire", 3, 91.9f, {2}, {}, {}, {1}, 0},
        {"Fireball", "StaffFire", 3, 92.0f, {2}, {}, {}, {}, 0},
        {"WaterBubble", "StaffWater", 2, 50, {}, {}, {{0.8, 1.25}}, {}, 0},
        {"WaterBubble", "StaffWater", 3, 50, {}, {}, {{0.66, 1.75}}, {}, 0},
        {"EarthShard", "StaffEarth", 2, 50, {}, {0.16}, {}, {}, 0},
        {"EarthShard", "StaffEarth", 3, 50, {}, {0.28}, {}, {}, 0},
    };
    for (const Case& c : cases) {
        // A level left from the previous row would otherwise stay set beside the new one.
        sd().weapon_levels.clear();
        sd().weapon_levels[c.staff] = c.level;
        qvtest::MagicDummy* enemy = add_target({40, 0});
        // Straight to the side of the enemy, so other_at is exactly the distance between the two,
        // and far enough off the flight line that the shot itself does not touch it.
        qvtest::MagicDummy* other = add_target({40, c.other_at}, "Other");
        shoot(c.kind, {0, 0}, {1, 0});
        step(15);
        const std::string label = std::string(c.kind) + " level " + std::to_string(c.level);
        EXPECT_EQ(enemy->bleeds, c.bleeds) << label;
        EXPECT_EQ(enemy->stuns, c.stuns) << label;
        EXPECT_EQ(enemy->slows, c.slows) << label;
        EXPECT_EQ(other->bleeds, c.other_bleeds) << label << " at " << c.other_at;
        EXPECT_EQ(other->hits.size(), c.other_hits) << label;
        enemy->queue_free();
        other->queue_free();
        step();
    }
}

TEST_F(StaffShotTest, ALightningElementShotStunsAndChainsStrictlyWithin118Px) {
    struct Case {
        int level;
        float other_at;
        std::vector<double> stuns;
        size_t other_hits;
    };
    // From level 3 on the hit also chains; 117.9 and 118.0 px stand on either side of the limit,
    // and 118.0 is already outside.
    const Case cases[] = {{1, 50, {}, 0}, {2, 50, {0.08}, 0}, {3, 117.9f, {0.12}, 1}, {3, 118.0f, {0.12}, 0}};
    for (const Case& c : cases) {
        sd().weapon_levels["StaffLightning"] = c.level;
        // The record outlives a pass, so the damage is counted from zero again.
        sd().run_damage = 0;
        qvtest::MagicDummy* enemy = add_target({40, 0});
        qvtest::MagicDummy* other = add_target({40, c.other_at}, "Other");
        StaffShot* shot = shoot("Fireball", {0, 0}, {1, 0});
        // Set after the launch but before the first step, so the hit already reads it. The trait
        // follows this element and not the scene: a fireball gets the lightning staff's level.
        shot->magic_element = "lightning";
        step(15);
        EXPECT_EQ(enemy->stuns, c.stuns) << c.level;
        ASSERT_EQ(other->hits.size(), c.other_hits) << c.level << " at " << c.other_at;
        if (c.other_hits) {
            // The chained hit has its own numbers: one unit and a force of 45 in place of the
            // fireball's 120.
            EXPECT_EQ(other->hits[0].units, 1);
            EXPECT_EQ(other->hits[0].force, 45);
            EXPECT_EQ(other->elements, std::vector<std::string>{"lightning"});
            // The push points from the enemy hit to the chained one, here straight along +y.
            EXPECT_NEAR(other->last_dir.y, 1.0f, 1e-5);
            EXPECT_TRUE(other->stuns.empty()) << "the chain target gets no trait of its own";
            // Two hits, direct and chained, of 10 each.
            EXPECT_EQ(sd().run_damage, 20);
        }
        enemy->queue_free();
        other->queue_free();
        step();
    }
}

TEST_F(StaffShotTest, DespawnIsOnceAndTheImpactShowsOnATimeoutToo) {
    StaffShot* shot = shoot("Fireball", {0, 0}, {1, 0});
    shot->despawn();
    // The second call must do nothing: a single impact is expected below.
    shot->despawn();
    EXPECT_FALSE(shot->is_visible()) << "hidden at once";
    EXPECT_EQ(shot->get_collision_mask(), ProjectileBase::HIT_MASK) << "collisions go at the end of the step";
    EXPECT_EQ(effect_keys(), std::vector<std::string>{"fire_impact"});
    // Safe to take here, because the despawned shot stays in the tree until the step below.
    Ref<Node> alive(shot);
    step();
    EXPECT_FALSE(alive);

    asked.clear();
    Ref<Node> timed(shoot("EarthShard", {0, 0}, {0, -1}, 10.0f));
    // 95 ticks are 1.583 s, just short of the 1.6 s lifetime; two more make 1.617 s.
    step(95);
    EXPECT_TRUE(timed);
    step(2);
    EXPECT_FALSE(timed) << "1.6 s";
    EXPECT_EQ(effect_keys(), std::vector<std::string>{"earth_impact"});
}

TEST_F(StaffShotTest, AShotInAPoolIsRecycledThereAndFliesAgainFromItsNewOrigin) {
    auto* pool = scene()->add_child_new<game::ProjectilePool>();
    pool->projectile_scene = game::WaterBubble::SCENE_PATH;
    pool->size = 0;
    // Same shot and same despawn() as elsewhere; only the parent differs, and it decides between
    // keeping and freeing.
    StaffShot* shot = shoot("WaterBubble", {0, 0}, {1, 0}, 300.0f, nullptr, pool);
    Ref<Node> alive(shot);
    shot->despawn();
    step(2);
    ASSERT_TRUE(alive) << "kept by its pool";
    EXPECT_FALSE(shot->is_visible());
    EXPECT_EQ(shot->get_collision_layer(), 0u);

    // Drops the first flight's wave, so the one found at the end belongs to the second flight.
    asked.clear();
    // A relaunch has to undo what the despawn left behind: the shot is visible again, its life
    // starts at 0 and its impact counts as not yet shown. Otherwise it would end early or without
    // a wave.
    shot->launch({100, 50}, {0, 1});
    EXPECT_TRUE(shot->is_visible());
    EXPECT_EQ(shot->life(), 0.0);
    EXPECT_FALSE(shot->impact_spawned());
    // Again 5 px a tick: 30 px from y = 50 give 80, and x stays at 100, with nothing carried over
    // from the first flight.
    step(6);
    EXPECT_NEAR(shot->get_global_position().y, 80.0f, 0.01f);
    EXPECT_NEAR(shot->get_global_position().x, 100.0f, 0.01f);
    auto* bubble = static_cast<game::WaterBubble*>(shot);
    ASSERT_NE(bubble->visual(), nullptr);
    // The bubble swells and shrinks by at most 3.5 percent. The wanted scale is worked out from
    // the shot's own clock, so the check does not depend on when the pulse started.
    EXPECT_NEAR(bubble->visual()->scale.x, 1.0f + std::sin(bubble->pulse_clock() * 10.0) * 0.035f, 1e-5);
    shot->despawn();
    EXPECT_EQ(effect_keys(), std::vector<std::string>{"water_wave"}) << "once for the new flight";
}

TEST_F(StaffShotTest, ABodyEnteringAfterTheDespawnBeganChangesNothing) {
    // At 1 px/s the shot practically stays at the origin, where the enemy is about to appear.
    StaffShot* shot = shoot("Fireball", {0, 0}, {1, 0}, 1.0f);
    shot->despawn();
    // The shot keeps its collision mask until the end of the step, so the overlap can still be
    // noticed; that the despawn has begun is what must prevent the hit.
    qvtest::MagicDummy* enemy = add_target({0, 0});
    step(2);
    EXPECT_TRUE(enemy->hits.empty());
}

}  // namespace
