#pragma once
// A room for encounter tests: walls around a rectangle of floor (cells -7..7 by -5..5 unless
// told), the four containers, markers where the test puts them, and the variety's roll set by
// the test. The tile map sits at the room's origin, so cell(x, y) is a cell's centre in room
// coordinates.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/SceneRegistry.h"
#include "engine/physics/Area2D.h"
#include "engine/physics/Shape2D.h"
#include "engine/tiles/TileMap.h"
#include "engine/tiles/TileSet.h"
#include "scenes/characters/Enemies/Base/EnemyController.h"
#include "scenes/characters/Enemies/EnemyScenes.h"
#include "scenes/rooms/DungeonRoom.h"
#include "scenes/rooms/EncounterTables.h"
#include "tests/scenes/rooms/RoomTestWorld.h"

namespace qvtest {

inline constexpr int kWall = 1, kFloor = 14;

inline std::shared_ptr<eng::TileSet> encounter_tile_set() {
    auto ts = std::make_shared<eng::TileSet>();
    ts->add_source(kWall).create_tile().add_collision_polygon(0, {{0, 0}, {16, 0}, {16, 16}, {0, 16}});
    ts->add_source(kFloor).create_tile();
    return ts;
}

// The centre of a cell in room coordinates (the tile map sits at the room's origin).
inline eng::Vec2 cell(int x, int y) {
    return {x * 16.0f + 8.0f, y * 16.0f + 8.0f};
}

// A room for the encounter: walls around cells x0..x1 by y0..y1, floor inside, the four
// containers, and the variety's roll set by the test.
class EncounterRoom : public game::DungeonRoom {
public:
    // Named as a spawn room, so that its run variety lays no floor feature of its own.
    EncounterRoom() : DungeonRoom("EncounterRoom") {
        decorate_room = false;
        scene_path = "scenes/rooms/SpawnRoomEncounter";
    }
    void roll(std::string modifier, std::string archetype) {
        _room_modifier = std::move(modifier);
        _room_archetype = std::move(archetype);
    }
    void spawn_now() { _spawn_enemies(); }
    void mark_activated() { _activated = true; }
};

struct Layout {
    int x0 = -7, y0 = -5, x1 = 7, y1 = 5;
    std::vector<eng::Vec2> markers;
    bool tile_map = true;
    bool enemy_positions = true;
};

inline std::unique_ptr<EncounterRoom> make_room(const Layout& l) {
    auto room = std::make_unique<EncounterRoom>();
    if (l.tile_map) {
        auto* map = room->add_child_new<eng::TileMap>("TileMap");
        map->set_tile_set(encounter_tile_set());
        for (int y = l.y0; y <= l.y1; ++y)
            for (int x = l.x0; x <= l.x1; ++x)
                map->set_cell(0, {x, y}, (x == l.x0 || x == l.x1 || y == l.y0 || y == l.y1) ? kWall : kFloor);
    }
    room->add_child_new<eng::Node2D>("Doors");
    room->add_child_new<eng::Node2D>("Entrance");
    auto* detector = room->add_child_new<eng::Area2D>("PlayerDetector");
    detector->set_collision_mask(2);
    detector->add_shape(eng::Shape2D::rectangle({200, 160}));
    if (l.enemy_positions) {
        auto* markers = room->add_child_new<eng::Node2D>("EnemyPositions");
        for (eng::Vec2 m : l.markers) markers->add_child_new<eng::Node2D>("Marker")->position = m;
    }
    return room;
}

// A test world on floor 1 with the game's own enemy scenes, and the room the test adds to it.
class EncounterTest : public ::testing::Test {
protected:
    void SetUp() override {
        game::register_enemy_scenes(eng::SceneRegistry::global());
        w.sd().num_floor = 1;
    }
    // The room sits away from the world's origin, so room and world positions differ.
    EncounterRoom* add(const Layout& l = {}, eng::Vec2 at = {320, 160}) {
        auto r = make_room(l);
        EncounterRoom* room = r.get();
        room->position = at;
        w.game_scene->add_child(std::move(r));
        return room;
    }
    // The room's children built from a scene path.
    static std::vector<eng::Node2D*> children_from(eng::Node* room, std::string_view path) {
        std::vector<eng::Node2D*> out;
        for (const auto& c : room->children())
            if (c->get_scene_file_path() == path) out.push_back(dynamic_cast<eng::Node2D*>(c.get()));
        return out;
    }
    static std::vector<game::EnemyController*> enemies_of(eng::Node* room) {
        std::vector<game::EnemyController*> out;
        for (const auto& c : room->children())
            if (auto* e = dynamic_cast<game::EnemyController*>(c.get())) out.push_back(e);
        return out;
    }
    static size_t puffs(eng::Node* room) { return children_from(room, game::SPAWN_EXPLOSION_PATH).size(); }

    RoomTestWorld w;
};

}  // namespace qvtest
