// The room validator: every room map against the geometry that the floor generator implies, and
// whole generated floors walked from the spawn marker to the stairs. Arenas are checked as they
// stand after their set-up, since a generated arena writes its cells and cover only then.
#include <gtest/gtest.h>

#include <map>
#include <queue>
#include <set>

#include "engine/physics/Area2D.h"
#include "engine/physics/CollisionShape2D.h"
#include "engine/tiles/TileMap.h"
#include "scenes/rooms/DungeonRoom.h"
#include "scenes/rooms/LargeRoom.h"
#include "scenes/rooms/props/Door.h"
#include "scenes/rooms/props/Spikes.h"
#include "scenes/rooms/props/Stairs.h"
#include "scenes/rooms/secrets/SecretFeature.h"
#include "scenes/rooms/secrets/SecretTables.h"
#include "scenes/rooms/variety/BreakableProp.h"
#include "scenes/rooms/variety/RoomVariety.h"
#include "src/misc/Rooms.h"
#include "tests/scenes/rooms/RoomTestWorld.h"

using namespace game;
using eng::Vec2;
using eng::Vec2i;

namespace {

// Checks the rooms at two scales. Each map is first built by itself and measured: door, entrance
// or spawn marker, side walls, props and a flood fill over its floor; then whole floors from Rooms
// are merged into one FloorGrid and searched from the spawn marker to the stairs. Both rest on the
// same reading of a cell, where a cell holding no tile is neither floor nor wall, so the negation
// of one test is not the other. Cells are 16 px, and the conversions between cells and pixels
// depend on that size.
bool is_floor(const eng::TileMap* m, Vec2i c) {
    const eng::TileData* d = m->get_cell_source_id(0, c) >= 0 ? m->get_cell_tile_data(0, c) : nullptr;
    return d && !d->has_collision(0);
}
bool is_solid(const eng::TileMap* m, Vec2i c) {
    const eng::TileData* d = m->get_cell_source_id(0, c) >= 0 ? m->get_cell_tile_data(0, c) : nullptr;
    return d && d->has_collision(0);
}
// Goes through global coordinates, so it also holds for nodes inside a group such as Doors or
// Traps, whose own position is relative to that group.
Vec2i cell_of(const eng::TileMap* m, const eng::Node2D* n) {
    return m->local_to_map(m->to_local(n->get_global_position()));
}

bool starts_with(const std::string& s, const char* p) {
    return s.rfind(p, 0) == 0;
}

// Accepts null and then returns an empty list, so a lookup of a group that a map may lack can be
// passed straight in. Only direct children are taken.
std::vector<eng::Node2D*> children_2d(const eng::Node* n) {
    std::vector<eng::Node2D*> out;
    if (n)
        for (auto& c : n->children())
            if (auto* c2 = dynamic_cast<eng::Node2D*>(c.get())) out.push_back(c2);
    return out;
}

// A shape's position is its centre, so half the size is taken off to get the corner: a 32 x 16
// shape centred on (0, 0) starts at (-16, -8). Only the first shape is measured, and an area
// without shapes gives an empty rectangle. The result is in the coordinates of the area's parent.
eng::Rect2 area_rect(const eng::Area2D* a) {
    auto shapes = a->get_shapes();
    if (shapes.empty()) return {};
    Vec2 size = shapes[0]->get_shape().size;
    return {a->position + shapes[0]->position - size * 0.5f, size};
}

class RoomMaps : public ::testing::TestWithParam<std::string> {
protected:
    qvtest::RoomTestWorld w;
};

TEST_P(RoomMaps, FollowTheGeometryTheGeneratorImplies) {
    const std::string path = GetParam();
    const std::string name = path.substr(path.rfind('/') + 1);
    std::string why;
    auto tiled = load_room_map(path, &why);
    ASSERT_NE(tiled, nullptr) << why;
    const bool generated = tiled->properties.count("room_width_cells") != 0;
    std::unique_ptr<eng::Node> node = eng::SceneRegistry::global().instance(path);
    auto* room = dynamic_cast<DungeonRoom*>(node.get());
    ASSERT_NE(room, nullptr);
    const bool arena = dynamic_cast<LargeRoom*>(room) != nullptr;
    EXPECT_EQ(arena, starts_with(name, "LargeRoom")) << name;
    EXPECT_TRUE(!generated || arena) << name << ": only an arena writes its own cells";
    // Adding the arena to the scene runs its set-up. Ownership moves to the scene there, while an
    // ordinary room stays in node; room is valid in both cases.
    if (arena) w.game_scene->add_child(std::move(node));
    auto* map = dynamic_cast<eng::TileMap*>(room->get_node("TileMap"));
    ASSERT_NE(map, nullptr);
    // With the map at the room's origin, a cell times 16 is a room position, which the door,
    // detector and centre checks below rely on.
    ASSERT_EQ(map->position, Vec2());
    eng::Rect2i used = map->get_used_rect();
    ASSERT_TRUE(used.has_area());
    const int top = used.position.y, bottom = used.end().y - 1;
    for (Vec2i c : map->get_used_cells(0))
        EXPECT_NE(map->get_cell_tile_data(0, c), nullptr) << "unknown tile at " << c.x << "," << c.y;

    // Centred on the origin; a generated arena starts at it.
    Vec2 centre = (used.position.to_vec2() + used.size.to_vec2() * 0.5f) * 16.0f;
    if (generated) {
        EXPECT_EQ(used.position, Vec2i()) << name;
    } else {
        // One tile of play, because an odd size cannot be centred on a cell border: 15 columns
        // from -7 have their centre at (-7 + 7.5) * 16 = 8 px.
        EXPECT_LE(std::abs(centre.x), 16.0f) << name;
        EXPECT_LE(std::abs(centre.y), 16.0f) << name;
    }

    // The exit door: in the second row, its two-cell opening in the top row, framed by walls.
    auto* door = dynamic_cast<Door*>(room->get_node("Doors/Door"));
    ASSERT_NE(door, nullptr) << name;
    Vec2i dc = cell_of(map, door);
    EXPECT_EQ(dc.y, top + 1) << name;
    // The door stands on the border between its two opening cells. At x = 0 its cell is 0, the
    // opening is cells -1 and 0, and the framing walls are cells -2 and 1.
    EXPECT_EQ(door->position.x, float(dc.x * 16)) << name;
    for (int x : {dc.x - 1, dc.x}) {
        EXPECT_TRUE(is_floor(map, {x, top})) << name << " opening " << x;
        EXPECT_TRUE(is_floor(map, {x, top + 1})) << name << " below the opening " << x;
    }
    EXPECT_TRUE(is_solid(map, {dc.x - 2, top})) << name;
    EXPECT_TRUE(is_solid(map, {dc.x + 1, top})) << name;

    const bool spawn = starts_with(name, "SpawnRoom");
    auto* detector = dynamic_cast<eng::Area2D*>(room->get_node("PlayerDetector"));
    ASSERT_NE(detector, nullptr) << name;
    eng::Rect2 det = area_rect(detector);
    eng::Rect2 room_px(used.position.to_vec2() * 16.0f, used.size.to_vec2() * 16.0f);
    EXPECT_TRUE(room_px.encloses(det)) << name;
    EXPECT_TRUE(detector->get_collision_mask_value(1)) << "watches the player's body";

    std::vector<Vec2i> starts;
    if (spawn) {
        EXPECT_EQ(room->get_node("Entrance"), nullptr) << name;
        auto* sp = dynamic_cast<eng::Node2D*>(room->get_node("PlayerSpawnPos"));
        ASSERT_NE(sp, nullptr) << name;
        EXPECT_TRUE(is_floor(map, cell_of(map, sp))) << name;
        EXPECT_TRUE(det.has_point(sp->position)) << name;
        starts.push_back(cell_of(map, sp));
    } else {
        // Two entrance markers at the centres of the two bottom-row opening cells.
        auto markers = children_2d(room->get_node("Entrance"));
        ASSERT_EQ(markers.size(), 2u) << name;
        Vec2i a = cell_of(map, markers[0]), b = cell_of(map, markers[1]);
        EXPECT_EQ(a.y, bottom);
        EXPECT_EQ(b, a + Vec2i(1, 0)) << name;
        for (auto* m : markers) {
            EXPECT_EQ(m->get_global_position(), map->map_to_local(cell_of(map, m))) << name;
            EXPECT_TRUE(det.has_point(m->position)) << name << ": the detector covers the entrance";
        }
        EXPECT_TRUE(is_floor(map, a) && is_floor(map, b)) << name;
        EXPECT_TRUE(is_solid(map, a - Vec2i(1, 0)) && is_solid(map, b + Vec2i(1, 0))) << name;
        starts = {a, b};
    }

    // A straight side wall of three cells or more with floor in front of it.
    bool side_wall = false;
    // Walks each column downwards once for floor on its left and once for floor on its right. A
    // cell counts if it is solid, has floor on that side and no floor behind it; any other cell
    // resets the run. Hits of yes, yes, no, yes, yes, yes give 1, 2, 0, 1, 2, 3, and the third in
    // a row is enough.
    for (int x = used.position.x; x < used.end().x && !side_wall; ++x)
        for (int side : {-1, 1}) {
            int run = 0;
            for (int y = top; y <= bottom; ++y) {
                bool ok =
                    is_solid(map, {x, y}) && is_floor(map, {x + side, y}) && !is_floor(map, {x - side, y});
                run = ok ? run + 1 : 0;
                if (run >= 3) side_wall = true;
            }
        }
    EXPECT_TRUE(side_wall) << name;

    // Settings on the right maps only.
    EXPECT_EQ(room->boss_room, name == "BossRoom");
    EXPECT_EQ(room->safe_room, name == "ShopRoom");
    EXPECT_EQ(room->seal_exit, name == "EndRoom0");

    // The stairs in the end room only; spikes under "Traps", where the trap rules look; every
    // prop on floor.
    bool has_stairs = false;
    for (auto* c : children_2d(room)) {
        EXPECT_EQ(dynamic_cast<Spikes*>(c), nullptr) << name << ": spikes " << c->get_name() << " outside Traps";
        if (dynamic_cast<Stairs*>(c)) {
            EXPECT_TRUE(is_floor(map, cell_of(map, c))) << name;
        }
        has_stairs = has_stairs || dynamic_cast<Stairs*>(c);
    }
    EXPECT_EQ(has_stairs, name == "EndRoom0");
    std::vector<Vec2i> traps;
    for (auto* t : children_2d(room->get_node("Traps"))) {
        EXPECT_TRUE(is_floor(map, cell_of(map, t))) << name << " trap " << t->get_name();
        traps.push_back(cell_of(map, t));
    }
    // An arena's cover stands on floor a cell clear of every trap (spikes would break it).
    auto covers = children_2d(room->get_node(LargeRoom::COVER_GROUP));
    EXPECT_EQ(!covers.empty(), arena) << name;
    for (auto* c : covers) {
        EXPECT_NE(dynamic_cast<BreakableProp*>(c), nullptr) << name;
        Vec2i cell = cell_of(map, c);
        EXPECT_TRUE(is_floor(map, cell)) << name << " " << c->get_name();
        for (Vec2i t : traps) {
            // The larger of the two axis distances counts diagonals as neighbours: a trap at (6,
            // 6) is 1 from cover at (5, 5) and fails, one at (7, 5) is 2 away and passes.
            EXPECT_GE(std::max(std::abs(t.x - cell.x), std::abs(t.y - cell.y)), 2)
                << name << ": " << c->get_name() << " beside the trap at " << t.x << "," << t.y;
        }
    }
    auto enemies = children_2d(room->get_node("EnemyPositions"));
    bool fights = !spawn && name != "ShopRoom" && name != "EndRoom0";
    EXPECT_EQ(!enemies.empty(), fights) << name;
    for (auto* e : enemies) EXPECT_TRUE(is_floor(map, cell_of(map, e))) << name;

    // Every floor cell, the door and the markers are reachable from the way in.
    std::set<Vec2i> seen(starts.begin(), starts.end());
    std::queue<Vec2i> q;
    for (Vec2i s : starts) q.push(s);
    while (!q.empty()) {
        Vec2i c = q.front();
        q.pop();
        for (Vec2i d : {Vec2i(1, 0), Vec2i(-1, 0), Vec2i(0, 1), Vec2i(0, -1)}) {
            Vec2i n = c + d;
            // insert().second is true only for a cell not seen before, so each cell is queued at
            // most once and the search ends. The bounds check keeps it on the map.
            if (used.has_point(n) && is_floor(map, n) && seen.insert(n).second) q.push(n);
        }
    }
    for (Vec2i c : map->get_used_cells(0))
        if (is_floor(map, c)) {
            EXPECT_TRUE(seen.count(c)) << name << ": floor cell " << c.x << "," << c.y << " is cut off";
        }
}

// The test name is the part after the last slash, as in Room4 for scenes/rooms/Room4, because
// slashes are not allowed in a parameter's name.
INSTANTIATE_TEST_SUITE_P(EveryRoom, RoomMaps, ::testing::ValuesIn(room_scene_paths()),
                         [](const auto& info) { return info.param.substr(info.param.rfind('/') + 1); });

// Every room the secret step runs in (all but the safe shop and the boss room) keeps a side wall
// that can open into an alcove: three wall cells with floor before them and no room tile behind.
class SecretWallRooms : public RoomMaps {};

std::vector<std::string> secret_step_room_paths() {
    std::vector<std::string> paths;
    for (const std::string& p : room_scene_paths())
        if (p != Rooms::BOSS_ROOM_SCENE && p != Rooms::SHOP_ROOM_SCENE) paths.push_back(p);
    return paths;
}

TEST_P(SecretWallRooms, OfferASideWallForASecretAlcove) {
    const std::string path = GetParam();
    std::unique_ptr<eng::Node> node = eng::SceneRegistry::global().instance(path);
    auto* room = dynamic_cast<DungeonRoom*>(node.get());
    ASSERT_NE(room, nullptr);
    ASSERT_FALSE(room->safe_room || room->boss_room) << path << " takes no secret step: leave it out of the list";
    // The mark has to be set before the room is added, because adding it runs the set-up that
    // would place a secret.
    w.game_scene->set_meta(secrets::FLOOR_MARK, true);  // the step itself places nothing here
    w.game_scene->add_child(std::move(node));
    auto* variety = dynamic_cast<RoomVariety*>(room->get_node("RunVariety"));
    ASSERT_NE(variety, nullptr);
    auto* map = variety->tilemap();
    ASSERT_NE(map, nullptr);
    int lines = 0;
    for (Vec2i c : map->get_used_cells(0))
        for (Vec2i out : {Vec2i(-1, 0), Vec2i(1, 0)}) {
            SecretWallLine line;
            lines += is_floor(map, c) && secret_wall_line(*variety, c, out, line);
        }
    EXPECT_GT(lines, 0) << path;
}

INSTANTIATE_TEST_SUITE_P(EveryRoom, SecretWallRooms, ::testing::ValuesIn(secret_step_room_paths()),
                         [](const auto& info) { return info.param.substr(info.param.rfind('/') + 1); });

TEST(RoomMapTables, EveryTableSceneHasAMap) {
    std::set<std::string> known(room_scene_paths().begin(), room_scene_paths().end());
    // The set drops duplicates, so a path listed twice lowers the count as a missing one does.
    // Adding or removing a room means changing this number.
    EXPECT_EQ(known.size(), 25u);
    auto check = [&](const char* p) { EXPECT_TRUE(known.count(p)) << p; };
    for (auto p : Rooms::SPAWN_ROOMS) check(p);
    for (auto p : Rooms::INTERMEDIATE_ROOMS) check(p);
    for (auto p : Rooms::SPECIAL_ROOMS) check(p);
    for (auto p : Rooms::END_ROOMS) check(p);
    for (auto p : {Rooms::BOSS_ROOM_SCENE, Rooms::SHOP_ROOM_SCENE, Rooms::TREASURE_ROOM_SCENE}) check(p);
}

// ---------------------------------------------------------------- whole floors

// The floor as one grid of world cells: walkable where some room has floor and none has a wall.
struct FloorGrid {
    // A cell that no room has written has no entry, and walkable() treats it as blocked, which
    // also keeps the search from running off the floor.
    std::map<Vec2i, bool> cells;  // true = walkable
    void add(const eng::TileMap* m) {
        for (Vec2i c : m->get_used_cells(0)) {
            Vec2 g = m->to_global(m->map_to_local(c));
            // std::floor matters left of and above the origin: a cell centre at x = -8 gives -1,
            // while a plain cast to int would give 0 and merge two columns.
            Vec2i world{int(std::floor(g.x / 16.0f)), int(std::floor(g.y / 16.0f))};
            bool walk = is_floor(m, c);
            // Where rooms overlap, one wall blocks the cell for good, in whichever order the rooms
            // are added.
            auto it = cells.find(world);
            if (it == cells.end())
                cells[world] = walk;
            else
                it->second = it->second && walk;
        }
    }
    bool walkable(Vec2i c) const {
        auto it = cells.find(c);
        return it != cells.end() && it->second;
    }
};

// Has to round as FloorGrid::add does, otherwise marker cells would not match the grid's keys.
Vec2i world_cell(Vec2 g) {
    return {int(std::floor(g.x / 16.0f)), int(std::floor(g.y / 16.0f))};
}

TEST(RoomFloors, EveryFloorKindWalksFromTheSpawnToTheStairs) {
    int checked = 0;
    for (int floor_before : {0, 1, 2}) {  // an ordinary floor, a shop floor, a boss floor
        for (int64_t seed = 1; seed <= 60; ++seed) {
            qvtest::RoomTestWorld w;
            // Number and seed are stored before Rooms enters the tree, since the floor is built
            // from them. The stored number is that of the previous floor: 0 builds floor 1.
            SavedData::get().num_floor = floor_before;
            SavedData::get().floor_seed = seed * 7919;
            auto rooms = std::make_unique<Rooms>();
            Rooms* r = rooms.get();
            w.game_scene->add_child(std::move(rooms));
            w.step();
            SCOPED_TRACE("floor " + std::to_string(floor_before + 1) + " seed " +
                         std::to_string(seed * 7919));
            FloorGrid grid;
            eng::Node2D* spawn = nullptr;
            eng::Node2D* stairs = nullptr;
            std::vector<eng::Rect2> areas;
            for (auto& c : r->children()) {
                auto* room = dynamic_cast<DungeonRoom*>(c.get());
                ASSERT_NE(room, nullptr);
                ASSERT_NE(room->tilemap, nullptr);
                grid.add(room->tilemap);
                if (!spawn) spawn = dynamic_cast<eng::Node2D*>(room->get_node("PlayerSpawnPos"));
                if (auto* s = dynamic_cast<eng::Node2D*>(room->get_node("Stairs"))) stairs = s;
                eng::Rect2 area = room->get_minimap_world_rect();
                for (const eng::Rect2& other : areas)
                    EXPECT_FALSE(area.intersects(other)) << room->get_name();
                areas.push_back(area);
            }
            ASSERT_NE(spawn, nullptr);
            ASSERT_NE(stairs, nullptr);
            Vec2i from = world_cell(spawn->get_global_position()),
                  to = world_cell(stairs->get_global_position());
            std::set<Vec2i> seen{from};
            std::queue<Vec2i> q;
            q.push(from);
            // Stops as soon as the stairs are reached; unlike the search in a single room, it does
            // not ask whether every floor cell can be walked to.
            while (!q.empty() && !seen.count(to)) {
                Vec2i c = q.front();
                q.pop();
                for (Vec2i d : {Vec2i(1, 0), Vec2i(-1, 0), Vec2i(0, 1), Vec2i(0, -1)})
                    if (grid.walkable(c + d) && seen.insert(c + d).second) q.push(c + d);
            }
            EXPECT_TRUE(seen.count(to)) << "the stairs cannot be reached";
            ++checked;
        }
    }
    // Three floor kinds times 60 seeds; this fails if the loops are changed to cover fewer floors.
    EXPECT_EQ(checked, 180);
}

}  // namespace
