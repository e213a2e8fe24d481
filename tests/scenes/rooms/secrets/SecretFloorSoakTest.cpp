// Whole generated floors with the secret step on: an alcove stands behind a side wall of its own
// room and never over a tile of any room or corridor of the floor, and a floor holds one at most.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "engine/tiles/TileMap.h"
#include "scenes/rooms/DungeonRoom.h"
#include "scenes/rooms/secrets/SecretTables.h"
#include "scenes/rooms/secrets/SecretVaultWall.h"
#include "src/misc/Rooms.h"
#include "tests/scenes/rooms/RoomTestWorld.h"

using namespace game;
using eng::Vec2;
using eng::Vec2i;

namespace {

Vec2i world_cell(Vec2 g) {
    // Rounds down instead of toward zero, since rooms may lie at negative positions: x = -8
    // belongs to column -1, while plain truncation would merge it into column 0.
    return {int(std::floor(g.x / 16.0f)), int(std::floor(g.y / 16.0f))};
}

TEST(SecretFloors, AlcovesKeepClearOfEveryRoomAndCorridor) {
    int alcoves = 0, floors = 0;
    // Five starting floors with 16 seeds each give 80 generated floors.
    for (int floor_before : {0, 1, 2, 3, 6}) {
        for (int64_t seed = 1; seed <= 16; ++seed) {
            qvtest::RoomTestWorld w;
            // Set before the rooms enter the tree, since generation reads it; the floor built is
            // one higher, as the trace message says.
            SavedData::get().num_floor = floor_before;
            SavedData::get().floor_seed = seed * 104729;
            auto rooms = std::make_unique<Rooms>();
            Rooms* r = rooms.get();
            w.game_scene->add_child(std::move(rooms));
            w.step();
            SCOPED_TRACE("floor " + std::to_string(floor_before + 1) + " seed " + std::to_string(seed * 104729));
            ++floors;

            // Every tile of the floor's rooms and corridors, by world cell.
            std::map<Vec2i, std::string> tiles;
            // The tile map is filled from the whole floor before any alcove is tested, because an
            // alcove may reach over a room that comes later in the list. Only tile maps directly
            // below a room are collected, so an alcove's own map, one level deeper, does not
            // collide with itself.
            int here = 0;
            for (auto& c : r->children()) {
                for (auto& part : c->children())
                    if (auto* m = dynamic_cast<eng::TileMap*>(part.get()))
                        for (Vec2i cell : m->get_used_cells(0))
                            tiles[world_cell(m->to_global(m->map_to_local(cell)))] = c->get_name();
                here += c->get_node(secrets::ALCOVE_NAME) != nullptr;
            }
            EXPECT_LE(here, 1) << "one alcove a floor at most";
            EXPECT_EQ(r->get_meta(secrets::FLOOR_MARK, false).to_bool(), here == 1);

            for (auto& c : r->children()) {
                auto* alcove = dynamic_cast<eng::Node2D*>(c->get_node(secrets::ALCOVE_NAME));
                if (!alcove) continue;
                ++alcoves;
                EXPECT_NE(c->get_node(secrets::WALL_NAME), nullptr);
                auto* map = dynamic_cast<eng::TileMap*>(alcove->get_node("TileMap"));
                ASSERT_NE(map, nullptr);
                for (Vec2i cell : map->get_used_cells(0)) {
                    const Vec2i at = world_cell(map->to_global(map->map_to_local(cell)));
                    auto hit = tiles.find(at);
                    // The message after `<<` is evaluated only on failure, when `hit` points at a
                    // real entry.
                    EXPECT_TRUE(hit == tiles.end())
                        << c->get_name() << "'s alcove cell " << cell.x << "," << cell.y << " lies on a tile of "
                        << hit->second;
                }
            }
        }
    }
    // Keeps the overlap checks from passing merely because no alcove was placed: of 80 floors, at
    // least 41 must have one.
    EXPECT_GT(alcoves, floors / 2) << "most floors hold one";
}

}  // namespace
