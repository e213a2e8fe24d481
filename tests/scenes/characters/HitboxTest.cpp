/*
 * Checks how a hitbox deals damage over time, by running physics ticks and frames together and
 * counting the hits that a test body records. A body is hit on entry and again each second while
 * it overlaps; leaving the box or being freed ends that. A body that cannot take damage makes the
 * hitbox itself go away, and a hitbox added without a shape is reported in the log.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/SceneTree.h"
#include "engine/physics/CharacterBody2D.h"
#include "engine/physics/Shape2D.h"
#include "engine/physics/StaticBody2D.h"
#include "scenes/characters/DamageReceiver.h"
#include "scenes/characters/Hitbox.h"

using namespace eng;

namespace {

// Both bases matter: the hitbox finds it as a physics body and hits it through DamageReceiver.
struct Target : CharacterBody2D, game::DamageReceiver {
    Target() : CharacterBody2D("Target") { add_shape(Shape2D::circle(4)); }
    void take_damage(int units, Vec2 dir, int force) override { hits.push_back({units, dir, force}); }
    struct Hit {
        int units;
        Vec2 dir;
        int force;
    };
    std::vector<Hit> hits;
};

struct HitboxTest : ::testing::Test {
    SceneTree tree;
    game::Hitbox* box = nullptr;
    void SetUp() override {
        auto made = std::make_unique<game::Hitbox>();
        // The shape goes on before the node enters the tree, because a hitbox added without one is
        // reported.
        made->add_shape(Shape2D::rectangle({20, 20}));
        box = static_cast<game::Hitbox*>(tree.root()->add_child(std::move(made)));
        box->damage = 3;
        box->knockback_direction = {0, 1};
    }
    // Physics ticks and frames at 60 per second for `seconds`.
    void run(double seconds) {
        // Adding 0.5 rounds to the nearest step instead of cutting down: 1.1 s becomes 66.5 and
        // runs 66 steps.
        for (int i = 0; i < int(seconds * 60.0 + 0.5); ++i) {
            tree.physics_step(SceneTree::kPhysicsTickSeconds);
            tree.frame_step(SceneTree::kPhysicsTickSeconds);
        }
    }
};

TEST_F(HitboxTest, HitsOnEntryAndEverySecondWhileTheBodyStays) {
    auto* t = tree.root()->add_child_new<Target>();
    run(2.5);
    ASSERT_EQ(t->hits.size(), 3u);  // at 0, 1 and 2 s
    EXPECT_EQ(t->hits[0].units, 3);
    EXPECT_EQ(t->hits[0].dir, (Vec2{0, 1}));
    EXPECT_EQ(t->hits[0].force, 300);
}

TEST_F(HitboxTest, LeavingStopsTheRepeats) {
    auto* t = tree.root()->add_child_new<Target>();
    run(0.5);
    t->position = {100, 0};
    run(3.0);
    EXPECT_EQ(t->hits.size(), 1u);
    EXPECT_FALSE(box->is_body_inside());
    t->position = {0, 0};  // back in: hit at once, then every second again
    run(1.1);
    // One hit from the first stay, one on coming back and one a second later.
    EXPECT_EQ(t->hits.size(), 3u);
}

TEST_F(HitboxTest, AFreedBodyIsNoLongerHit) {
    auto* t = tree.root()->add_child_new<Target>();
    auto* other = tree.root()->add_child_new<Target>();
    other->position = {3, 0};
    run(0.2);
    // The Ref turns false once its node is gone, so the check below never touches the freed body
    // through t.
    Ref<Node> gone(t);
    t->queue_free();
    run(1.5);
    EXPECT_FALSE(gone);
    // In 1.7 s overall the second body is hit at about 0 and 1 s, so losing its neighbour did not
    // stop its repeats.
    EXPECT_EQ(other->hits.size(), 2u);
}

TEST_F(HitboxTest, ABodyThatCannotTakeDamageRemovesTheHitbox) {
    Ref<Node> ref(box);
    auto* wall = tree.root()->add_child_new<StaticBody2D>("Wall");
    wall->add_shape(Shape2D::rectangle({8, 8}));
    run(0.1);
    EXPECT_FALSE(ref);
}

TEST(Hitbox, AMissingShapeIsReported) {
    set_log_echo(false);
    log_clear();
    SceneTree tree;
    tree.root()->add_child_new<game::Hitbox>("Bare");
    EXPECT_TRUE(log_contains("[Hitbox] Bare has no collision shape"));
    set_log_echo(true);
}

}  // namespace
