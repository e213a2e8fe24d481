// A soak of room variety over many generated floors: every floor of the real generator, each
// room with its own roll, under a process-wide seed of its own. Whatever the rooms roll, the
// features they lay out never share a cell with each other or with the room's own props and
// bodies, each keeps the spacing of the step that placed it from every cell taken before it, and
// each stands on a walkable cell.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/math/Random.h"
#include "engine/physics/CollisionObject2D.h"
#include "engine/render/Sprite2D.h"
#include "scenes/items/currency/GoldPickup.h"
#include "scenes/rooms/DungeonRoom.h"
#include "scenes/rooms/LargeRoom.h"
#include "scenes/rooms/variety/BreakableProp.h"
#include "scenes/rooms/variety/FloorRune.h"
#include "scenes/rooms/variety/LoreScroll.h"
#include "scenes/rooms/variety/RoomVariety.h"
#include "scenes/rooms/variety/RoomVarietyTables.h"
#include "scenes/rooms/variety/RunInteractable.h"
#include "scenes/rooms/variety/RunePuzzle.h"
#include "scenes/rooms/variety/TrapHazard.h"
#include "src/misc/Rooms.h"
#include "tests/scenes/rooms/RoomTestWorld.h"

using namespace game;
using eng::Vec2i;

namespace {

// Floors generated; each holds five or six rooms (three on a boss floor).
constexpr int kSoakFloors = 500;

int chebyshev(Vec2i a, Vec2i b) {
    return std::max(std::abs(a.x - b.x), std::abs(a.y - b.y));
}

struct Feature {
    std::string what;
    Vec2i cell;
    int spacing;
};

// The variety's features among a room's children, with the spacing each was placed at; none for
// a node the room has of its own.
std::vector<Feature> features_of(const DungeonRoom& room, const RoomVariety& v) {
    using namespace variety;
    std::vector<Feature> out;
    for (auto& child : room.children()) {
        const eng::Node* n = child.get();
        auto* n2 = dynamic_cast<const eng::Node2D*>(n);
        if (!n2) continue;
        const Vec2i cell = room.room_to_cell(n2->position);
        if (dynamic_cast<const TrapHazard*>(n)) {
            out.push_back({"trap", cell, SPACING_TRAP});
        } else if (dynamic_cast<const BreakableProp*>(n)) {
            out.push_back({"breakable", cell, SPACING_PROP});
        } else if (auto* e = dynamic_cast<const RunInteractable*>(n); e && n->get_name() != "CorridorEvent") {
            const bool rare = e->display_label() == "CURSED" || e->display_label() == "CHOICE";
            out.push_back({"event " + e->display_label(), cell, rare ? SPACING_RARE : SPACING_TRAP});
        } else if (dynamic_cast<const LoreScroll*>(n) || n->get_name() == "Bones") {
            out.push_back({"decor", cell, SPACING_DECOR});
        } else if (dynamic_cast<const FloorRune*>(n)) {
            out.push_back({"rune", cell, SPACING_PROP});
        } else if (auto* p = dynamic_cast<const RunePuzzle*>(n)) {
            // The puzzle stands off its cell, away from its wall.
            out.push_back({"puzzle", room.room_to_cell(n2->position + p->outward() * PUZZLE_WALL_OFFSET),
                           SPACING_PROP});
        } else if (dynamic_cast<const GoldPickup*>(n) && v.room_modifier == "treasure" &&
                   std::count(v.used_cells().begin(), v.used_cells().end(), cell) > 0) {
            // A treasure mark's coins; a room's authored coins stand elsewhere and are its own.
            out.push_back({"coin", cell, SPACING_PROP});
        }
    }
    return out;
}

// The cells of the room's own bodies, areas and arena cover.
std::vector<Vec2i> own_cells(const DungeonRoom& room, const std::vector<Feature>& features) {
    std::vector<Vec2i> out;
    auto add = [&](const eng::Node* n, eng::Vec2 at) {
        if (dynamic_cast<const eng::CollisionObject2D*>(n)) out.push_back(room.room_to_cell(at));
    };
    for (auto& child : room.children()) {
        auto* n2 = dynamic_cast<const eng::Node2D*>(child.get());
        if (!n2) continue;
        if (n2->get_name() == LargeRoom::COVER_GROUP)
            for (auto& cover : n2->children())
                if (auto* c2 = dynamic_cast<const eng::Node2D*>(cover.get())) add(c2, n2->position + c2->position);
        const Vec2i cell = room.room_to_cell(n2->position);
        const bool feature = std::any_of(features.begin(), features.end(), [&](const Feature& f) {
            return f.cell == cell && dynamic_cast<const eng::CollisionObject2D*>(n2);
        });
        if (!feature) add(n2, n2->position);
    }
    return out;
}

TEST(RoomVarietySoak, FeaturesKeepApartOnWalkableCellsOverManyFloors) {
    qvtest::RoomTestWorld w;
    int rooms_built = 0, features_seen = 0;
    for (int floor = 0; floor < kSoakFloors; ++floor) {
        SavedData& data = SavedData::get();
        data.num_floor = floor % 15;  // floors 1 to 15: every theme, boss floors among them
        data.floor_seed = 1000 + floor;
        data.recent_room_archetypes.clear();
        eng::global_rng().set_seed(uint64_t(floor) * 7919u + 1u);
        auto owned = std::make_unique<Rooms>();
        Rooms* rooms = owned.get();
        w.game_scene->add_child(std::move(owned));

        for (auto& node : rooms->children()) {
            auto* room = dynamic_cast<DungeonRoom*>(node.get());
            auto* v = room ? dynamic_cast<RoomVariety*>(room->get_node("RunVariety")) : nullptr;
            if (!v) continue;
            ++rooms_built;
            SCOPED_TRACE(testing::Message() << "floor seed " << data.floor_seed << ", " << room->scene_path << " at "
                                            << room->get_index());
            const std::vector<Vec2i>& used = v->used_cells();
            for (size_t i = 0; i < used.size(); ++i) {
                EXPECT_TRUE(v->_walkable(used[i]));
                for (size_t j = 0; j < i; ++j) EXPECT_GT(chebyshev(used[i], used[j]), variety::SPACING_DECOR);
            }
            const std::vector<Feature> features = features_of(*room, *v);
            const std::vector<Vec2i> own = own_cells(*room, features);
            features_seen += int(features.size());
            for (size_t i = 0; i < features.size(); ++i) {
                const Feature& f = features[i];
                SCOPED_TRACE(testing::Message() << f.what << " at " << f.cell.x << "," << f.cell.y);
                EXPECT_TRUE(v->_walkable(f.cell));
                auto taken = std::find(used.begin(), used.end(), f.cell);
                ASSERT_NE(taken, used.end()) << "on a cell the variety never took";
                for (auto earlier = used.begin(); earlier != taken; ++earlier)
                    EXPECT_GT(chebyshev(*earlier, f.cell), f.spacing);
                for (size_t j = 0; j < i; ++j) EXPECT_NE(features[j].cell, f.cell) << "shared with " << features[j].what;
                EXPECT_EQ(std::count(own.begin(), own.end(), f.cell), 0) << "on one of the room's own props";
            }
        }
        w.game_scene->remove_child(rooms);
    }
    // The soak saw real work: rooms rolled and features laid out.
    EXPECT_GT(rooms_built, kSoakFloors * 3);
    EXPECT_GT(features_seen, kSoakFloors);
}

}  // namespace
