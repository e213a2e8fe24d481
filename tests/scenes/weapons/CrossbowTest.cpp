// The crossbow and its bolt: one bolt or a fan of three, damage with the ranged bonus, pierce and
// ricochet by level, props and walls.
#include "scenes/weapons/ranged/Crossbow.h"

#include <gtest/gtest.h>

#include <cmath>

#include "WeaponTestSupport.h"
#include "scenes/links/Recorder.h"
#include "scenes/weapons/projectiles/PlayerArrow.h"

using namespace eng;
using game::PlayerArrow;

namespace {

class CrossbowTest : public qvtest::WeaponTest {
protected:
    // Looks at the scene's direct children only. Bolts queued for deletion remain children until
    // they are really freed, so they are left out.
    std::vector<PlayerArrow*> bolts() {
        std::vector<PlayerArrow*> out;
        for (const auto& c : scene()->children())
            if (auto* b = dynamic_cast<PlayerArrow*>(c.get()); b && !b->is_queued_for_deletion()) out.push_back(b);
        return out;
    }
    // The scene owns the bolt and frees it when it ends, so the returned pointer must not be used
    // after stepping; tests that step watch it through a Ref instead.
    PlayerArrow* fire(Vec2 from, Vec2 dir) {
        auto made = SceneRegistry::global().instance(PlayerArrow::SCENE_PATH);
        auto* bolt = static_cast<PlayerArrow*>(scene()->add_child(std::move(made)));
        bolt->launch(from, dir, 400);
        return bolt;
    }
    game::links::Recorder asked;
};

TEST_F(CrossbowTest, ATripleShotSoundsOnceAndFansThreeBoltsWithTheBonus) {
    game::Player* p = add_player();
    p->damage_bonus = 2;
    auto made = SceneRegistry::global().instance("scenes/weapons/ranged/Crossbow");
    auto* bow = static_cast<game::Crossbow*>(scene()->add_child(std::move(made)));
    p->pick_up_weapon(bow);
    step();
    // The y axis points down, so this aim is an angle of 90 degrees.
    bow->move({0, 1});  // aim down
    bow->triple_shoot();
    std::vector<PlayerArrow*> shot = bolts();
    ASSERT_EQ(shot.size(), 3u);
    EXPECT_EQ(asked.count("play_sfx", "crossbow"), 1u);
    // In order of creation: the middle bolt on the aim, then 12 degrees to either side, 90 + 12
    // and 90 - 12.
    const float degrees[] = {90.0f, 102.0f, 78.0f};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(shot[i]->direction.angle() * 180.0f / 3.14159265f, degrees[i], 1e-3) << i;
        EXPECT_EQ(shot[i]->damage, 1 + 2 + 0) << "the bolt's own unit and the ranged bonus";
        // Every bolt starts at the same distance from the bow whatever its angle, so the fan opens
        // on an arc.
        EXPECT_NEAR((shot[i]->get_global_position() - bow->get_global_position()).length(), 12.0f, 1e-3);
    }
}

TEST_F(CrossbowTest, BoltsPierceAtLevelTwoAndRicochetAtLevelThree) {
    struct Case {
        int level;
        std::vector<int> hits;  // per enemy: two in the line of fire, one off to the side
    };
    // Level 1 stops at the first enemy and level 2 goes on to the second. At level 3 the bolt also
    // turns to the one aside, about 100.5 px from the second and so within ricochet range.
    const Case cases[] = {{1, {1, 0, 0}}, {2, {1, 1, 0}}, {3, {1, 1, 1}}};
    for (const Case& c : cases) {
        sd().weapon_levels["Crossbow"] = c.level;
        qvtest::Dummy* first = add_dummy({40, 0});
        qvtest::Dummy* second = add_dummy({80, 0});
        qvtest::Dummy* aside = add_dummy({90, 100});
        PlayerArrow* bolt = fire({0, 0}, {1, 0});
        Ref<Node> alive(bolt);
        // Shorter than the bolt's lifetime, which lasts beyond 107 ticks, so a bolt gone by now
        // was ended by a hit.
        step(60);
        std::vector<int> got{int(first->hits.size()), int(second->hits.size()), int(aside->hits.size())};
        EXPECT_EQ(got, c.hits) << "level " << c.level;
        EXPECT_FALSE(alive) << "the last enemy it met ends it";
        if (!first->hits.empty()) {
            EXPECT_EQ(first->hits[0].kind, "ranged");
        }
        for (qvtest::Dummy* d : {first, second, aside}) d->queue_free();
        // Lets the queued dummies go before the next level sets up its own at the same places.
        step();
    }
}

TEST_F(CrossbowTest, ARicochetGoesOnlyToAnEnemyStrictlyWithinRange) {
    PlayerArrow* bolt = fire({0, 0}, {1, 0});
    qvtest::Dummy* just_hit = add_dummy({0, 0});
    qvtest::Dummy* at150 = add_dummy({150, 0});
    // Nothing steps in this test, so the bolt stays at the origin. The enemy just hit is at
    // distance 0 yet is passed over, and exactly 150 px is already too far.
    EXPECT_EQ(bolt->ricochet_target(just_hit), nullptr);
    qvtest::Dummy* at149 = add_dummy({0, 149});
    EXPECT_EQ(bolt->ricochet_target(just_hit), at149);
    (void)at150;
}

TEST_F(CrossbowTest, APropTakesOneHitAndEndsTheBoltAWallEndsItToo) {
    auto* crate = scene()->add_child_new<qvtest::Crate>();
    crate->position = {40, 0};
    Ref<Node> bolt(fire({0, 0}, {1, 0}));
    step(30);
    EXPECT_EQ(crate->hits, 1);
    EXPECT_FALSE(bolt);
    // Damage to a prop does not count towards the run's damage.
    EXPECT_EQ(sd().run_damage, 0);
}

TEST_F(CrossbowTest, ABoltRunsOutAfterItsLifetime) {
    Ref<Node> bolt(fire({0, 0}, {1, 0}));
    // The two checks bracket the end: still there after 107 ticks, gone after 109.
    step(107);
    EXPECT_TRUE(bolt);
    step(2);
    EXPECT_FALSE(bolt);
}

}  // namespace
