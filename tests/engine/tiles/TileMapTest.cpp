/*
 * Tests the tile map as a sparse grid: setting, replacing and erasing cells, the bounds of what is
 * used, conversion between pixels and cells, and the tile data that tells walls from floor. Most
 * tests build a fresh map over the small tile set from room_tiles, whose two sources differ only
 * in whether they collide. The last test works on TileData directly, without a map.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneTree.h"
#include "engine/tiles/TileMap.h"

using namespace eng;

namespace {

// Source 1 is a wall whose polygon fills the 16 x 16 cell on physics layer 0, source 14 a floor
// with no polygon. The tests below rely on both ids.
std::shared_ptr<TileSet> room_tiles() {
    auto ts = std::make_shared<TileSet>();
    ts->add_source(1).create_tile().add_collision_polygon(0, {{0, 0}, {16, 0}, {16, 16}, {0, 16}});
    ts->add_source(14).create_tile();
    return ts;
}

TEST(TileMap, CellsUsedCellsAndUsedRect) {
    TileMap map;
    map.set_tile_set(room_tiles());
    EXPECT_EQ(map.get_used_rect(), Rect2i());
    map.set_cell(0, {2, 1}, 14);
    map.set_cell(0, {-3, 4}, 1);
    map.set_cell(0, {0, 0}, 14);
    EXPECT_EQ(map.get_cell_source_id(0, {2, 1}), 14);
    EXPECT_EQ(map.get_cell_source_id(0, {5, 5}), -1);
    EXPECT_EQ(map.get_cell_source_id(3, {2, 1}), -1);  // no such layer
    EXPECT_EQ(map.get_cell_atlas_coords(0, {2, 1}), Vec2i(0, 0));
    EXPECT_EQ(map.get_cell_atlas_coords(0, {9, 9}), Vec2i(-1, -1));
    // Sorted by y, then x, not by the order of insertion: (-3, 4) was set second but comes last.
    EXPECT_EQ(map.get_used_cells(0), (std::vector<Vec2i>{{0, 0}, {2, 1}, {-3, 4}}));  // row order
    EXPECT_EQ(map.get_used_cells_by_id(0, 14), (std::vector<Vec2i>{{0, 0}, {2, 1}}));
    // Columns -3 to 2 and rows 0 to 4, hence 6 wide and 5 high.
    EXPECT_EQ(map.get_used_rect(), Rect2i(-3, 0, 6, 5));
    map.set_cell(0, {2, 1}, 1);  // replacing keeps one cell
    EXPECT_EQ(map.get_used_cells(0).size(), 3u);
    map.erase_cell(0, {-3, 4});
    map.erase_cell(0, {40, 40});  // erasing an empty cell is harmless
    // Erasing shrinks the bounds again: what is left spans (0, 0) to (2, 1).
    EXPECT_EQ(map.get_used_rect(), Rect2i(0, 0, 3, 2));
    int overlay = map.add_layer("Overlay");
    map.set_cell(overlay, {7, 7}, 14);
    EXPECT_EQ(map.get_used_rect(), Rect2i(0, 0, 8, 8));  // every layer counts
    map.clear();
    EXPECT_TRUE(map.get_used_cells(0).empty());
    EXPECT_EQ(map.get_used_rect(), Rect2i());
}

struct ConvCase {
    Vec2 local;
    Vec2i cell;
};

class TileMapConversion : public ::testing::TestWithParam<ConvCase> {};

TEST_P(TileMapConversion, LocalToMapFloorsAndMapToLocalGivesTheCentre) {
    TileMap map;
    map.set_tile_set(room_tiles());
    EXPECT_EQ(map.local_to_map(GetParam().local), GetParam().cell);
    Vec2 c = map.map_to_local(GetParam().cell);
    // The centre must map back to its own cell; a corner lies on the border between cells and
    // would be a weaker check.
    EXPECT_EQ(map.local_to_map(c), GetParam().cell);
    EXPECT_EQ(c, GetParam().cell.to_vec2() * 16.0f + Vec2(8, 8));
}

// The negative cases tell flooring from truncation: -0.1 / 16 must give -1, not 0, and -16.5 / 16
// must give -2, while exactly -16 still belongs to cell -1.
INSTANTIATE_TEST_SUITE_P(Cases, TileMapConversion,
                         ::testing::Values(ConvCase{{0, 0}, {0, 0}}, ConvCase{{15.9f, 15.9f}, {0, 0}},
                                           ConvCase{{16, 0}, {1, 0}}, ConvCase{{-0.1f, 0}, {-1, 0}},
                                           ConvCase{{-16, -16.5f}, {-1, -2}}, ConvCase{{100, 40}, {6, 2}}));

// What a room asks to tell walkable cells: a tile without a collision polygon on physics layer 0.
struct WalkCase {
    const char* name;
    int source;  // -1: empty
    bool has_data;
    // Compared only when the cell has tile data.
    bool wall;
};

class TileWalkability : public ::testing::TestWithParam<WalkCase> {};

TEST_P(TileWalkability, TileDataAnswersTheWalkabilityRule) {
    TileMap map;
    map.set_tile_set(room_tiles());
    // A negative source leaves the cell unset, which is the empty case.
    if (GetParam().source >= 0) map.set_cell(0, {3, 3}, GetParam().source);
    const TileData* td = map.get_cell_tile_data(0, {3, 3});
    EXPECT_EQ(td != nullptr, GetParam().has_data);
    if (td) {
        EXPECT_EQ(td->get_collision_polygons_count(0) > 0, GetParam().wall);
    }
}

// Source 99 is stored in the cell but is not in the tile set, so it yields no data, just like an
// empty cell. The names become part of the test names, so they must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, TileWalkability,
                         ::testing::Values(WalkCase{"floor", 14, true, false}, WalkCase{"wall", 1, true, true},
                                           WalkCase{"empty", -1, false, false},
                                           WalkCase{"unknown_source", 99, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TileMap, LayersCarryNameTintAndEnabledFlag) {
    TileMap map;
    // A new map already has layer 0, so the added layer is a second one and changing it must leave
    // layer 0 enabled.
    EXPECT_EQ(map.get_layers_count(), 1);
    int l = map.add_layer("Marks");
    // The red above 1 has to survive unclamped.
    map.set_layer_modulate(l, Color(1.4f, 1, 1, 0.5f));
    map.set_layer_enabled(l, false);
    EXPECT_EQ(map.get_layer_name(l), "Marks");
    EXPECT_EQ(map.get_layer_modulate(l), Color(1.4f, 1, 1, 0.5f));
    EXPECT_FALSE(map.is_layer_enabled(l));
    EXPECT_TRUE(map.is_layer_enabled(0));
}

TEST(TileSet, PolygonsKeptAsConvexHullsAndDegenerateOnesDropped) {
    TileData td;
    // The points are out of order and (8, 4) lies inside the square, so the hull keeps four
    // corners.
    td.add_collision_polygon(0, {{0, 0}, {16, 16}, {16, 0}, {8, 4}, {0, 16}});
    // Three points on one diagonal: dropped without an error, so the count stays at 1.
    td.add_collision_polygon(0, {{0, 0}, {8, 8}, {16, 16}});  // no area
    ASSERT_EQ(td.get_collision_polygons_count(0), 1);
    EXPECT_EQ(td.get_collision_polygon_points(0, 0).size(), 4u);
    EXPECT_EQ(td.get_collision_polygons_count(1), 0);
}

}  // namespace
