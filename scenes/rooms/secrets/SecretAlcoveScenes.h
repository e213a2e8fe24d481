#pragma once
// The two secret alcove scenes, "scenes/rooms/SecretRoom" and "scenes/rooms/SecretGuardianRoom":
// each names a Tiled map under assets/rooms/alcoves on the shared tile set, built into a
// `SecretRoom` (not a room: an alcove has no doors, encounter or variety of its own).
//
// - the map properties `origin_x` and `origin_y` name the doorway's middle cell; the alcove's
//   origin is that cell's centre, and its interior lies toward +x;
// - the tile layer "TileMap" becomes the alcove's tile map (its walls collide);
// - in any object layer a point becomes a marker (a plain 2D node named after it) and the
//   rectangle "Accent" both the filled `Accent` polygon and its outline, the line `AccentRim`;
//   other objects are left out with a warning.
#include <memory>
#include <string>

#include "engine/core/SceneRegistry.h"
#include "engine/tiles/TiledMap.h"

namespace game {

class SecretRoom;

// The alcove of a parsed map.
std::unique_ptr<SecretRoom> build_secret_alcove(const eng::TiledMap& map);
// The alcove of a map file, read once and kept; null (and a logged error naming the file) when
// the map cannot be read.
std::unique_ptr<SecretRoom> make_secret_alcove(const std::string& map_path);

void register_secret_alcove_scenes(eng::SceneRegistry& registry);

}  // namespace game
