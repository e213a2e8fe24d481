#pragma once
// A room for encounter tests: walls around a rectangle of floor (cells -7..7 by -5..5 unless
// told), the four containers, markers where the test puts them, and the variety's roll set by
// the test. The tile map sits at the room's origin, so cell(x, y) is a cell's centre in room
// coordinates.
#include <memory>
#include <string>
#include <vector>

#include "engine/physics/Area2D.h"
#include "engine/physics/Shape2D.h"
#include "engine/tiles/TileMap.h"
#include "engine/tiles/TileSet.h"
#include "scenes/rooms/DungeonRoom.h"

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

}  // namespace qvtest
