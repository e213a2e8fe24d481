#pragma once
// Helpers of the secret alcove tests: rooms drawn as text ('#' a wall, '.' floor, ' ' no tile,
// 'o' a second-map tile over floor) standing in a floor root "Rooms", with their variety built
// but no feature laid out (the rooms are safe rooms), so a test runs the secret step itself.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneRegistry.h"
#include "engine/tiles/TileMap.h"
#include "engine/tiles/TileSet.h"
#include "scenes/characters/Enemies/EnemyScenes.h"
#include "scenes/items/ItemScenes.h"
#include "scenes/rooms/DungeonRoom.h"
#include "scenes/rooms/variety/RoomVariety.h"
#include "tests/scenes/rooms/RoomTestWorld.h"

namespace qvtest {

inline constexpr int kSecretWall = 1, kSecretFloor = 14, kSecretOverlay = 10;

inline std::shared_ptr<eng::TileSet> secret_test_tile_set() {
    auto ts = std::make_shared<eng::TileSet>();
    ts->add_source(kSecretWall).create_tile().add_collision_polygon(0, {{0, 0}, {16, 0}, {16, 16}, {0, 16}});
    ts->add_source(kSecretFloor).create_tile();
    ts->add_source(kSecretOverlay).create_tile();
    return ts;
}

class SecretTextRoom : public game::DungeonRoom {
public:
    SecretTextRoom() : DungeonRoom("TextRoom") {
        decorate_room = false;
        safe_room = true;  // the build lays out nothing
        spawn_safe_room_merchant = false;
        scene_path = "scenes/rooms/TextRoom";
    }
};

// The room of `rows`; with `overlay`, a "TileMap2" holds the 'o' cells (and every '#' too).
inline std::unique_ptr<SecretTextRoom> secret_text_room(const std::vector<std::string>& rows, bool overlay = false) {
    auto room = std::make_unique<SecretTextRoom>();
    auto* map = room->add_child_new<eng::TileMap>("TileMap");
    map->set_tile_set(secret_test_tile_set());
    eng::TileMap* second = nullptr;
    if (overlay) {
        second = room->add_child_new<eng::TileMap>("TileMap2");
        second->set_tile_set(secret_test_tile_set());
        second->set_collision_enabled(false);
    }
    for (int y = 0; y < int(rows.size()); ++y)
        for (int x = 0; x < int(rows[size_t(y)].size()); ++x) {
            const char c = rows[size_t(y)][size_t(x)];
            if (c == '#') map->set_cell(0, {x, y}, kSecretWall);
            if (c == '.' || c == 'o') map->set_cell(0, {x, y}, kSecretFloor);
            if (second && (c == 'o' || c == '#')) second->set_cell(0, {x, y}, kSecretOverlay);
        }
    room->add_child_new<eng::Node2D>("Doors");
    return room;
}

// A walled box of floor, `w` by `h` cells.
inline std::vector<std::string> secret_box(int w, int h) {
    std::vector<std::string> rows(size_t(h), "#" + std::string(size_t(w - 2), '.') + "#");
    rows.front() = rows.back() = std::string(size_t(w), '#');
    return rows;
}

class SecretRoomWorld : public RoomTestWorld {
public:
    SecretRoomWorld() {
        register_item_scenes_once();
        sd().num_floor = 1;
        floor_root = game_scene->add_child_new<eng::Node2D>("Rooms");
    }
    static void register_item_scenes_once() {
        game::register_item_scenes(eng::SceneRegistry::global());
        game::register_enemy_scenes(eng::SceneRegistry::global());
    }
    SecretTextRoom* add(std::unique_ptr<SecretTextRoom> room, eng::Vec2 at = {}) {
        SecretTextRoom* r = room.get();
        r->position = at;
        floor_root->add_child(std::move(room));
        return r;
    }
    static game::RoomVariety* variety(eng::Node* room) {
        return dynamic_cast<game::RoomVariety*>(room->get_node("RunVariety"));
    }

    eng::Node2D* floor_root = nullptr;
};

}  // namespace qvtest
