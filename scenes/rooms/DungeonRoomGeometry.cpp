// DungeonRoom: the authored area, walkability and the nearest walkable spot. Positions are
// room-local; conversions go through world coordinates so the tile map may sit anywhere.
#include <limits>

#include "engine/tiles/TileMap.h"
#include "scenes/rooms/DungeonRoom.h"

namespace game {

// Goes from room to world to map space. Without a tile map it gives cell (0, 0), which looks like
// a real cell, so callers test tilemap first.
eng::Vec2i DungeonRoom::room_to_cell(eng::Vec2 room_local) const {
    if (!tilemap) return {};
    return tilemap->local_to_map(tilemap->to_local(to_global(room_local)));
}

// Gives the middle of the cell, not its corner; the half-tile steps in
// _capture_authored_minimap_rect rely on that.
eng::Vec2 DungeonRoom::cell_to_room(eng::Vec2i cell) const {
    if (!tilemap) return {};
    return to_local(tilemap->to_global(tilemap->map_to_local(cell)));
}

void DungeonRoom::_capture_authored_minimap_rect() {
    // Both rects are emptied first, so each early return leaves the "no authored area" state that
    // the other methods test with has_area().
    _authored_tile_rect = {};
    _authored_minimap_rect = {};
    if (!tilemap || !tilemap->get_tile_set()) return;
    _authored_tile_rect = tilemap->get_used_rect();
    if (!_authored_tile_rect.has_area()) {
        _authored_tile_rect = {};
        return;
    }
    eng::Vec2 half = tilemap->get_tile_set()->tile_size.to_vec2() * 0.5f;
    // end() lies one past the last cell: a 15 x 11 rect at (0, 0) ends at (15, 11), so the last
    // cell is (14, 10).
    eng::Vec2i last = _authored_tile_rect.end() - eng::Vec2i{1, 1};
    eng::Vec2 a = to_local(tilemap->to_global(tilemap->map_to_local(_authored_tile_rect.position) - half));
    eng::Vec2 b = to_local(tilemap->to_global(tilemap->map_to_local(last) + half));
    // A mirrored transform can swap the two corners; sorting them keeps the size from going
    // negative.
    eng::Vec2 lo{std::min(a.x, b.x), std::min(a.y, b.y)};
    eng::Vec2 hi{std::max(a.x, b.x), std::max(a.y, b.y)};
    _authored_minimap_rect = {lo, hi - lo};
}

eng::Rect2 DungeonRoom::get_minimap_world_rect() const {
    if (!_authored_minimap_rect.has_area()) return {get_global_position(), {}};
    eng::Vec2 a = to_global(_authored_minimap_rect.position);
    eng::Vec2 b = to_global(_authored_minimap_rect.end());
    eng::Vec2 lo{std::min(a.x, b.x), std::min(a.y, b.y)};
    eng::Vec2 hi{std::max(a.x, b.x), std::max(a.y, b.y)};
    return {lo, hi - lo};
}

bool DungeonRoom::_is_walkable_cell(eng::Vec2i cell) const {
    // With no authored rect this bound drops out and the tile alone decides.
    if (_authored_tile_rect.has_area() && !_authored_tile_rect.has_point(cell)) return false;
    if (!tilemap || tilemap->get_cell_source_id(0, cell) < 0) return false;
    const eng::TileData* data = tilemap->get_cell_tile_data(0, cell);
    if (!data) return false;
    return !data->has_collision(0);
}

// Tries the cell under p, then the 13 x 13 block around it, then the authored area, and gives p
// back unchanged if all fail. A hit returns the cell's middle, even when p was already on a
// walkable cell.
eng::Vec2 DungeonRoom::_nearest_walkable_position(eng::Vec2 p) const {
    if (!tilemap) return p;
    eng::Vec2i origin = room_to_cell(p);
    if (_is_walkable_cell(origin)) return cell_to_room(origin);
    auto search = [&](int x0, int y0, int x1, int y1, eng::Vec2i& best) {
        long best_d = std::numeric_limits<long>::max();
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                long dx = x - origin.x, dy = y - origin.y;
                long d = dx * dx + dy * dy;
                // The cheap distance test comes first, so tiles are read only for nearer cells.
                // The strict comparison lets the first cell in row order win a tie.
                if (d < best_d && _is_walkable_cell({x, y})) {
                    best_d = d;
                    best = {x, y};
                }
            }
        return best_d != std::numeric_limits<long>::max();
    };
    eng::Vec2i best;
    if (search(origin.x - 6, origin.y - 6, origin.x + 6, origin.y + 6, best)) return cell_to_room(best);
    // Leaves out the outer ring of cells: 15 columns from 0 are searched as 1..13. Fewer than
    // three columns or rows make the loops empty and the search fail.
    const eng::Rect2i& r = _authored_tile_rect;
    if (r.has_area() && search(r.position.x + 1, r.position.y + 1, r.position.x + r.size.x - 2,
                               r.position.y + r.size.y - 2, best))
        return cell_to_room(best);
    return p;
}

}  // namespace game
