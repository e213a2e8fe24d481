// The player's body among props and enemies: both stop it, enemies pass through it, and it is
// never trapped inside one.
#include <gtest/gtest.h>

#include <cmath>

#include "../CombatTestSupport.h"
#include "engine/io/Resources.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/Shape2D.h"
#include "engine/physics/StaticBody2D.h"
#include "scenes/characters/Player/Player.h"
#include "scenes/rooms/variety/BreakableProp.h"
#include "src/GameApp.h"

using namespace eng;
using game::Player;

namespace {

class PlayerBody : public qvtest::CombatTest {
protected:
    void SetUp() override {
        CombatTest::SetUp();
        saved_roots_ = resource_roots();
        set_resource_roots(game::default_resource_roots());
        PhysicsWorld2D::of(tree.get());
    }
    void TearDown() override {
        CombatTest::TearDown();
        set_resource_roots(saved_roots_);
    }
    // A body standing on layer 4 (an enemy at rest), mask 1 like the enemies.
    CharacterBody2D* stander(Vec2 at, float radius = 6.0f) {
        auto* b = scene()->add_child_new<CharacterBody2D>("Enemy");
        b->set_collision_layer(4);
        b->set_collision_mask(1);
        b->add_shape(Shape2D::circle(radius));
        b->position = at;
        return b;
    }
    // Holds a direction key for `ticks` physics ticks (with their frames).
    void walk(Key k, int ticks) {
        key(k, true);
        step(ticks);
        key(k, false);
        step(10);
    }
    std::vector<std::string> saved_roots_;
};

TEST_F(PlayerBody, PropsAndEnemiesStopThePlayerWhileEnemiesPassThroughIt) {
    Player* p = add_player({0, 0});
    EXPECT_EQ(p->get_collision_mask(), 5u);
    auto* crate = scene()->add_child_new<game::BreakableProp>();
    crate->position = {40, 4};
    crate->setup("crate");
    walk(Key::D, 90);
    EXPECT_LT(p->position.x, 40 - 7 - 4 + 1.0f) << "stopped at the crate";
    EXPECT_GT(p->position.x, 20.0f);

    CharacterBody2D* enemy = stander({p->position.x - 30, p->position.y + 4});
    enemy->velocity = {120, 0};
    for (int i = 0; i < 30; ++i) {
        enemy->move_and_slide();
        step();
    }
    EXPECT_GT(enemy->position.x, p->position.x + 10) << "the enemy walked through the player";
}

TEST_F(PlayerBody, ThePlayerWalksOutOfARingOfEightStandingBodies) {
    for (bool rule : {true, false}) {
        SCOPED_TRACE(rule ? "with the walk-out rule" : "without it");
        Player* p = add_player({200, 0});
        if (!rule) p->pass_out_layers = 0;
        // Eight bodies 8 px around the player's circle, each overlapping it and its neighbours:
        // a closed wall with the player caught inside it.
        for (int k = 0; k < 8; ++k) {
            double a = k * 3.14159265 / 4.0;
            stander({200 + float(std::cos(a)) * 8.0f, 4 + float(std::sin(a)) * 8.0f});
        }
        step();
        const Vec2 start = p->position;
        walk(Key::D, 60);
        if (rule) {
            EXPECT_GT(p->position.x - start.x, 30.0f);
        } else {
            EXPECT_LT(p->position.distance_to(start), 12.0f) << "the ring would hold it";
        }
        for (auto& c : scene()->children()) c->queue_free();
        step();
    }
}

TEST_F(PlayerBody, APropPlacedOnThePlayerLetsItOutAndThenStopsIt) {
    Player* p = add_player({0, 0});
    auto* crate = scene()->add_child_new<game::BreakableProp>();
    crate->position = {0, 4};
    crate->setup("crate");
    // The body's circle (radius 4, 4 px below the player's origin) clears the crate's top edge
    // (y -2.5) with the player's y at -10.5.
    const float clear_y = 4 - 6.5f - 8;
    walk(Key::W, 40);
    const float out = p->position.y;
    EXPECT_LT(out, clear_y) << "out above the crate";
    walk(Key::S, 40);
    EXPECT_GT(p->position.y, out);
    EXPECT_LT(p->position.y, clear_y + 0.2f) << "and the crate stops it coming back";
}

}  // namespace
