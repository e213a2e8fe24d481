/*
 * Prepares an arena's tiles and cover, then hands over to the base room. Free functions turn sizes
 * and a variant into tiles, cells and prop kinds, and the methods apply them to the child nodes.
 * The order in the set-up matters: the cover is placed by the used rect and tiles that the layout
 * may just have written, and the base set-up comes last so that it finds both in place.
 */
#include "scenes/rooms/LargeRoom.h"

#include <algorithm>

#include "engine/tiles/TileMap.h"
#include "scenes/rooms/variety/BreakableProp.h"

namespace game {

int arena_tile(int x, int y, int width, int height) {
    const int c = width / 2;
    const bool top = y == 0;
    const bool bottom = y == height - 1;
    // Side walls are settled here, so everything below deals only with the top and bottom rows.
    if (!top && !bottom) return x == 0 ? 6 : x == width - 1 ? 5 : LargeRoom::FLOOR_TILE;
    if (x == 0) return top ? 7 : 4;
    if (x == width - 1) return top ? 8 : 3;
    // At width 23, c is 11: floor at x = 10 and 11, with frame 13 at x = 9 and frame 12 at x = 12.
    if (x == c - 1 || x == c) return LargeRoom::FLOOR_TILE;
    if (x == c - 2) return 13;
    if (x == c + 1) return 12;
    return top ? 1 : 2;
}

std::vector<eng::Vec2i> arena_overlay_cells(int variant, int c, int cy) {
    std::vector<eng::Vec2i> cells;
    switch (variant) {
        case 1:
            for (int x = c - 3; x <= c + 3; ++x)
                if (x % 2 == 0) cells.push_back({x, cy});
            break;
        case 2:
            for (int y : {cy - 2, cy + 2})
                for (int o : {-4, -2, 0, 2, 4}) cells.push_back({c + o, y});
            break;
        case 3:
            for (int x : {c - 3, c + 3})
                for (int y : {cy - 3, cy - 1, cy + 1, cy + 3}) cells.push_back({x, y});
            break;
        case 4:
            for (int o : {-3, -2, 0, 2, 3}) cells.push_back({c + o, cy});
            // Leaves out offset 0, since the row above has already added the centre cell.
            for (int o : {-3, -2, 2, 3}) cells.push_back({c, cy + o});
            break;
        case 5:
            for (int o : {-4, -2, 0, 2, 4}) cells.push_back({c + o, cy - 2});
            for (int o : {-4, -2, 0, 2, 4}) cells.push_back({c - o, cy + 2});
            break;
        default:
            break;
    }
    return cells;
}

std::string arena_cover_kind(int k, int variant) {
    if (k == 3 && variant % 2 == 1) return "explosive";
    return k % 2 == 0 ? "barrel" : "crate";
}

void LargeRoom::_setup_room() {
    auto* main = dynamic_cast<eng::TileMap*>(get_node("TileMap"));
    if (main && main->get_used_cells(0).empty()) _write_arena_layout(*main);
    _build_arena_cover();
    DungeonRoom::_setup_room();
}

void LargeRoom::_write_arena_layout(eng::TileMap& map) {
    map.clear();
    // The minimum sizes keep patterns and cover off the walls. At 15 x 11 the centre is (7, 5),
    // and offsets of up to 5 across and 3 down stay within columns 2..12 and rows 2..8.
    const int w = std::max(MIN_WIDTH_CELLS, room_width_cells);
    const int h = std::max(MIN_HEIGHT_CELLS, room_height_cells);
    const int c = w / 2, cy = h / 2;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) map.set_cell(0, {x, y}, arena_tile(x, y, w, h));
    if (auto* overlay = dynamic_cast<eng::TileMap*>(get_node("TileMap2"))) {
        overlay->clear();
        for (eng::Vec2i cell : arena_overlay_cells(arena_variant, c, cy))
            overlay->set_cell(0, cell, OVERLAY_BLOCK_TILE_INDEX);
    }
}

void LargeRoom::_build_arena_cover() {
    // An existing group means the cover is already there, so a repeated set-up adds no second set.
    if (get_node(COVER_GROUP)) return;
    auto* map = dynamic_cast<eng::TileMap*>(get_node("TileMap"));
    if (!map) return;
    eng::Rect2i used = map->get_used_rect();
    if (!used.has_area()) return;
    // Taken from the painted area rather than the size settings, so an authored map with another
    // origin works: 23 x 15 cells from (-3, 2) have their centre at (8, 9).
    const eng::Vec2i centre = used.position + eng::Vec2i{used.size.x / 2, used.size.y / 2};
    auto* group = add_child_new<eng::Node2D>(COVER_GROUP);
    // Variants outside 0..5 use the nearest row, so the lookup stays in range.
    const auto& layout = ARENA_COVER_LAYOUTS[size_t(std::clamp(arena_variant, 0, 5))];
    for (int k = 0; k < 4; ++k) {
        eng::Vec2i cell = centre + layout[size_t(k)];
        const eng::TileData* data = map->get_cell_source_id(0, cell) >= 0 ? map->get_cell_tile_data(0, cell) : nullptr;
        // Cover on a missing or solid tile is dropped, not moved; the others keep their index and
        // therefore their kind.
        if (!data || data->has_collision(0)) continue;
        auto prop = std::make_unique<BreakableProp>("ArenaCover" + std::to_string(k));
        prop->position = to_local(map->to_global(map->map_to_local(cell)));
        prop->set_meta("room_floor_reserved", true);
        // The group takes ownership in the next step, so the plain pointer is kept to set the prop
        // up once it has a parent.
        BreakableProp* raw = prop.get();
        group->add_child(std::move(prop));
        raw->setup(arena_cover_kind(k, arena_variant));
    }
}

}  // namespace game
