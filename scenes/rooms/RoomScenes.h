#pragma once
// Room scenes: each room scene path ("scenes/rooms/Room3") names a Tiled map under assets/rooms
// ("assets/rooms/Room3.tmj"). Building a scene turns the map into a DungeonRoom:
//
// - tile layers "TileMap" and "TileMap2" become the room's tile maps, at the room origin;
// - the map properties `origin_x` and `origin_y` (cells, default 0) name the map cell that lies at
//   the room origin: every cell and object is shifted by that much;
// - the object layer "Room" holds the room's direct children; any other object layer becomes a
//   2D container child named after the layer ("Doors", "Entrance", "EnemyPositions") at the
//   room origin holding its objects;
// - a point object becomes a marker (a plain 2D node), a rectangle an overlap area of that size
//   centred on the rectangle that watches the player's body (the `PlayerDetector`), and an
//   object with a `scene` property an instance of that scene at the object's place; the other
//   properties of an instance become its metadata;
// - the map properties `boss_room`, `decorate_room`, `seal_exit`, `safe_room` and
//   `spawn_safe_room_merchant` are the room's settings; the other map properties become metadata
//   of the room;
// - the scenes "LargeRoom*" are arenas (`LargeRoom`), whose map properties `room_width_cells`,
//   `room_height_cells` and `arena_variant` are settings too; an arena with an empty "TileMap"
//   layer writes its own cells at set-up.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneRegistry.h"
#include "engine/tiles/TiledMap.h"

namespace game {

class DungeonRoom;

// Every room scene the game knows, with the map file of each.
const std::vector<std::string>& room_scene_paths();
std::string room_map_path(const std::string& scene_path);  // "" for a path that is not a room scene

// The parsed map of a room scene, read once and kept; null (and `error`, naming the file) when it
// fails. A map whose "TileMap" layer holds no tile is refused unless it is a generated arena (it
// sets `room_width_cells`): that is what a save from an editor that lost the tile set leaves.
std::shared_ptr<const eng::TiledMap> load_room_map(const std::string& scene_path,
                                                   std::string* error = nullptr);
// Reads every room map now (the floor generator does this before it builds a floor).
void preload_room_maps();
// Forgets the kept maps (tests that write their own).
void clear_room_map_cache();

// Builds the room node of a map. Rooms tolerate missing parts, so any parsed map gives a room;
// an instance whose scene is unknown is left out with a warning.
std::unique_ptr<DungeonRoom> build_room(const eng::TiledMap& map, const std::string& scene_path);

// Registers the room scenes, the secret alcoves, the room props, the run-interactable stand-in
// and the floor items that room maps place.
void register_room_scenes(eng::SceneRegistry& registry);

}  // namespace game
