/*
 * Flies the enemy and boss shots through a ticking test scene and checks their range, hits, walls,
 * looks and the name they give as the source of damage. Most tests launch one shot directly with
 * fire() and then step the world, either tick by tick or through flight(), which measures the
 * distance covered. The last tests go through an enemy instead: its request only queues a shot, so
 * a tick must pass before shots<T>() can find it. Shots left over from one step stay in the scene
 * and would be counted in the next.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/core/SceneRegistry.h"
#include "engine/render/AnimatedSprite2D.h"
#include "engine/render/Sprite2D.h"
#include "scenes/characters/Enemies/Bosses/Projectiles/BossProjectile.h"
#include "scenes/characters/Enemies/Projectiles/EnemyDarkBolt.h"
#include "scenes/characters/Enemies/Projectiles/EnemyFireball.h"
#include "scenes/characters/Enemies/Projectiles/HostileShotScenes.h"
#include "scenes/weapons/Projectile.h"
#include "src/services/SavedData.h"
#include "tests/scenes/characters/Enemies/EnemyFightWorld.h"

using namespace game;

namespace {

class HostileShotTest : public qvtest::EnemyFightTest {
protected:
    // A shot of a scene under the current scene, launched as an enemy's spawner does.
    HostileShot* fire(const char* path, eng::Vec2 at, eng::Vec2 dir, float speed) {
        // The path must name a scene whose root is a HostileShot, since the cast below is
        // unchecked.
        auto node = eng::SceneRegistry::global().instance(path);
        auto* shot = static_cast<HostileShot*>(scene()->add_child(std::move(node)));
        // Starting SPAWN_AHEAD behind the wanted point cancels the head start a launch gives, so
        // the flight begins at `at`.
        shot->launch_from_spawner(at - dir * HostileShot::SPAWN_AHEAD, dir, speed);
        // A boss shot is set on `at` by hand, so that the start positions in the tests hold for it
        // as well.
        if (auto* boss = dynamic_cast<BossProjectile*>(shot)) boss->set_global_position(at);
        return shot;
    }
    // Ticks until the shot is gone (at most `limit` ticks); how far it got.
    float flight(HostileShot* shot, int limit = 400) {
        // The position is read before each tick because the shot may be freed during it; the
        // result therefore leaves out the movement of the last tick. The Ref turns empty once the
        // shot is freed, so it has to be tested before it is used. The default 400 ticks are about
        // 6.7 s, longer than the longest lifetime here, 4.5 s.
        const eng::Vec2 from = shot->get_global_position();
        eng::Vec2 last = from;
        eng::Ref<HostileShot> ref(shot);
        for (int i = 0; i < limit && ref && !ref->is_queued_for_deletion(); ++i) {
            last = ref->get_global_position();
            tick();
        }
        return last.distance_to(from);
    }
    // Angle in radians from +x: {1, 0} gives 0 and {0, 1} gives pi / 2.
    static float angle_of(eng::Vec2 v) { return std::atan2(v.y, v.x); }
};

}  // namespace

TEST_F(HostileShotTest, EveryShotLiesOnTheHostileLayerInItsGroupAndNamesItsDefaultSource) {
    struct Case {
        const char* path;
        const char* source;
        int force;
        double lifetime;
    };
    const Case cases[] = {
        {THROWABLE_KNIFE_SCENE, "Enemy projectile", 120, 3.0},
        {ENEMY_ARROW_SCENE, "Enemy projectile", 120, 3.0},
        {DARK_BOLT_SCENE, "Dark Bolt", 70, 4.5},
        {FIREBALL_SCENE, "Fireball", 90, 4.0},
        {BOSS_PROJECTILE_SCENE, "Boss projectile", 145, 4.0},
    };
    for (const Case& c : cases) {
        auto node = eng::SceneRegistry::global().instance(c.path);
        auto* shot = dynamic_cast<HostileShot*>(node.get());
        ASSERT_NE(shot, nullptr) << c.path;
        // Both numbers are bit sets. Layer 8 shares no bit with mask 3 (1 + 2), so shots do not
        // look for each other.
        EXPECT_EQ(shot->get_collision_layer(), 8u);
        EXPECT_EQ(shot->get_collision_mask(), 3u);
        EXPECT_TRUE(shot->is_in_group("enemy_projectile"));
        EXPECT_EQ(shot->source_name(), c.source);
        EXPECT_EQ(shot->knockback_force, c.force);
        EXPECT_DOUBLE_EQ(shot->lifetime, c.lifetime);
        // The meta takes precedence over the scene's default name.
        shot->set_meta("damage_source", "Archer");
        EXPECT_EQ(shot->source_name(), "Archer");
    }
}

// No room is added, so only the lifetime ends a flight. Range is speed times lifetime: 150 px/s
// for 4.5 s gives 675 px. As flight() misses the last tick, the lower bound is one tick's travel
// less, here 672.5 px.
TEST_F(HostileShotTest, ShotsFlyTheirLifetimeAndNoFurther) {
    struct Case {
        const char* path;
        float speed;
        float range;
    };
    for (const Case& c : {Case{DARK_BOLT_SCENE, 150, 675}, Case{FIREBALL_SCENE, 150, 600},
                          Case{THROWABLE_KNIFE_SCENE, 190, 570}, Case{BOSS_PROJECTILE_SCENE, 120, 480}}) {
        HostileShot* shot = fire(c.path, {0, 0}, {1, 0}, c.speed);
        const float got = flight(shot);
        EXPECT_LE(got, c.range + 0.01f) << c.path;
        EXPECT_GE(got, c.range - c.speed / 60.0f - 0.01f) << c.path;
    }
}

TEST_F(HostileShotTest, AShotInsideAWallEndsOnItsFirstTickAndAWallHurtsNobody) {
    add_room();
    qvtest::RecordingTarget* t = add_target({0, 40});
    for (const char* path : {DARK_BOLT_SCENE, FIREBALL_SCENE, THROWABLE_KNIFE_SCENE, BOSS_PROJECTILE_SCENE}) {
        // Cells are 16 px wide, so the left wall column covers x -80 to -64 and this point is at
        // its centre.
        eng::Ref<HostileShot> inside(fire(path, {-72, 8}, {1, 0}, 150));  // in the left wall
        tick();
        EXPECT_FALSE(inside) << path;
        HostileShot* flying = fire(path, {0, 8}, {1, 0}, 150);  // toward the right wall
        // The right wall's column begins at x = 80. The target at y = 40 is well off the flight
        // line at y = 8, so a hit on it could only come from the wall impact.
        EXPECT_LT(flight(flying), 80.0f) << path;
    }
    EXPECT_TRUE(t->hits.empty());
}

TEST_F(HostileShotTest, AShotHurtsThePlayerOnceAlongItsFlight) {
    qvtest::RecordingTarget* t = add_target({60, 0});
    HostileShot* bolt = fire(DARK_BOLT_SCENE, {0, 0}, {1, 0}, 150);
    bolt->damage = 2;
    // The flight runs until the shot is gone, so a second hit would show up in the count.
    flight(bolt);
    ASSERT_EQ(t->hits.size(), 1u);
    EXPECT_EQ(t->hits[0].units, 2);
    EXPECT_EQ(t->hits[0].force, EnemyDarkBolt::FORCE);
    EXPECT_EQ(t->hits[0].dir, (eng::Vec2{1, 0}));

    // A boss shot that starts on the player: its ray and its overlap report it on the same tick.
    t->hits.clear();
    eng::Ref<HostileShot> rock(fire(BOSS_PROJECTILE_SCENE, t->get_global_position(), {1, 0}, 120));
    tick(2);
    EXPECT_EQ(t->hits.size(), 1u);
    EXPECT_FALSE(rock);
}

TEST_F(HostileShotTest, ShotsPassEnemiesAndEachOther) {
    spawn("troll", nullptr, {40, 0});
    HostileShot* bolt = fire(DARK_BOLT_SCENE, {0, 0}, {1, 0}, 150);
    fire(FIREBALL_SCENE, {40, 0}, {-1, 0}, 150);
    // The two shots meet near x = 20 and the bolt then crosses the troll at x = 40. Sixty ticks at
    // 150 px/s are 150 px, so passing 140 means nothing held it up.
    tick(60);
    ASSERT_TRUE(eng::object_alive(bolt->get_instance_id()));
    EXPECT_FALSE(bolt->is_queued_for_deletion());
    EXPECT_GT(bolt->get_global_position().x, 140.0f);
}

TEST_F(HostileShotTest, ABossShotWaitsBehindABodyThatIsNeitherWallNorPlayer) {
    auto* crate = scene()->add_child_new<eng::CharacterBody2D>("Crate");
    crate->set_collision_layer(1);
    crate->add_shape(eng::Shape2D::circle(6.0f));
    crate->set_global_position({30, 0});
    HostileShot* rock = fire(BOSS_PROJECTILE_SCENE, {0, 0}, {1, 0}, 120);
    tick(30);
    const float held = rock->get_global_position().x;
    // The crate's near edge is at 30 - 6 = 24. Unhindered, the shot would have covered 60 px by
    // now.
    EXPECT_LT(held, 24.0f);
    tick(10);
    EXPECT_FLOAT_EQ(rock->get_global_position().x, held);
    EXPECT_FALSE(rock->is_queued_for_deletion());
    crate->queue_free();
    tick(10);
    // Ten free ticks are worth 20 px; asking for half leaves room for the tick in which the crate
    // goes away.
    EXPECT_GT(rock->get_global_position().x, held + 10.0f);
}

TEST_F(HostileShotTest, TheBoltAndFireballTurnToTheirVelocityAndTheBossShotTakesItsLook) {
    HostileShot* bolt = fire(DARK_BOLT_SCENE, {0, 0}, eng::Vec2{0, 1}, 100);
    tick();
    EXPECT_NEAR(bolt->rotation, std::numbers::pi / 2, 1e-5);
    auto* rock = static_cast<BossProjectile*>(fire(BOSS_PROJECTILE_SCENE, {0, 50}, {1, 0}, 100));
    // Launching again with a zero direction must still leave the shot heading right, and puts it
    // exactly on the given point with no head start.
    rock->launch({0, 50}, {0, 0}, 90, 2, "arm", 1.3);
    EXPECT_EQ(rock->direction, (eng::Vec2{1, 0}));
    EXPECT_EQ(rock->get_global_position(), (eng::Vec2{0, 50}));
    EXPECT_EQ(rock->damage, 2);
    EXPECT_DOUBLE_EQ(rock->damage_multiplier, 1.3);
    eng::Sprite2D* picture = nullptr;
    for (const auto& c : rock->children())
        if (auto* s = dynamic_cast<eng::Sprite2D*>(c.get())) picture = s;
    ASSERT_NE(picture, nullptr);
    EXPECT_FLOAT_EQ(picture->scale.x, BossProjectile::ARM_SPRITE_SCALE);
}

TEST_F(HostileShotTest, EnemiesFireFansAroundTheAimAndRingsFromPlusX) {
    EnemyController* e = spawn("wizard");
    struct Case {
        int count;
        float spacing;
        std::vector<float> angles;
    };
    // A fan is centred on the aim: two shots 0.3 apart lie at -0.15 and 0.15, and an odd count
    // sends its middle shot straight along it.
    for (const Case& c :
         {Case{3, 0.16f, {-0.16f, 0.0f, 0.16f}}, Case{2, 0.3f, {-0.15f, 0.15f}}, Case{1, 0.3f, {0.0f}}}) {
        e->shots.fire_fan(DARK_BOLT_SCENE, {1, 0}, c.count, c.spacing, 165, 1);
        EXPECT_TRUE(shots<EnemyDarkBolt>().empty());  // made at the end of the step
        tick();
        std::vector<EnemyDarkBolt*> made = shots<EnemyDarkBolt>();
        ASSERT_EQ(made.size(), c.angles.size());
        for (size_t i = 0; i < made.size(); ++i) {
            EXPECT_NEAR(angle_of(made[i]->velocity), c.angles[i], 1e-5);
            EXPECT_NEAR(made[i]->velocity.length(), 165.0f, 1e-3);
            EXPECT_FLOAT_EQ(made[i]->scale.x, 1.0f);
            made[i]->queue_free();
        }
        // Lets the freed shots leave the scene before the next case counts its own.
        tick();
    }
    e->shots.spawn_radial(FIREBALL_SCENE, 6, 120, 1, 0.75);
    tick();
    std::vector<EnemyFireball*> ring = shots<EnemyFireball>();
    ASSERT_EQ(ring.size(), 6u);
    for (size_t i = 0; i < ring.size(); ++i) {
        // The remainder drops whole turns. Shot 5 is due at 300 degrees, but atan2 reports -60;
        // the difference of one full turn becomes 0.
        EXPECT_NEAR(std::remainder(angle_of(ring[i]->velocity) - float(i) * std::numbers::pi / 3,
                                   2 * std::numbers::pi),
                    0.0, 1e-5);
        EXPECT_FLOAT_EQ(ring[i]->scale.x, 0.75f);
        EXPECT_EQ(ring[i]->source_name(), "Wizard");
    }
}

TEST_F(HostileShotTest, AShotStartsAheadOfTheSpriteAndIsDroppedWhenItsEnemyIsGone) {
    EnemyController* e = spawn("archer", nullptr, {100, 100});
    // The 7 px go with the aim: a zero aim puts them toward +x, while the downward arrow below is
    // expected at the sprite's own x.
    const eng::Vec2 origin = e->animated_sprite()->get_global_position() + eng::Vec2{7, -2};
    EXPECT_EQ(e->_projectile_origin({0, 0}), origin);
    e->_spawn_projectile(ENEMY_ARROW_SCENE, {0, 1}, 215.4f, 1, 0.9);
    tick();
    std::vector<Projectile*> arrows = shots<Projectile>();
    ASSERT_EQ(arrows.size(), 1u);
    // The speed arrives as a whole number, 215.4 becoming 215.
    EXPECT_FLOAT_EQ(arrows[0]->knife_speed, 215.0f);
    EXPECT_FLOAT_EQ(arrows[0]->scale.x, 0.9f);
    EXPECT_EQ(arrows[0]->direction, (eng::Vec2{0, 1}));
    // 10 px ahead of the origin, less the first tick's flight.
    EXPECT_NEAR(arrows[0]->get_global_position().x, e->animated_sprite()->get_global_position().x, 1e-3);

    e->_spawn_projectile(ENEMY_ARROW_SCENE, {0, 1}, 215, 1, 0.9);
    scene()->remove_child(e);  // gone before the end of the step
    tick();
    // The one counted is the first arrow, still in flight; the second request made none.
    EXPECT_EQ(shots<Projectile>().size(), 1u);
}

TEST_F(HostileShotTest, AKillingShotNamesItsEnemyAsTheCauseOfDeath) {
    Player* player = add_player({60, 0});
    player->set_hp(5);
    EnemyController* archer = spawn("archer");
    archer->_spawn_projectile(ENEMY_ARROW_SCENE, {1, 0}, 215, 1, 0.9);
    // At 215 px/s the 60 px take about 17 ticks, so 30 are enough. The single arrow of damage 1
    // has to use up all 5 hit points.
    tick(30);
    EXPECT_EQ(player->get_hp(), 0);
    EXPECT_EQ(SavedData::get().last_death_cause, "Archer");
}
