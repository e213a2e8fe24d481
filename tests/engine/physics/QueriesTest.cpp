#include <gtest/gtest.h>

#include <functional>
#include <tuple>

#include "PhysicsTestUtil.h"
#include "engine/physics/PhysicsWorld2D.h"

using namespace eng;
using namespace qvtest;

namespace {

struct World {
    SceneTree tree;
    StaticBody2D* wall;
    CharacterBody2D* enemy;
    CharacterBody2D* player;
    Area2D* zone;
    TileMap* map;
    World() {
        Node* r = tree.root();
        wall = add_with_shape<StaticBody2D>(r, "Wall", {100, 0}, Shape2D::rectangle({20, 200}));  // x in [90, 110)
        enemy = add_with_shape<CharacterBody2D>(r, "Enemy", {50, 0}, Shape2D::circle(5));
        enemy->set_collision_layer(4);
        player = add_with_shape<CharacterBody2D>(r, "Player", {0, 0}, Shape2D::circle(5));
        player->set_collision_layer(2);
        zone = add_with_shape<Area2D>(r, "Zone", {30, 0}, Shape2D::rectangle({4, 40}));
        zone->set_collision_layer(32);
        map = r->add_child_new<TileMap>("TileMap");
        map->set_tile_set(make_room_tile_set());
        map->position = {0, 160};
        map->set_cell(0, {0, 0}, kWall);  // world x in [0, 16), y in [160, 176)
    }
    PhysicsWorld2D* world() { return PhysicsWorld2D::of(&tree); }
};

struct RayCase {
    const char* name;
    Vec2 from, to;
    uint32_t mask;
    bool areas;
    bool exclude_enemy;
    bool from_inside;
    const char* expect;  // collider name, "" for no hit
    Vec2 point;
    Vec2 normal;
};

class RayTest : public ::testing::TestWithParam<RayCase> {};

TEST_P(RayTest, RayQueries) {
    const RayCase& c = GetParam();
    World w;
    RayQuery q;
    q.from = c.from;
    q.to = c.to;
    q.collision_mask = c.mask;
    q.collide_with_areas = c.areas;
    q.hit_from_inside = c.from_inside;
    if (c.exclude_enemy) q.exclude.push_back(w.enemy->get_instance_id());
    auto hit = w.world()->intersect_ray(q);
    if (std::string(c.expect).empty()) {
        EXPECT_FALSE(hit.has_value()) << (hit ? hit->collider->get_name() : "");
        return;
    }
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider->get_name(), c.expect);
    EXPECT_EQ(hit->collider_id, hit->collider->get_instance_id());
    EXPECT_NEAR(hit->position.x, c.point.x, 1e-3f);
    EXPECT_NEAR(hit->position.y, c.point.y, 1e-3f);
    EXPECT_NEAR(hit->normal.x, c.normal.x, 1e-3f);
    EXPECT_NEAR(hit->normal.y, c.normal.y, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RayTest,
    ::testing::Values(
        RayCase{"first_body", {-20, 0}, {200, 0}, kAllLayers, false, false, false, "Player", {-5, 0}, {-1, 0}},
        RayCase{"world_only", {-20, 0}, {200, 0}, 1, false, false, false, "Wall", {90, 0}, {-1, 0}},
        RayCase{"enemy_mask", {10, 0}, {200, 0}, 5, false, false, false, "Enemy", {45, 0}, {-1, 0}},
        RayCase{"excluded_enemy", {10, 0}, {200, 0}, 5, false, true, false, "Wall", {90, 0}, {-1, 0}},
        RayCase{"areas_on", {10, 0}, {200, 0}, kAllLayers, true, false, false, "Zone", {28, 0}, {-1, 0}},
        RayCase{"too_short", {10, 0}, {40, 0}, 5, false, false, false, "", {}, {}},
        // Starting inside the enemy: ignored without the option, hit at the start with it.
        RayCase{"inside_ignored", {50, 0}, {200, 0}, 5, false, false, false, "Wall", {90, 0}, {-1, 0}},
        RayCase{"inside_hit", {50, 0}, {200, 0}, 5, false, false, true, "Enemy", {50, 0}, {0, 0}},
        RayCase{"tile_wall", {8, 120}, {8, 200}, 1, false, false, false, "TileMap", {8, 160}, {0, -1}},
        RayCase{"inside_tile", {8, 170}, {8, 300}, 1, false, false, true, "TileMap", {8, 170}, {0, 0}},
        RayCase{"upward", {100, 300}, {100, 0}, 1, false, false, false, "Wall", {100, 100}, {0, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PhysicsQueries, PointAndShapeOverlaps) {
    World w;
    OverlapQuery q;
    auto names = [](const std::vector<OverlapHit>& hits) {
        std::vector<std::string> out;
        for (auto& h : hits) out.push_back(h.collider->get_name());
        return out;
    };
    EXPECT_EQ(names(w.world()->intersect_point({100, 50}, q)), std::vector<std::string>{"Wall"});
    EXPECT_EQ(names(w.world()->intersect_point({8, 168}, q)), std::vector<std::string>{"TileMap"});
    EXPECT_TRUE(w.world()->intersect_point({30, 0}, q).empty());
    q.collide_with_areas = true;
    EXPECT_EQ(names(w.world()->intersect_point({30, 0}, q)), std::vector<std::string>{"Zone"});
    // A circle of radius 60 around (20, 0) reaches the enemy, the player, the zone and the wall.
    auto hits = w.world()->intersect_shape(Shape2D::circle(75), Transform2D::from_parts({20, 0}, 0, {1, 1}), q);
    EXPECT_EQ(names(hits), (std::vector<std::string>{"Wall", "Enemy", "Player", "Zone"}));
    q.collision_mask = 4;
    q.collide_with_areas = false;
    hits = w.world()->intersect_shape(Shape2D::circle(75), Transform2D::from_parts({20, 0}, 0, {1, 1}), q);
    EXPECT_EQ(names(hits), std::vector<std::string>{"Enemy"});
}

TEST(PhysicsQueries, MovedObjectSeenAfterUpdateOrNextTick) {
    World w;
    RayQuery q{{-20, 40}, {200, 40}, 4};
    EXPECT_FALSE(w.world()->intersect_ray(q));
    w.enemy->position = {60, 40};
    w.enemy->force_update_transform();
    auto hit = w.world()->intersect_ray(q);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->position.x, 55.0f, 1e-3f);
    w.enemy->position = {70, 40};
    tick(w.tree);
    hit = w.world()->intersect_ray(q);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->position.x, 65.0f, 1e-3f);
}

}  // namespace

namespace {

TEST(PhysicsQueries, WallCellSetDuringATickBlocksAtOnce) {
    World w;
    tick(w.tree);
    RayQuery q{{100, 360}, {300, 360}, 1};
    EXPECT_FALSE(w.world()->intersect_ray(q));
    // Far outside the cells the map used so far, as when an entrance is walled.
    w.map->set_cell(0, {10, 12}, kWall);  // world x in [160, 176), y in [352, 368)
    auto hit = w.world()->intersect_ray(q);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, w.map);
    EXPECT_NEAR(hit->position.x, 160.0f, 1e-3f);
    w.map->erase_cell(0, {10, 12});
    EXPECT_FALSE(w.world()->intersect_ray(q));
}

TEST(PhysicsQueries, MovedTileMapSeenAfterSync) {
    World w;
    w.map->position = {200, 160};  // the wall cell now covers x in [200, 216)
    w.world()->sync();
    auto hit = w.world()->intersect_ray({{150, 168}, {300, 168}, 1});
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->position.x, 200.0f, 1e-3f);
}

}  // namespace

namespace {

// Whatever changes between ticks, the next tick's queries see it: the world's short ways for
// objects that did not change, or only moved, must never keep an old picture.
struct SyncCase {
    const char* name;
    // Each step changes something, then one tick runs.
    std::vector<std::function<void(Node2D* holder, StaticBody2D* target, CollisionShape2D* shape)>> steps;
    bool hit;
    float x;  // where the ray meets the target's left side
};

// Deep: the holder stands at the origin of one more 2D ancestor, which the steps change in its
// place, so the target's transform is made of four parts (the most the world watches the short way).
class SyncTest : public ::testing::TestWithParam<std::tuple<SyncCase, bool>> {};

TEST_P(SyncTest, NextTickSeesTheChange) {
    const auto& [c, deep] = GetParam();
    SceneTree tree;
    Node2D* outer = deep ? tree.root()->add_child_new<Node2D>("Outer") : nullptr;
    auto* holder = (deep ? static_cast<Node*>(outer) : tree.root())->add_child_new<Node2D>("Holder");
    Node2D* changed = deep ? outer : holder;
    auto* target = add_with_shape<StaticBody2D>(holder, "Target", {50, 0}, Shape2D::rectangle({10, 10}));
    CollisionShape2D* shape = target->get_shapes().front();
    RayQuery q{{-100, 0}, {300, 0}, 1};
    tick(tree);
    ASSERT_TRUE(PhysicsWorld2D::of(&tree)->intersect_ray(q));
    for (auto& step : c.steps) {
        step(changed, target, shape);
        tick(tree);
        PhysicsWorld2D::of(&tree)->intersect_ray(q);  // each tick's picture is used once
    }
    auto hit = PhysicsWorld2D::of(&tree)->intersect_ray(q);
    ASSERT_EQ(bool(hit), c.hit);
    if (hit) {
        EXPECT_NEAR(hit->position.x, c.x, 1e-3f);
    }
}

using Step = std::function<void(Node2D*, StaticBody2D*, CollisionShape2D*)>;
const Step kMoveAway = [](Node2D*, StaticBody2D* t, CollisionShape2D*) { t->position = {150, 0}; };
const Step kMoveBack = [](Node2D*, StaticBody2D* t, CollisionShape2D*) { t->position = {50, 0}; };

INSTANTIATE_TEST_SUITE_P(
    Cases, SyncTest,
    ::testing::Combine(::testing::Values(
        SyncCase{"moved", {kMoveAway}, true, 145},
        SyncCase{"moved_and_back", {kMoveAway, kMoveBack}, true, 45},
        SyncCase{"moved_away_back_and_away", {kMoveAway, kMoveBack, kMoveAway}, true, 145},
        // A process mode changed anywhere sends every object the long way once.
        SyncCase{"moved_back_as_a_mode_changes",
                 {kMoveAway,
                  [](Node2D* h, StaticBody2D* t, CollisionShape2D*) {
                      t->position = {50, 0};
                      h->set_process_mode(ProcessMode::Pausable);
                  }},
                 true,
                 45},
        SyncCase{"parent_moved", {[](Node2D* h, StaticBody2D*, CollisionShape2D*) { h->position = {20, 0}; }}, true,
                 65},
        SyncCase{"shape_moved",
                 {kMoveAway, [](Node2D*, StaticBody2D*, CollisionShape2D* s) { s->position = {-40, 0}; }},
                 true,
                 105},
        SyncCase{"shape_scaled", {[](Node2D*, StaticBody2D*, CollisionShape2D* s) { s->scale = {3, 1}; }}, true, 35},
        SyncCase{"parent_turned_half_round",
                 {[](Node2D* h, StaticBody2D*, CollisionShape2D*) { h->rotation = 3.14159265f; }},
                 true,
                 -55},
        SyncCase{"ancestor_disabled",
                 {[](Node2D* h, StaticBody2D*, CollisionShape2D*) { h->set_process_mode(ProcessMode::Disabled); }},
                 false,
                 0},
        SyncCase{"ancestor_disabled_then_moved_and_enabled",
                 {[](Node2D* h, StaticBody2D*, CollisionShape2D*) { h->set_process_mode(ProcessMode::Disabled); },
                  kMoveAway,
                  [](Node2D* h, StaticBody2D*, CollisionShape2D*) { h->set_process_mode(ProcessMode::Inherit); }},
                 true,
                 145},
        SyncCase{"shape_disabled", {[](Node2D*, StaticBody2D*, CollisionShape2D* s) { s->set_disabled(true); }}, false,
                 0},
        SyncCase{"layer_changed",
                 {kMoveAway, [](Node2D*, StaticBody2D* t, CollisionShape2D*) { t->set_collision_layer(4); }},
                 false,
                 0},
        // A moved object's shapes are built again from what the world kept of them: every change
        // of a shape or a layer before a move must reach the moved picture.
        SyncCase{"shape_resized_then_moved",
                 {[](Node2D*, StaticBody2D*, CollisionShape2D* s) { s->set_shape(Shape2D::rectangle({30, 10})); },
                  kMoveAway},
                 true,
                 135},
        SyncCase{"shape_made_a_polygon_then_moved",
                 {[](Node2D*, StaticBody2D*, CollisionShape2D* s) {
                      s->set_shape(Shape2D::convex({{-20, -5}, {5, -5}, {5, 5}, {-20, 5}}));
                  },
                  kMoveAway},
                 true,
                 130},
        SyncCase{"shape_disabled_then_moved",
                 {[](Node2D*, StaticBody2D*, CollisionShape2D* s) { s->set_disabled(true); }, kMoveAway},
                 false,
                 0},
        SyncCase{"shape_switched_off_and_on_while_moving",
                 {[](Node2D*, StaticBody2D*, CollisionShape2D* s) { s->set_disabled(true); }, kMoveAway,
                  [](Node2D*, StaticBody2D*, CollisionShape2D* s) { s->set_disabled(false); }, kMoveBack},
                 true,
                 45},
        SyncCase{"layer_changed_then_moved",
                 {[](Node2D*, StaticBody2D* t, CollisionShape2D*) { t->set_collision_layer(4); }, kMoveAway},
                 false,
                 0}), ::testing::Bool()),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) ? "_deep" : "");
    });

// Within a tick, once the world has been read: a change of layers, flags or shapes reaches the
// very next query, however many come in a row, and one made to an object that leaves before the
// world is read again leaves nothing behind for whatever takes its place.
TEST(PhysicsQueries, AChangeWithinATickReachesTheNextQuery) {
    World w;
    tick(w.tree);
    RayQuery bodies{{-100, 0}, {300, 0}, 4};
    ASSERT_EQ(w.world()->intersect_ray(bodies)->collider, w.enemy);
    w.enemy->set_collision_layer(8);
    EXPECT_FALSE(w.world()->intersect_ray(bodies));
    w.enemy->set_collision_layer(4);
    w.enemy->get_shapes().front()->set_disabled(true);
    w.enemy->get_shapes().front()->set_disabled(false);
    w.enemy->get_shapes().front()->set_shape(Shape2D::circle(10));
    EXPECT_NEAR(w.world()->intersect_ray(bodies)->position.x, 40.0f, 1e-3f);

    OverlapQuery zones;
    zones.collision_mask = 32;
    zones.collide_with_areas = true;
    zones.collide_with_bodies = false;
    ASSERT_EQ(w.world()->intersect_point({30, 0}, zones).size(), 1u);
    w.zone->set_collision_layer(0);
    EXPECT_TRUE(w.world()->intersect_point({30, 0}, zones).empty());
    w.zone->set_collision_layer(32);
    w.zone->add_shape(Shape2D::rectangle({4, 40}), {40, 0});
    EXPECT_EQ(w.world()->intersect_point({70, 0}, zones).size(), 1u);

    w.wall->set_collision_layer(0);
    w.wall->set_collision_mask(0);
    w.wall->get_parent()->remove_child(w.wall);  // leaves with its changes untaken
    auto* after =
        add_with_shape<StaticBody2D>(w.tree.root(), "After", {200, 0}, Shape2D::rectangle({20, 200}));
    const auto hit = w.world()->intersect_ray({{-100, 0}, {300, 0}, 1});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, after);
    EXPECT_NEAR(hit->position.x, 190.0f, 1e-3f);
}

}  // namespace

namespace {

// The world keeps the walls it read until the map reports a change; every kind of change reaches
// the next query.
struct WallChangeCase {
    const char* name;
    std::function<void(TileMap* map)> change;
    bool hit;
};

class WallChangeTest : public ::testing::TestWithParam<WallChangeCase> {};

TEST_P(WallChangeTest, NextQuerySeesTheChange) {
    SceneTree tree;
    auto* map = tree.root()->add_child_new<TileMap>("TileMap");
    map->set_tile_set(make_room_tile_set());
    map->add_layer("Upper");
    map->set_cell(0, {0, 0}, kFloor);
    map->set_cell(1, {4, 0}, kWall);  // world x in [64, 80), on the second layer
    tick(tree);
    PhysicsWorld2D* world = PhysicsWorld2D::of(&tree);
    RayQuery q{{8, 8}, {200, 8}, 1};
    ASSERT_TRUE(world->intersect_ray(q));  // the walls are read now
    GetParam().change(map);
    auto hit = world->intersect_ray(q);
    EXPECT_EQ(bool(hit), GetParam().hit);
    if (hit && GetParam().hit) {
        EXPECT_EQ(hit->cell, Vec2i(4, 0));
    }
}

std::shared_ptr<TileSet> wall_on_layer(uint32_t bits) {
    auto ts = make_room_tile_set();
    ts->physics_layers[0].collision_layer = bits;
    return ts;
}

INSTANTIATE_TEST_SUITE_P(
    PhysicsQueries, WallChangeTest,
    ::testing::Values(
        WallChangeCase{"LayerSwitchedOff", [](TileMap* m) { m->set_layer_enabled(1, false); }, false},
        WallChangeCase{"LayerSwitchedOffAndOn",
                       [](TileMap* m) {
                           m->set_layer_enabled(1, false);
                           m->set_layer_enabled(1, true);
                       },
                       true},
        WallChangeCase{"WallErased", [](TileMap* m) { m->erase_cell(1, {4, 0}); }, false},
        WallChangeCase{"WallBecameFloor", [](TileMap* m) { m->set_cell(1, {4, 0}, kFloor); }, false},
        WallChangeCase{"TileSetHandedOverOnAnotherLayer", [](TileMap* m) { m->set_tile_set(wall_on_layer(8)); },
                       false},
        WallChangeCase{"CollisionSwitchedOff", [](TileMap* m) { m->set_collision_enabled(false); }, false},
        WallChangeCase{"NothingChanged", [](TileMap*) {}, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// A crowd coming and going through one hash cell: bodies step in and out in turns, one leaves
// the tree and another comes, and every tick a query over the cell on each mask finds exactly
// those inside with a layer it selects, in the order they came into the world.
TEST(PhysicsQueries, CrowdedCellFindsExactlyWhoIsInside) {
    SceneTree tree;
    struct Member {
        StaticBody2D* body;
        uint32_t layer;
        int phase;
    };
    std::vector<Member> crowd;
    std::unique_ptr<Node> gone;
    auto add = [&](int i) {
        const uint32_t layer = i % 3 == 0 ? 2u : 4u;
        auto* b = add_with_shape<StaticBody2D>(tree.root(), ("Body" + std::to_string(i)).c_str(), {80, 80},
                                               Shape2D::circle(2));
        b->set_collision_layer(layer);
        crowd.push_back({b, layer, i});
    };
    for (int i = 0; i < 14; ++i) add(i);
    const Rect2 cell{{66, 66}, {28, 28}};  // inside the 32-pixel cell at (64, 64)
    const Shape2D probe = Shape2D::rectangle(cell.size);
    const Transform2D at = Transform2D::from_parts(cell.center(), 0, {1, 1});
    for (int t = 0; t < 24; ++t) {
        if (t == 9) {
            // The first of the crowd leaves the tree while the others stay and move.
            gone = tree.root()->remove_child(crowd.front().body);
            crowd.erase(crowd.begin());
        }
        if (t == 15) add(14);
        for (Member& m : crowd) {
            const bool inside = (t + m.phase) % 3 != 0;
            // Outside: in a neighbouring cell, one step further for every other body.
            m.body->position = inside ? Vec2{70.0f + float(m.phase % 5) * 4.0f, 80.0f}
                                      : Vec2{80.0f + float(32 * (1 + m.phase % 2)), 80.0f};
        }
        tick(tree);
        for (uint32_t mask : {2u, 4u, 6u}) {
            OverlapQuery q;
            q.collision_mask = mask;
            std::vector<std::string> found, expected;
            for (const OverlapHit& h : PhysicsWorld2D::of(&tree)->intersect_shape(probe, at, q))
                found.push_back(h.collider->get_name());
            for (const Member& m : crowd)
                if ((m.layer & mask) && (t + m.phase) % 3 != 0) expected.push_back(m.body->get_name());
            EXPECT_EQ(found, expected) << "tick " << t << ", mask " << mask;
        }
    }
}

}  // namespace

namespace {

// Records what the tick's first physics callback finds at each of the spots it is given.
struct Prober : Node {
    using Node::Node;
    std::vector<Vec2> spots;
    std::vector<std::vector<Node2D*>> found;
    void _physics_process(double) override {
        found.clear();
        for (Vec2 at : spots) {
            std::vector<Node2D*> here;
            for (const OverlapHit& h : PhysicsWorld2D::of(get_tree())->intersect_point(at, {})) here.push_back(h.collider);
            found.push_back(here);
        }
    }
};

}  // namespace

// Several objects changed between ticks, the newest and the oldest among them, each in its own
// way: the first query of the next tick sees every change at once.
TEST(PhysicsQueries, FirstQueryOfATickSeesEveryChangeSinceTheLast) {
    SceneTree tree;
    auto* probe = tree.root()->add_child_new<Prober>("Probe");
    auto* holder = tree.root()->add_child_new<Node2D>("Holder");
    std::vector<CharacterBody2D*> bodies;
    for (int i = 0; i < 8; ++i)
        bodies.push_back(add_with_shape<CharacterBody2D>(holder, "B", {float(i) * 40.0f, 0}, Shape2D::circle(5)));
    tick(tree);
    bodies[0]->position = {0, 200};                            // the oldest moves
    bodies[7]->position = {280, 200};                          // the newest moves
    bodies[3]->get_shapes().front()->position = {0, 200};      // a shape moves under its body
    bodies[5]->set_collision_layer(0);                         // one leaves every layer
    holder->position = {1000, 0};                              // and the parent carries them all
    for (int i = 0; i < 8; ++i) probe->spots.push_back({1000.0f + float(i) * 40.0f, 0});
    probe->spots.push_back({1000, 200});
    probe->spots.push_back({1280, 200});
    probe->spots.push_back({1120, 200});
    tick(tree);
    ASSERT_EQ(probe->found.size(), 11u);
    for (int i = 0; i < 8; ++i) {
        const bool left = i == 0 || i == 7 || i == 3 || i == 5;
        EXPECT_EQ(probe->found[size_t(i)].size(), left ? 0u : 1u) << i;
        if (!left) {
            EXPECT_EQ(probe->found[size_t(i)].front(), bodies[size_t(i)]) << i;
        }
    }
    EXPECT_EQ(probe->found[8], std::vector<Node2D*>{bodies[0]});
    EXPECT_EQ(probe->found[9], std::vector<Node2D*>{bodies[7]});
    EXPECT_EQ(probe->found[10], std::vector<Node2D*>{bodies[3]});
}
