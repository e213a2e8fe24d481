#include "engine/core/CellTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include "PhysicsTestUtil.h"
#include "engine/physics/PhysicsWorld2D.h"

namespace {

// A cell's record as the world keeps it: its slot and the layers of what lies in it.
struct LayeredCell {
    int slot = -1;
    uint32_t layers[2] = {0, 0};
};
using CellTable = eng::CellTable<LayeredCell>;

// Adds the cells in order and checks the table against a plain map after each: every used cell
// keeps the slot it got on first use (slots in order of first use) and the layers written to it,
// and a cell never used is not found.
void check_sequence(const std::vector<std::pair<int, int>>& cells, size_t want_far) {
    CellTable t;
    std::map<std::pair<int, int>, int> slots;
    for (auto [x, y] : cells) {
        bool made;
        CellTable::Entry& e = t.find_or_add(x, y, made);
        const std::pair<int, int> cell{x, y};
        const bool is_new = !slots.count(cell);
        ASSERT_EQ(made, is_new) << x << "," << y;
        if (is_new) slots[cell] = int(slots.size());
        EXPECT_EQ(e.slot, slots[cell]);
        e.layers[0] = uint32_t(e.slot) * 2 + 1;
        e.layers[1] = uint32_t(x) ^ uint32_t(y);
        for (auto& [cell, slot] : slots) {
            CellTable::Entry* f = t.find(cell.first, cell.second);
            ASSERT_NE(f, nullptr) << cell.first << "," << cell.second;
            EXPECT_EQ(f->slot, slot);
            EXPECT_EQ(f->layers[0], uint32_t(slot) * 2 + 1);
            EXPECT_EQ(f->layers[1], uint32_t(cell.first) ^ uint32_t(cell.second));
        }
    }
    EXPECT_EQ(t.size(), slots.size());
    EXPECT_EQ(t.far_count(), want_far);
    for (auto [x, y] : {std::pair{1 << 20, 3}, std::pair{-7, -(1 << 22)}, std::pair{5, 100000}})
        if (!slots.count({x, y})) {
            EXPECT_EQ(t.find(x, y), nullptr);
        }
}

TEST(CellTable, KeepsSlotsAndLayersAsTheWindowGrowsAndFarCellsStayApart) {
    const int far = 1 << 14;  // past what one window may span together with the origin
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> cells;
        size_t far;
    };
    const Case cases[] = {
        {"a room, row by row, twice", {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}, {0, 0}, {2, 1}}, 0},
        {"growing to every side", {{0, 0}, {-9, 0}, {30, 0}, {0, -13}, {0, 40}, {-50, -60}, {75, 90}, {1, 1}}, 0},
        {"negative ground only", {{-100, -100}, {-101, -100}, {-100, -140}, {-300, -101}}, 0},
        {"a far cell and its neighbour stay far", {{0, 0}, {far, far}, {far + 1, far}, {3, 3}, {far, far}}, 2},
        {"a long row, then a cell off it", {{0, 0}, {1000, 0}, {0, 100}, {500, 0}, {0, 100}}, 1},
        {"extreme coordinates", {{0, 0}, {INT32_MAX, INT32_MIN}, {INT32_MIN, INT32_MAX}, {INT32_MAX, INT32_MIN}}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        check_sequence(c.cells, c.far);
    }
}

// Through the world: bodies on ground far apart, each found where it stands.
TEST(CellTable, WorldFindsObjectsFarApart) {
    using namespace qvtest;
    SceneTree tree;
    const Vec2 spots[] = {{0, 0}, {1.0e6f, 0}, {-2.0e6f, 3.0e6f}, {40, 40}, {1.0e6f + 64, 0}};
    std::vector<CharacterBody2D*> bodies;
    for (Vec2 at : spots) bodies.push_back(add_with_shape<CharacterBody2D>(tree.root(), "B", at, Shape2D::circle(5)));
    tick(tree);
    PhysicsWorld2D* w = PhysicsWorld2D::of(&tree);
    for (size_t i = 0; i < bodies.size(); ++i) {
        auto hits = w->intersect_point(spots[i] + Vec2{1, 1}, {});
        ASSERT_EQ(hits.size(), 1u) << i;
        EXPECT_EQ(hits[0].collider, bodies[i]);
    }
    // Moving one far body next to another: it leaves its old cells and is found in the new ones.
    bodies[2]->position = spots[4] + Vec2{3, 0};
    tick(tree);
    EXPECT_TRUE(w->intersect_point(spots[2] + Vec2{1, 1}, {}).empty());
    EXPECT_EQ(w->intersect_point(spots[4] + Vec2{1, 0}, {}).size(), 2u);
}

// Many objects sharing cells leave and come back in turns: each leaving takes one entry out of
// the middle of its cells' lists, and the queries still find exactly those that are there, in
// the order they joined the world.
TEST(SpatialHash, CrowdedCellsKeepTheirObjectsThroughComingsAndGoings) {
    using namespace qvtest;
    SceneTree tree;
    std::vector<CharacterBody2D*> bodies;
    for (int i = 0; i < 12; ++i) {
        // Boxes of 10 px around the cells' shared corner at (32, 32), most of them over two cells.
        const Vec2 at{26.0f + float(i % 4) * 4.0f, 26.0f + float(i / 4) * 6.0f};
        bodies.push_back(add_with_shape<CharacterBody2D>(tree.root(), "B", at, Shape2D::circle(5)));
    }
    std::vector<Vec2> places;
    for (auto* b : bodies) places.push_back(b->position);
    PhysicsWorld2D* w = PhysicsWorld2D::of(&tree);
    const Shape2D region = Shape2D::rectangle({64, 64});
    const Transform2D at_corner = Transform2D::from_parts({32, 32}, 0.0f, {1, 1});
    for (int round = 0; round < 6; ++round) {
        std::vector<Node2D*> want;
        for (size_t i = 0; i < bodies.size(); ++i) {
            const bool away = (i + size_t(round)) % 3 == 0;
            bodies[i]->position = away ? places[i] + Vec2{500, 0} : places[i];
            if (!away) want.push_back(bodies[i]);
        }
        tick(tree);
        std::vector<Node2D*> got;
        for (const OverlapHit& h : w->intersect_shape(region, at_corner, {})) got.push_back(h.collider);
        EXPECT_EQ(got, want) << "round " << round;
        for (size_t i = 0; i < bodies.size(); ++i) {
            const bool away = (i + size_t(round)) % 3 == 0;
            auto hits = w->intersect_point(places[i] + (away ? Vec2{500, 0} : Vec2{}), {});
            EXPECT_TRUE(std::any_of(hits.begin(), hits.end(), [&](const OverlapHit& h) { return h.collider == bodies[i]; }))
                << "round " << round << ", body " << i;
        }
    }
}

}  // namespace
