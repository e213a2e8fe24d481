/*
 * Builds small scene trees, steps their physics, and compares the enter and exit notifications
 * that areas send with the exact text and order expected. Most tests attach a recorder to an area,
 * run one or more ticks, change positions, layers or tree membership, then tick again, because the
 * notifications checked here come out of the physics step and not out of the change itself. The
 * later tests change or free nodes from inside a handler, which probes what the step does when its
 * objects vanish halfway through. Shapes are centred on their node, so a distance between centres
 * can be compared directly with the sum of two radii.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PhysicsTestUtil.h"
#include "engine/physics/PhysicsWorld2D.h"

using namespace eng;
using namespace qvtest;

namespace {

struct Log {
    std::vector<std::string> lines;
    // Each handler keeps the address of this Log and its own copy of the area's name. The Log must
    // therefore stay in place while the tree ticks, but the prefix stays readable whatever happens
    // to the area. Call it once per area, since a second call would record every event twice.
    void watch(Area2D* a) {
        std::string n = a->get_name();
        a->body_entered.connect([this, n](Node2D* b) { lines.push_back(n + "+" + b->get_name()); });
        a->body_exited.connect([this, n](Node2D* b) { lines.push_back(n + "-" + b->get_name()); });
        a->area_entered.connect([this, n](Area2D* b) { lines.push_back(n + "+area:" + b->get_name()); });
        a->area_exited.connect([this, n](Area2D* b) { lines.push_back(n + "-area:" + b->get_name()); });
    }
};

TEST(Area2D, BodyEntersAndExitsOnceEach) {
    SceneTree tree;
    auto* area = add_with_shape<Area2D>(tree.root(), "Detector", {0, 0}, Shape2D::rectangle({20, 20}));
    auto* body = add_with_shape<CharacterBody2D>(tree.root(), "Player", {-40, 0}, Shape2D::circle(4));
    Log log;
    log.watch(area);
    tick(tree);
    EXPECT_TRUE(log.lines.empty());
    // The area spans x from -10 to 10. The body starts at -40 with radius 4, well outside; at 0
    // and then at 5 (x from 1 to 9) it stays inside, so the move between them must add no line.
    body->position = {0, 0};
    tick(tree, 3);  // stays inside three ticks: one entry
    body->position = {5, 0};
    tick(tree, 2);
    EXPECT_EQ(area->get_overlapping_bodies(), std::vector<Node2D*>{body});
    body->position = {40, 0};
    tick(tree, 3);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"Detector+Player", "Detector-Player"}));
    EXPECT_FALSE(area->has_overlapping_bodies());
}

TEST(Area2D, NotificationsInStableOrderExitsFirst) {
    SceneTree tree;
    auto* area = add_with_shape<Area2D>(tree.root(), "Zone", {0, 0}, Shape2D::circle(30));
    auto* a = add_with_shape<StaticBody2D>(tree.root(), "A", {0, 0}, Shape2D::circle(2));
    auto* b = add_with_shape<StaticBody2D>(tree.root(), "B", {100, 0}, Shape2D::circle(2));
    auto* c = add_with_shape<StaticBody2D>(tree.root(), "C", {5, 5}, Shape2D::circle(2));
    Log log;
    log.watch(area);
    tick(tree);
    // B stands at 100, far beyond the reach of 30 + 2, so only A and C enter, in the order they
    // were added.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"Zone+A", "Zone+C"}));
    log.lines.clear();
    a->position = {200, 0};
    b->position = {0, 0};
    c->position = {300, 0};
    tick(tree);
    // All three moves happen before one tick. Both exits come before the entry, and A still
    // precedes C.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"Zone-A", "Zone-C", "Zone+B"}));
}

struct FilterCase {
    const char* name;
    uint32_t body_layer;
    uint32_t area_mask;
    bool monitoring;
    bool seen;
};

class AreaFilterTest : public ::testing::TestWithParam<FilterCase> {};

TEST_P(AreaFilterTest, LayerMaskAndMonitoring) {
    const FilterCase& c = GetParam();
    SceneTree tree;
    auto* area = add_with_shape<Area2D>(tree.root(), "Shot", {0, 0}, Shape2D::circle(5));
    // Layer 16 shares no bit with the masks used below. What the area itself lies on has no part
    // in whether it notices a body; only its mask against the body's layer counts.
    area->set_collision_layer(16);
    area->set_collision_mask(c.area_mask);
    area->set_monitoring(c.monitoring);
    auto* body = add_with_shape<CharacterBody2D>(tree.root(), "Body", {2, 0}, Shape2D::circle(5));
    body->set_collision_layer(c.body_layer);
    int entered = 0;
    area->body_entered.connect([&](Node2D*) { ++entered; });
    tick(tree);
    EXPECT_EQ(entered, c.seen ? 1 : 0);
    // The direct question must agree with the signal, also when monitoring is off.
    EXPECT_EQ(area->overlaps_body(body), c.seen);
}

// A body is seen when its layer and the area's mask share a bit: 4 & 5 = 4 is seen, 2 & 5 = 0 is
// not, 2 & 3 = 2 is. The last case repeats the first with monitoring off. The names become test
// name suffixes, so they must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, AreaFilterTest,
                         ::testing::Values(FilterCase{"enemy_hit_mask_5", 4, 5, true, true},
                                           FilterCase{"player_not_in_mask_5", 2, 5, true, false},
                                           FilterCase{"player_in_mask_3", 2, 3, true, true},
                                           FilterCase{"not_monitoring", 4, 5, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Area2D, AreasSeeMonitorableAreas) {
    SceneTree tree;
    auto* hitbox = add_with_shape<Area2D>(tree.root(), "Hitbox", {0, 0}, Shape2D::circle(10));
    hitbox->set_collision_mask(8);
    auto* knife = add_with_shape<Area2D>(tree.root(), "Knife", {4, 0}, Shape2D::rectangle({8, 3}));
    knife->set_collision_layer(8);
    knife->set_collision_mask(3);
    Log log;
    log.watch(hitbox);
    log.watch(knife);
    tick(tree);
    // Each sees the other: the knife (layer 8) is in the hitbox mask, the hitbox (layer 1) in mask 3.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"Hitbox+area:Knife", "Knife+area:Hitbox"}));
    log.lines.clear();
    // This hides the knife from others but leaves it looking, so the hitbox reports an exit while
    // the knife keeps its overlap and stays silent.
    knife->set_monitorable(false);
    tick(tree);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"Hitbox-area:Knife"}));
}

TEST(Area2D, TileWallsCountAsABody) {
    SceneTree tree;
    auto* map = tree.root()->add_child_new<TileMap>("TileMap");
    map->set_tile_set(make_room_tile_set());
    map->set_cell(0, {0, 0}, kFloor);
    map->set_cell(0, {1, 0}, kWall);  // x in [16, 32)
    auto* shot = add_with_shape<Area2D>(tree.root(), "Shot", {8, 8}, Shape2D::circle(3));
    Log log;
    log.watch(shot);
    tick(tree);
    EXPECT_TRUE(log.lines.empty());  // floor tiles carry no collision
    // With radius 3 the shot now reaches x = 18, past the wall's edge at 16; at x = 8 it ended at
    // 11. The whole map is reported as the body, not the single cell.
    shot->position = {15, 8};
    tick(tree);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"Shot+TileMap"}));
    EXPECT_EQ(shot->get_overlapping_bodies(), std::vector<Node2D*>{map});
    map->erase_cell(0, {1, 0});
    tick(tree);
    EXPECT_EQ(log.lines.back(), "Shot-TileMap");
}

TEST(Area2D, FreeingTheBodyInsideItsOwnNotification) {
    SceneTree tree;
    auto* area = add_with_shape<Area2D>(tree.root(), "Pickup", {0, 0}, Shape2D::circle(10));
    auto* a = add_with_shape<CharacterBody2D>(tree.root(), "A", {0, 0}, Shape2D::circle(3));
    add_with_shape<CharacterBody2D>(tree.root(), "B", {2, 0}, Shape2D::circle(3));
    Ref<Node> a_ref(a);
    std::vector<std::string> seen;
    area->body_entered.connect([&](Node2D* b) {
        seen.push_back(b->get_name());
        // The deletion is deferred, so B is still reported after A, yet A is gone once the tick
        // returns.
        b->queue_free();
        // Adding and moving nodes from inside a notification is fine too.
        auto* extra = tree.root()->add_child_new<StaticBody2D>("Extra");
        // The new body stands at the origin, inside the area, but is first reported on the next
        // tick. Two calls make two of them, and the second is named Extra2 to keep sibling names
        // distinct.
        extra->add_shape(Shape2D::circle(2));
    });
    area->body_exited.connect([&](Node2D* b) { seen.push_back("exit " + b->get_name()); });
    tick(tree);
    EXPECT_EQ(seen, (std::vector<std::string>{"A", "B"}));
    EXPECT_FALSE(a_ref);
    tick(tree);  // the freed bodies leave without a notification about a dead node
    std::vector<std::string> expect{"A", "B", "Extra", "Extra2"};
    EXPECT_EQ(seen, expect);
}

TEST(Area2D, FreeingTheAreaInsideItsNotificationStopsTheRest) {
    SceneTree tree;
    auto* area = add_with_shape<Area2D>(tree.root(), "Shot", {0, 0}, Shape2D::circle(10));
    add_with_shape<StaticBody2D>(tree.root(), "A", {0, 0}, Shape2D::circle(3));
    add_with_shape<StaticBody2D>(tree.root(), "B", {2, 0}, Shape2D::circle(3));
    int calls = 0;
    area->body_entered.connect([&](Node2D*) {
        ++calls;
        // Freed at once, not at the end of the step.
        auto owned = tree.root()->remove_child(area);
        // Dropping the owner destroys the area while its own signal is being sent. B also
        // overlaps, so a count of 1 shows that the remaining notifications were dropped.
        owned.reset();
    });
    tick(tree);
    EXPECT_EQ(calls, 1);
}

TEST(Area2D, AnObjectFreedAtOnceByAHandlerIsLeftOutOfTheRest) {
    // Two areas see one body come in the same step; the first area's handler frees, at once,
    // the body itself, the second area, or a bystander. What is gone gets no notification and
    // is handed to none; the rest still hear of it.
    struct Case {
        const char* name;
        const char* freed;
        std::vector<std::string> want;
    };
    const Case cases[] = {
        {"the body", "X", {"One+X"}},
        {"the other area", "Two", {"One+X"}},
        {"a bystander", "Far", {"One+X", "Two+X"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneTree tree;
        auto* one = add_with_shape<Area2D>(tree.root(), "One", {0, 0}, Shape2D::circle(10));
        auto* two = add_with_shape<Area2D>(tree.root(), "Two", {1, 0}, Shape2D::circle(10));
        one->set_monitorable(false);  // the areas do not see each other
        two->set_monitorable(false);
        add_with_shape<StaticBody2D>(tree.root(), "Far", {500, 0}, Shape2D::circle(3));
        Log log;
        log.watch(two);
        one->body_entered.connect([&](Node2D* b) {
            // The line is written before anything is freed, because in the first case the freed
            // node is this very body.
            log.lines.push_back("One+" + b->get_name());
            if (Node* gone = tree.root()->get_node(c.freed)) tree.root()->remove_child(gone).reset();
        });
        add_with_shape<StaticBody2D>(tree.root(), "X", {0, 0}, Shape2D::circle(3));
        tick(tree);
        EXPECT_EQ(log.lines, c.want);
    }
}

TEST(Area2D, MonitoringSwitchedDeferredAndDisabledSubtree) {
    SceneTree tree;
    auto* holder = tree.root()->add_child_new<Node2D>("Holder");
    auto* area = add_with_shape<Area2D>(tree.root(), "Zone", {0, 0}, Shape2D::circle(10));
    add_with_shape<StaticBody2D>(holder, "Prop", {0, 0}, Shape2D::circle(3));
    Log log;
    log.watch(area);
    // The switch is deferred because it is asked for during the notification. The log, read after
    // the second tick, shows that turning monitoring off ends the overlap with a normal exit.
    area->body_entered.connect([&](Node2D*) { area->set_monitoring_deferred(false); });
    tick(tree);
    EXPECT_FALSE(area->is_monitoring());
    tick(tree);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"Zone+Prop", "Zone-Prop"}));
    log.lines.clear();
    // The prop still lies inside the zone, but its disabled parent takes it out of detection, so
    // monitoring again finds nothing.
    holder->set_process_mode(ProcessMode::Disabled);
    area->set_monitoring(true);
    tick(tree);
    EXPECT_TRUE(log.lines.empty());
}

TEST(Area2D, ReparentedBodyStaysDetected) {
    SceneTree tree;
    auto* area = add_with_shape<Area2D>(tree.root(), "Zone", {0, 0}, Shape2D::circle(10));
    auto* room = tree.root()->add_child_new<Node2D>("Room");
    auto* body = add_with_shape<CharacterBody2D>(tree.root(), "Body", {0, 0}, Shape2D::circle(3));
    Log log;
    log.watch(area);
    // Room stands at the origin, so the body's place in the world is unchanged. The move to
    // another parent must cause neither an exit nor a second entry.
    area->body_entered.connect([&](Node2D* b) { b->reparent(room); });
    tick(tree, 2);
    EXPECT_EQ(body->get_parent(), room);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"Zone+Body"}));
}

}  // namespace

TEST(Area2D, AreasLeavingAndComingInOneStepKeepTheirOrder) {
    SceneTree tree;
    auto* crate = add_with_shape<StaticBody2D>(tree.root(), "Crate", {0, 0}, Shape2D::circle(4));
    Log log;
    auto add_zone = [&](const char* name) {
        auto* a = add_with_shape<Area2D>(tree.root(), name, {0, 0}, Shape2D::circle(6));
        a->set_collision_layer(8);  // they look for the crate, not for each other
        a->set_collision_mask(crate->get_collision_layer());
        log.watch(a);
        return a;
    };
    Area2D* first = add_zone("Zone0");
    Area2D* middle = add_zone("Zone1");
    add_zone("Zone2");
    tick(tree);
    PhysicsWorld2D* world = PhysicsWorld2D::of(&tree);
    // The crate and three zones.
    EXPECT_EQ(world->object_count(), 4u);
    log.lines.clear();
    // One goes and one comes in the same step, twice: only the newcomers report the crate, and
    // the areas keep the order in which they came.
    tree.root()->remove_child(middle);
    add_zone("New1");
    EXPECT_EQ(world->object_count(), 4u);
    tick(tree);
    tree.root()->remove_child(first);
    add_zone("New2");
    tick(tree);
    EXPECT_EQ(world->object_count(), 4u);
    // The removed zones leave no exit line, and Zone2, which overlapped all along, does not report
    // the crate again.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"New1+Crate", "New2+Crate"}));
    log.lines.clear();
    crate->position = {100, 0};
    tick(tree);
    // Newcomers line up behind the areas already there. Had New1 taken over the place of Zone1, it
    // would be listed before Zone2.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"Zone2-Crate", "New1-Crate", "New2-Crate"}));
}
