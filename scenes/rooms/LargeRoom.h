#pragma once
// LargeRoom: an arena room. Before the ordinary room set-up it may write a whole rectangular
// arena into its empty "TileMap" (walls around, a two-cell opening in the top and the bottom
// wall), draw one of five patterns on its "TileMap2" overlay, and stand up to four breakable
// cover props around the arena's centre under the group node "ArenaCover". Then it sets itself
// up as any room, so a generated arena is the room's authored area for everything after.
//
// A map that authors its own "TileMap" keeps it; the cover is built either way.
#include <array>
#include <string>
#include <vector>

#include "engine/math/Vec2.h"
#include "scenes/rooms/DungeonRoom.h"

namespace eng {
class TileMap;
}

namespace game {

// The arena's tile at (x, y) of a W x H arena (W >= 15, H >= 11): corners, walls, the opening
// frames 13 (left) and 12 (right) and floor.
int arena_tile(int x, int y, int width, int height);
// The overlay cells of a pattern for an arena whose centre cell is (c, cy); none for a variant
// outside 1..5.
std::vector<eng::Vec2i> arena_overlay_cells(int variant, int c, int cy);

// Cover offsets from the centre cell, k = 0..3, one row per layout.
inline constexpr std::array<std::array<eng::Vec2i, 4>, 6> ARENA_COVER_LAYOUTS = {{
    {{{-4, -2}, {4, 2}, {-4, 2}, {4, -2}}},
    {{{-5, 0}, {5, 0}, {0, -3}, {0, 3}}},
    {{{-5, -2}, {-2, 2}, {2, -2}, {5, 2}}},
    {{{-4, -3}, {4, -3}, {-4, 3}, {4, 3}}},
    {{{-5, -2}, {5, -2}, {-2, 3}, {2, 3}}},
    {{{-5, 2}, {5, 2}, {-3, -2}, {3, -2}}},
}};

// The prop kind of cover k: the fourth of an odd variant explodes (a negative variant's
// remainder is negative, so never), else barrels and crates in turn.
std::string arena_cover_kind(int k, int variant);

class LargeRoom : public DungeonRoom {
public:
    static constexpr int MIN_WIDTH_CELLS = 15;
    static constexpr int MIN_HEIGHT_CELLS = 11;
    static constexpr int FLOOR_TILE = 14;
    static constexpr int OVERLAY_BLOCK_TILE_INDEX = 10;
    static constexpr const char* COVER_GROUP = "ArenaCover";

    explicit LargeRoom(std::string name = "LargeRoom") : DungeonRoom(std::move(name)) {}

    // --- scene settings ---
    int room_width_cells = 23;
    int room_height_cells = 15;
    int arena_variant = 0;

protected:
    // Arena layout, cover, then the ordinary set-up.
    void _setup_room() override;

private:
    void _write_arena_layout(eng::TileMap& map);
    void _build_arena_cover();
};

}  // namespace game
