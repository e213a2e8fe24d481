#pragma once
// The caller's room: what enemies, props and run events ask of the `DungeonRoom` they live in.
// An enemy's room is its parent (every enemy is a direct child of its room); a node deeper in
// a room (a prop's part, a summon's effect) asks the nearest room above it. When the caller has
// no such room, a command is skipped and a query answers as a room-less caller would need.
//
// Commands are noted for tests (Recorder.h); queries are not.
#include <string>

#include "engine/math/Rect2.h"
#include "engine/math/Vec2.h"

namespace eng {
class Node;
class TileMap;
}  // namespace eng

namespace game {
class DungeonRoom;
}

namespace game::links {

// The caller's parent as a room, or null.
DungeonRoom* parent_room(const eng::Node* from);
// The nearest room above the caller, or null.
DungeonRoom* enclosing_room(const eng::Node* from);

// --- commands to the parent room ---
// A counted enemy left: the room's live count goes down (and the clear may follow), unless the
// room's last recount had already left that enemy out.
void enemy_left_room(const eng::Node* from);
// An enemy was added to the room at run time (summons, split slimes): the live count goes up.
void register_dynamic_enemy(const eng::Node* from);
// A secret guardian fell at a world position: at the end of the step its parent room places the
// guardian's reward chest there and announces it.
void defer_secret_guardian_defeated(const eng::Node* from, eng::Vec2 world_pos,
                                    const std::string& display_name);

// --- queries of the parent room ---
// Without a room no cell is walkable.
bool is_walkable_cell(const eng::Node* from, eng::Vec2i cell);
// Without a room the position itself.
eng::Vec2 nearest_walkable_position(const eng::Node* from, eng::Vec2 room_local_pos);

// --- the floor's rooms (the children of the in-run scene's "Rooms") ---
// The tile map of a floor room ("TileMap", else "TileMap2"; rooms without either are passed
// by): the first room whose tile map's world rectangle holds `world_pos`, else the one whose
// rectangle centre is nearest (the first of equals). Null when the floor has no such room.
eng::TileMap* floor_room_tile_map(const eng::Node* from, eng::Vec2 world_pos);
// The in-run scene's room container "Rooms" (a child of the current scene), or null.
eng::Node* floor_rooms(const eng::Node* from);
// A floor room's area for the map, in world coordinates: a `DungeonRoom`'s authored tile area;
// for any other node its tile layer's used cells ("TileMap", else "TileMap2"); a rectangle of
// zero size without either.
eng::Rect2 floor_room_map_rect(const eng::Node* room);
// The world rectangle of a tile map's used cells (16-px tiles), corridor cells included; an
// empty rectangle at the map's position when no cell is used.
eng::Rect2 tile_map_world_rect(const eng::TileMap& map);

}  // namespace game::links
