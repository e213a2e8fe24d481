#include <gtest/gtest.h>

#include "PhysicsTestUtil.h"
#include "engine/physics/PhysicsWorld2D.h"

using namespace eng;
using namespace qvtest;

namespace {

// A character whose physics callback slides it, as the game's characters do.
struct Mover : CharacterBody2D {
    using CharacterBody2D::CharacterBody2D;
    void _physics_process(double) override { move_and_slide(); }
};

struct SlideCase {
    const char* name;
    Vec2 start;
    Vec2 velocity;
    int ticks;
    Vec2 expect;       // position afterwards
    Vec2 expect_vel;   // velocity afterwards
};

// A wall occupying x >= 100 and a second one at y >= 100 make a corner.
class SlideTest : public ::testing::TestWithParam<SlideCase> {};

TEST_P(SlideTest, SlidesAlongWallsAndStopsInCorners) {
    const SlideCase& c = GetParam();
    SceneTree tree;
    Node* root = tree.root();
    add_with_shape<StaticBody2D>(root, "WallRight", {150, 0}, Shape2D::rectangle({100, 400}));
    add_with_shape<StaticBody2D>(root, "WallBottom", {0, 150}, Shape2D::rectangle({400, 100}));
    auto* body = add_with_shape<Mover>(root, "Body", c.start, Shape2D::circle(5));
    body->velocity = c.velocity;
    tick(tree, c.ticks);
    EXPECT_NEAR(body->position.x, c.expect.x, 0.2f) << c.name;
    EXPECT_NEAR(body->position.y, c.expect.y, 0.2f) << c.name;
    EXPECT_NEAR(body->velocity.x, c.expect_vel.x, 1e-3f) << c.name;
    EXPECT_NEAR(body->velocity.y, c.expect_vel.y, 1e-3f) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SlideTest,
    ::testing::Values(
        // 60 px/s for 30 ticks is 30 px of free motion.
        SlideCase{"free", {0, 0}, {60, 0}, 30, {30, 0}, {60, 0}},
        // Head-on: stops with its edge at the wall (x = 100 - radius), velocity into it removed.
        SlideCase{"head_on", {80, 0}, {120, 0}, 30, {95, 0}, {0, 0}},
        // Diagonal into the right wall: keeps the downward part and slides along.
        SlideCase{"slide_down_wall", {90, 0}, {60, 60}, 30, {95, 30}, {0, 60}},
        // Into the corner: both parts removed, resting against both walls.
        SlideCase{"corner", {80, 80}, {120, 120}, 60, {95, 95}, {0, 0}},
        // Very fast (1800 px/s, 30 px per tick) against the wall: no passing through.
        SlideCase{"fast_no_tunnel", {0, 0}, {1800, 0}, 10, {95, 0}, {0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CharacterBody2D, SlidesPastSeamsOfATileWall) {
    SceneTree tree;
    auto* map = tree.root()->add_child_new<TileMap>("TileMap");
    map->set_tile_set(make_room_tile_set());
    for (int x = 0; x < 20; ++x) map->set_cell(0, {x, 5}, kWall);  // wall row: y in [80, 96)
    // A box body pressed against the wall while moving along it must not catch on cell seams.
    auto* body = add_with_shape<Mover>(tree.root(), "Body", {20, 70}, Shape2D::rectangle({12, 12}));
    body->velocity = {120, 90};
    tick(tree, 60);
    EXPECT_NEAR(body->position.y, 74.0f, 0.2f);
    EXPECT_GT(body->position.x, 130.0f);
}

struct TileCase {
    const char* name;
    int source;
    bool stops;
};

class TileWallTest : public ::testing::TestWithParam<TileCase> {};

TEST_P(TileWallTest, WallTilesStopBodiesFloorTilesDoNot) {
    SceneTree tree;
    auto* map = tree.root()->add_child_new<TileMap>("TileMap");
    map->set_tile_set(make_room_tile_set());
    for (int y = -2; y <= 2; ++y) map->set_cell(0, {4, y}, GetParam().source);  // cells x in [64, 80)
    auto* body = add_with_shape<Mover>(tree.root(), "Body", {40, 8}, Shape2D::circle(6));
    body->velocity = {240, 0};
    tick(tree, 30);
    if (GetParam().stops) {
        EXPECT_NEAR(body->position.x, 58.0f, 0.2f);
        EXPECT_EQ(body->velocity, Vec2(0, 0));
        body->velocity = {240, 0};  // pressed against it again: the contact is reported
        tick(tree);
        EXPECT_NEAR(body->position.x, 58.0f, 0.2f);
        EXPECT_TRUE(body->is_on_wall());
        ASSERT_GT(body->get_slide_collision_count(), 0);
        EXPECT_EQ(body->get_slide_collision(0).get_collider(), map);
    } else {
        EXPECT_NEAR(body->position.x, 160.0f, 0.2f);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, TileWallTest,
                         ::testing::Values(TileCase{"wall", kWall, true}, TileCase{"floor", kFloor, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct MaskCase {
    const char* name;
    uint32_t wall_layer;
    uint32_t body_mask;
    bool stops;
};

class MaskTest : public ::testing::TestWithParam<MaskCase> {};

TEST_P(MaskTest, BodiesMeetOnlyWhatTheirMaskSelects) {
    SceneTree tree;
    auto* wall = add_with_shape<StaticBody2D>(tree.root(), "Wall", {50, 0}, Shape2D::rectangle({10, 100}));
    wall->set_collision_layer(GetParam().wall_layer);
    auto* body = add_with_shape<Mover>(tree.root(), "Body", {0, 0}, Shape2D::circle(4));
    body->set_collision_mask(GetParam().body_mask);
    body->velocity = {600, 0};
    tick(tree, 10);
    if (GetParam().stops)
        EXPECT_NEAR(body->position.x, 41.0f, 0.2f);
    else
        EXPECT_NEAR(body->position.x, 100.0f, 0.2f);
}

INSTANTIATE_TEST_SUITE_P(Cases, MaskTest,
                         ::testing::Values(MaskCase{"world_wall_world_mask", 1, 1, true},
                                           MaskCase{"vault_wall_world_mask", 5, 1, true},
                                           MaskCase{"enemy_layer_world_mask", 4, 1, false},
                                           MaskCase{"world_wall_no_mask", 1, 0, false},
                                           MaskCase{"player_layer_mask_3", 2, 3, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CharacterBody2D, DisabledShapeAndDisabledSubtreeAreNotMet) {
    SceneTree tree;
    auto* wall = add_with_shape<StaticBody2D>(tree.root(), "Wall", {50, 0}, Shape2D::rectangle({10, 100}));
    auto* body = add_with_shape<Mover>(tree.root(), "Body", {0, 0}, Shape2D::circle(4));
    wall->get_shapes()[0]->set_disabled(true);
    body->velocity = {600, 0};
    tick(tree, 10);
    EXPECT_NEAR(body->position.x, 100.0f, 0.2f);

    wall->get_shapes()[0]->set_disabled(false);
    wall->set_process_mode(ProcessMode::Disabled);
    body->position = {0, 0};
    body->velocity = {600, 0};
    tick(tree, 10);
    EXPECT_NEAR(body->position.x, 100.0f, 0.2f);
}

TEST(CharacterBody2D, PushedOutOfAWallPlacedOnIt) {
    SceneTree tree;
    auto* body = add_with_shape<Mover>(tree.root(), "Body", {0, 0}, Shape2D::circle(6));
    // The wall's left face is at x = -2: the body overlaps it by 4 px.
    add_with_shape<StaticBody2D>(tree.root(), "Wall", {48, 0}, Shape2D::rectangle({100, 100}));
    tick(tree);
    EXPECT_NEAR(body->position.x, -8.0f, 0.2f);
    EXPECT_NEAR(body->position.y, 0.0f, 1e-3f);
}

TEST(CharacterBody2D, CapsuleAndPolygonShapesCollide) {
    SceneTree tree;
    add_with_shape<StaticBody2D>(tree.root(), "Ramp", {0, 0},
                                 Shape2D::convex({{40, -50}, {90, -50}, {90, 50}, {40, 50}}));
    auto* body = add_with_shape<Mover>(tree.root(), "Body", {0, 0}, Shape2D::capsule(4, 20));
    body->velocity = {600, 0};
    tick(tree, 10);
    EXPECT_NEAR(body->position.x, 36.0f, 0.2f);
}

TEST(CharacterBody2D, MovesPlainlyOutsideATree) {
    CharacterBody2D body;
    body.velocity = {60, 0};
    EXPECT_FALSE(body.move_and_slide(0.5));
    EXPECT_NEAR(body.position.x, 30.0f, 1e-4f);
}

TEST(CharacterBody2D, WalksOutOfBodiesOnItsPassOutLayersOnly) {
    // The same body placed inside a layer-4 block and inside a layer-1 block: it walks out of the
    // first unhindered and unpushed; the second still pushes it out.
    struct Case {
        uint32_t block_layer;
        bool passed;
    };
    for (Case c : {Case{4, true}, Case{1, false}}) {
        SceneTree tree;
        auto* body = add_with_shape<Mover>(tree.root(), "Body", {0, 0}, Shape2D::circle(6));
        body->set_collision_mask(1 | 4);
        body->pass_out_layers = 4;
        auto* block = add_with_shape<StaticBody2D>(tree.root(), "Block", {2, 0}, Shape2D::rectangle({20, 20}));
        block->set_collision_layer(c.block_layer);
        tick(tree);
        EXPECT_EQ(body->position == Vec2(), c.passed) << "layer " << c.block_layer;
        if (!c.passed) continue;
        body->velocity = {0, 120};
        tick(tree, 20);
        EXPECT_GT(body->position.y, 16.0f);
        body->velocity = {0, -120};
        tick(tree, 20);
        EXPECT_NEAR(body->position.y, 16.0f, 0.2f) << "once out, the block stops it";
    }
}

}  // namespace

