/*
 * Connects nodes to the dungeon room they belong to and finds rooms and tile maps on the current
 * floor. Commands are noted first, then sent to the caller's direct parent if that is a room; the
 * walkability queries use the same parent but are not noted. The floor lookups start from the
 * current scene's "Rooms" node and compare world rectangles built by tile_map_world_rect.
 */
#include "scenes/links/Room.h"

#include <limits>

#include "engine/core/SceneTree.h"
#include "engine/tiles/TileMap.h"
#include "scenes/links/Recorder.h"
#include "scenes/rooms/DungeonRoom.h"

namespace game::links {

DungeonRoom* parent_room(const eng::Node* from) {
    // Looks one level up only; a node nested deeper in a room gets null here and needs
    // enclosing_room.
    return from ? dynamic_cast<DungeonRoom*>(from->get_parent()) : nullptr;
}

DungeonRoom* enclosing_room(const eng::Node* from) {
    return eng::find_ancestor<DungeonRoom>(from);
}

void enemy_left_room(const eng::Node* from) {
    note(ROOM, "enemy_left_room", "", from);
    if (DungeonRoom* room = parent_room(from)) room->_on_enemy_left(from);
}

void register_dynamic_enemy(const eng::Node* from) {
    note(ROOM, "register_dynamic_enemy", "", from);
    if (DungeonRoom* room = parent_room(from)) room->register_dynamic_enemy();
}

void defer_secret_guardian_defeated(const eng::Node* from, eng::Vec2 world_pos,
                                    const std::string& display_name) {
    // The noted operation has no "defer_" prefix, unlike the function's name, and tests have to
    // match it that way.
    note(ROOM, "secret_guardian_defeated", display_name, from);
    DungeonRoom* room = parent_room(from);
    if (!room) return;
    // The room may be freed before the deferred call runs, so the callback holds a Ref and checks
    // it again instead of keeping the raw pointer.
    eng::Ref<DungeonRoom> where(room);
    room->call_deferred([where, world_pos, display_name] {
        if (DungeonRoom* r = where.get()) r->on_secret_guardian_defeated(world_pos, display_name);
    });
}

bool is_walkable_cell(const eng::Node* from, eng::Vec2i cell) {
    DungeonRoom* room = parent_room(from);
    return room && room->_is_walkable_cell(cell);
}

eng::Vec2 nearest_walkable_position(const eng::Node* from, eng::Vec2 room_local_pos) {
    DungeonRoom* room = parent_room(from);
    return room ? room->_nearest_walkable_position(room_local_pos) : room_local_pos;
}

eng::Rect2 tile_map_world_rect(const eng::TileMap& map) {
    eng::Rect2i used = map.get_used_rect();
    if (!used.has_area()) return eng::Rect2(map.get_global_position(), {});
    const eng::Vec2 half{8.0f, 8.0f};
    // map_to_local gives cell centres, so half a tile is added on each side. Used cells from (0,
    // 0) with size 3 x 2 have corner centres (8, 8) and (40, 24) on an unmoved map, which gives a
    // rectangle from (0, 0) to (48, 32). The size is one past the last cell, hence the minus one.
    eng::Vec2 a = map.to_global(map.map_to_local(used.position)) - half;
    eng::Vec2 b = map.to_global(map.map_to_local(used.position + used.size - eng::Vec2i{1, 1})) + half;
    // A mirrored or turned map can swap the corners, so they are sorted to keep the size from
    // going negative.
    eng::Vec2 lo{std::min(a.x, b.x), std::min(a.y, b.y)};
    eng::Vec2 hi{std::max(a.x, b.x), std::max(a.y, b.y)};
    return eng::Rect2(lo, hi - lo);
}

eng::Node* floor_rooms(const eng::Node* from) {
    eng::SceneTree* tree = from ? from->get_tree() : nullptr;
    eng::Node* scene = tree ? tree->current_scene() : nullptr;
    return scene ? scene->get_node("Rooms") : nullptr;
}

eng::Rect2 floor_room_map_rect(const eng::Node* room) {
    // A null room fails this cast too and is caught by the next test.
    if (auto* r = dynamic_cast<const DungeonRoom*>(room)) return r->get_minimap_world_rect();
    if (!room) return {};
    auto* map = room->get_node_as<eng::TileMap>("TileMap");
    if (!map) map = room->get_node_as<eng::TileMap>("TileMap2");
    return map ? tile_map_world_rect(*map) : eng::Rect2{};
}

eng::TileMap* floor_room_tile_map(const eng::Node* from, eng::Vec2 world_pos) {
    eng::Node* rooms = floor_rooms(from);
    if (!rooms) return nullptr;
    eng::TileMap* nearest = nullptr;
    float best = std::numeric_limits<float>::infinity();
    for (const auto& room : rooms->children()) {
        auto* map = room->get_node_as<eng::TileMap>("TileMap");
        if (!map) map = room->get_node_as<eng::TileMap>("TileMap2");
        if (!map) continue;
        eng::Rect2 rect = tile_map_world_rect(*map);
        // The first match in child order wins, so where rectangles overlap the earlier room is
        // returned.
        if (rect.has_point(world_pos)) return map;
        float d = (rect.center() - world_pos).length_squared();
        // Starting from infinity lets the first room with a map become the candidate, and the
        // strict comparison keeps the earlier one on a tie. Squared distances order the same way
        // as real ones.
        if (d < best) {
            best = d;
            nearest = map;
        }
    }
    return nearest;
}

}  // namespace game::links
