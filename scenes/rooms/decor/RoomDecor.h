#pragma once
// RoomDecor: dresses one room once its floor is built. The room adds this child at its set-up
// and calls `build` at the end of that step, after the floor generator has moved the room and
// carved the corridor above it. From the room's main tile map alone it lays bone and skull
// decals on the floor, one or two marks of the floor theme beside a wall, one or two wall
// torches in the theme's light, a waving wall flag past the first theme and, in a special room,
// the floor's key and chest. It keeps clear of the entrance, the doors, the enemy and spawn
// markers, the traps and the bodies already standing in the room. Every node it makes is a
// child of the room; this node holds nothing afterwards.
//
// Seeded and unseeded draws: its own generator, seeded from the room, the floor and the room's
// place on the floor, picks the decal pictures and the flag's cell; the decal and mark cells
// come from the process-wide shuffles. So a rebuilt floor shows the same torches, flag and
// pictures, its decals and marks maybe elsewhere.
#include <array>
#include <cstdint>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Random.h"
#include "engine/math/Vec2.h"
#include "engine/render/Node2D.h"

namespace eng {
class TileMap;
}

namespace game {

class DungeonRoom;

class RoomDecor : public eng::Node2D {
public:
    static constexpr const char* TORCH_SCENE = "scenes/rooms/props/Torch";
    static constexpr const char* KEY_SCENE = "scenes/items/loot/SilverKey";
    static constexpr const char* CHEST_SCENE = "scenes/items/loot/LootChest";
    static constexpr std::array<const char*, 2> FLOOR_DECAL_TEXTURES = {
        "assets/sprites/variety/zk_skull.png", "assets/sprites/variety/zk_bones.png"};
    // Sheets of ten 16 x 16 frames in one row: [0] blue, [1] red.
    static constexpr std::array<const char*, 2> WALL_PROP_TEXTURES = {
        "assets/sprites/variety/final_polish/flag_blue.png", "assets/sprites/variety/final_polish/flag_red.png"};
    // Up, down, left, right.
    static constexpr std::array<eng::Vec2i, 4> CARDINALS = {{{0, -1}, {0, 1}, {-1, 0}, {1, 0}}};
    static constexpr int RESERVED_RADIUS = 1;
    static constexpr int ENTRANCE_RESERVED_RADIUS = 2;
    static constexpr int TRAP_RESERVED_RADIUS = 1;
    // Cells kept by a node marked `room_floor_reserved`, and the distance of loot from traps.
    static constexpr int MARKED_RESERVED_RADIUS = 2;
    static constexpr int LOOT_TRAP_CLEARANCE = 2;
    static constexpr int MIN_ROOM_CELLS = 6;
    static constexpr int MANY_FLOOR_CELLS = 90;
    static constexpr int FLOOR_TILE = 14;
    static constexpr eng::Color DECAL_TINT{0.92f, 0.92f, 0.92f, 0.95f};
    static constexpr int DECAL_DRAW_ORDER = 1;
    static constexpr int WALL_DRAW_ORDER = 3;
    static constexpr int LOOT_MIN_DRAW_ORDER = 3;
    static constexpr double FLAG_FPS = 8.0;
    // Torch light colours of the floor themes 0..4.
    static constexpr std::array<eng::Color, 5> TORCH_LIGHT_COLORS = {{
        {0.72f, 0.92f, 0.42f, 1.0f},
        {1.0f, 0.5f, 0.2f, 1.0f},
        {0.52f, 0.7f, 1.0f, 1.0f},
        {0.52f, 1.0f, 0.58f, 1.0f},
        {0.82f, 0.46f, 1.0f, 1.0f},
    }};

    explicit RoomDecor(std::string name = "RoomDecor") : Node2D(std::move(name)) {}

    // Dresses `room` from `tilemap` (its main map); `special_loot` places the floor's key and
    // chest. Nothing without a room, a map or the map's tile set.
    virtual void build(DungeonRoom* room, eng::TileMap* tilemap, bool special_loot = false);

    // The seed of the decoration's own generator: the text hash of "<scene>:<floor>:<index>".
    static uint32_t seed_for(const std::string& scene_path, int num_floor, int room_index);
    // The torch light of a theme (outside 0..4 the nearest end of the table).
    static eng::Color torch_light_color(int theme_index);

private:
    eng::Pcg32 _rng;
};

}  // namespace game
