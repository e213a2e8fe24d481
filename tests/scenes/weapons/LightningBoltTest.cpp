// The lightning staff's bolt: lightning hits, jumps to close enemies, what ends it and what it
// passes.
#include "scenes/weapons/projectiles/LightningBolt.h"

#include <gtest/gtest.h>

#include "StaffTestSupport.h"
#include "engine/physics/StaticBody2D.h"
#include "engine/render/Line2D.h"

using namespace eng;
using game::LightningBolt;

namespace {

class LightningBoltTest : public qvtest::StaffTest {
protected:
    // The bolt joins the scene before launch(), and the scene owns it. Tests that step past its
    // end therefore hold it in a Ref<Node>, which turns false once the node is freed; the raw
    // pointer must not be used after that.
    LightningBolt* bolt(Vec2 from, Vec2 dir, float speed = 330.0f, int units = 1, Node* shooter = nullptr) {
        auto made = SceneRegistry::global().instance(LightningBolt::SCENE_PATH);
        auto* b = static_cast<LightningBolt*>(scene()->add_child(std::move(made)));
        b->launch(from, dir, speed, units, shooter);
        return b;
    }
};

TEST_F(LightningBoltTest, ABoltJumpsOnlyToAnEnemyStrictlyWithinTheChainRadius) {
    struct Case {
        // The two distances stand on either side of the chain radius: 119 px is still reached, 121
        // px is not.
        float next_at;  // px below the first enemy
        size_t next_hits;
    };
    for (const Case& c : {Case{119.0f, 1}, Case{121.0f, 0}}) {
        // Drops the effects of the previous pass, so the strike count below belongs to this case.
        asked.clear();
        qvtest::MagicDummy* first = add_target({60, 0});
        qvtest::MagicDummy* next = add_target({60, c.next_at}, "Next");
        Ref<Node> shot(bolt({0, 0}, {1, 0}));
        step(48);
        EXPECT_EQ(first->hits.size(), 1u);
        EXPECT_EQ(first->elements, std::vector<std::string>{"lightning"});
        EXPECT_EQ(next->hits.size(), c.next_hits) << c.next_at;
        EXPECT_FALSE(shot);
        // One strike for the direct hit and one for a jump: 2 with the neighbour at 119 px, 1 with
        // it at 121 px.
        EXPECT_EQ(asked.count("spawn_one_shot_effect", "lightning_strike"), 1u + c.next_hits);
        // Both enemies must be gone before the next pass puts new ones in their place;
        // queue_free() only marks them, and the step after it removes them.
        first->queue_free();
        next->queue_free();
        step();
    }
}

TEST_F(LightningBoltTest, ABoltHurtsAtMostThreeEnemiesAndDrawsAZapForEachJump) {
    qvtest::MagicDummy* a = add_target({40, 0});
    qvtest::MagicDummy* b = add_target({40, 50}, "B");
    qvtest::MagicDummy* c = add_target({40, 100}, "C");
    // D stands 50 px from C, the same gap as the earlier jumps, so only the jump limit can spare
    // it.
    qvtest::MagicDummy* d = add_target({40, 150}, "D");
    LightningBolt* shot = bolt({0, 0}, {1, 0});
    Ref<Node> alive(shot);
    // Stops on the tick of the first hit, while the bolt is still alive and its state just after
    // the first jump can be read.
    for (int i = 0; i < 20 && a->hits.empty(); ++i) step();
    ASSERT_EQ(a->hits.size(), 1u);
    // A bolt has two jumps; one went to the flight towards B, so one is left.
    EXPECT_EQ(shot->chains_left(), 1);
    // B lies straight below A, so the bolt goes on from (40, 0) along +y and stands at (40, 8).
    EXPECT_NEAR(shot->get_global_position().y, 8.0f, 1e-3) << "8 px on from the enemy hit";
    EXPECT_EQ(all<Line2D>().size(), 1u) << "the zap";
    step(40);
    EXPECT_EQ(b->hits.size(), 1u);
    EXPECT_EQ(c->hits.size(), 1u);
    EXPECT_TRUE(d->hits.empty()) << "two jumps at most";
    EXPECT_FALSE(alive);
    EXPECT_TRUE(all<Line2D>().empty()) << "zaps fade in 0.08 s";
    // Three enemies hurt with one unit each, at 10 damage a unit.
    EXPECT_EQ(sd().run_damage, 30);
}

TEST_F(LightningBoltTest, ATimeoutBetweenTwoJumpsEndsTheBoltInTheAir) {
    qvtest::MagicDummy* a = add_target({40, 0});
    qvtest::MagicDummy* far = add_target({40, 115}, "Far");
    // At 100 px/s the first 40 px take at most 0.4 s. From 8 px past that enemy, the other one is
    // 107 px on, more than the rest of the 0.8 s allows.
    Ref<Node> shot(bolt({0, 0}, {1, 0}, 100.0f));
    step(30);
    EXPECT_EQ(a->hits.size(), 1u);
    step(40);
    EXPECT_FALSE(shot) << "0.8 s from the start of its flight, not renewed";
    EXPECT_TRUE(far->hits.empty());
}

TEST_F(LightningBoltTest, AHitThatTakesNothingNeitherJumpsNorEndsTheBolt) {
    qvtest::MagicDummy* immune = add_target({40, 0});
    immune->immune = true;
    // It stands in line behind the immune enemy, so a hit on it proves that the bolt kept its
    // course.
    qvtest::MagicDummy* beyond = add_target({90, 0}, "Beyond");
    // Within reach of the immune enemy, out of reach of the one behind it.
    qvtest::MagicDummy* aside = add_target({0, 100}, "Aside");
    Ref<Node> shot(bolt({0, 0}, {1, 0}));
    step(30);
    EXPECT_EQ(immune->hits.size(), 1u);
    EXPECT_TRUE(aside->hits.empty());
    EXPECT_EQ(beyond->hits.size(), 1u) << "it flew on through";
}

TEST_F(LightningBoltTest, ThePlayerAndTheShooterArePassedAndPropsAndWallsEndItUnharmed) {
    game::Player* player = add_player({30, 0});
    qvtest::MagicDummy* shooter = add_target({50, 0}, "Shooter");
    auto* crate = scene()->add_child_new<qvtest::Crate>();
    crate->position = {90, 0};
    Ref<Node> shot(bolt({0, 0}, {1, 0}, 330.0f, 1, shooter));
    // 30 ticks are 0.5 s, or 165 px at 330 px/s: far enough for the crate at 90 px, yet short of
    // the 0.8 s lifetime, so it is the crate that ends the bolt. Player and shooter stand before
    // it and must have been passed.
    step(30);
    EXPECT_EQ(player->get_hp(), player->max_hp);
    EXPECT_TRUE(shooter->hits.empty());
    EXPECT_EQ(crate->hits, 0);
    EXPECT_FALSE(shot);

    auto* wall = scene()->add_child_new<StaticBody2D>("Wall");
    wall->add_shape(Shape2D::rectangle({4, 40}));
    wall->position = {0, 60};
    Ref<Node> stopped(bolt({0, 0}, {0, 1}));
    // Again 0.5 s, so a bolt that is gone was stopped by the wall and not by its timeout.
    step(30);
    EXPECT_FALSE(stopped);
}

TEST_F(LightningBoltTest, LaunchTakesSpeedDamageAndShooterAsGiven) {
    qvtest::MagicDummy* shooter = add_target({0, 100}, "Shooter");
    // A zero direction is allowed and falls back to +x, hence the velocity of (495, 0) below.
    LightningBolt* shot = bolt({0, 0}, {0, 0}, 495.0f, 2, shooter);
    EXPECT_EQ(shot->velocity(), (Vec2{495, 0}));
    EXPECT_EQ(shot->damage, 2);
    EXPECT_EQ(shot->shooter(), shooter);
    EXPECT_EQ(shot->get_collision_mask(), LightningBolt::HIT_MASK);
    // A second launch on the same bolt overwrites what the first one set; a shooter left over from
    // it would go on being spared.
    shot->launch({0, 0}, {0, 1}, 330.0f, 1);
    EXPECT_EQ(shot->shooter(), nullptr) << "an absent shooter replaces it too";
}

}  // namespace
