/*
 * Tests reading Tiled maps and tile sets from JSON, building a colliding TileMap from them, and
 * refusing bad input with an error that names the place. The good fixtures are loaded from disk
 * once as they are; the refusal tests patch a single member of the same fixtures in memory and
 * parse the result, so each case differs from a valid file in one spot. The fixtures' sizes, ids
 * and order of layers and objects are therefore part of these tests: editing them can shift what a
 * JSON pointer below refers to.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/SceneTree.h"
#include "engine/io/Files.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/tiles/TileMap.h"
#include "engine/tiles/TiledMap.h"

using namespace eng;

namespace {

// Built from the source directory given at compile time, so the tests do not depend on where they
// are run.
const std::string kDir = std::string(QV_SOURCE_DIR) + "/tests/engine/tiles/fixtures";

std::string fixture(const std::string& name) {
    std::string text;
    // An ASSERT cannot be used in a function that returns a value, so a failed read is recorded
    // and the text is returned anyway; parsing it as JSON would then throw.
    EXPECT_TRUE(read_file(kDir + "/" + name, text));
    return text;
}

TEST(TiledMap, LoadsAGoodRoom) {
    TiledLoader loader;
    TiledMap map;
    TiledError err;
    ASSERT_TRUE(loader.load_map(kDir + "/good_room.tmj", map, err)) << err.text();
    EXPECT_EQ(map.width, 4);
    EXPECT_EQ(map.height, 3);
    EXPECT_EQ(map.tile_set_path, kDir + "/room_tiles.tsj");
    ASSERT_EQ(map.tile_layers.size(), 2u);

    // Tile ids are source ids (gid - firstgid); flip bits are dropped.
    const TiledTileLayer* main = map.find_tile_layer("TileMap");
    ASSERT_TRUE(main);
    EXPECT_EQ(main->source_at(0, 0), 1);
    EXPECT_EQ(main->source_at(3, 0), 5);
    EXPECT_EQ(main->source_at(3, 1), 5);
    EXPECT_EQ(main->source_at(2, 2), 14);
    // -1 marks a cell with no tile.
    EXPECT_EQ(main->source_at(0, 2), -1);
    const TiledTileLayer* overlay = map.find_tile_layer("TileMap2");
    ASSERT_TRUE(overlay);
    EXPECT_NEAR(overlay->tint.g, 128 / 255.0f, 1e-4f);
    EXPECT_NEAR(overlay->tint.a, 0.5f, 1e-4f);

    EXPECT_EQ(map.properties.at("safe_room"), Variant(true));
    EXPECT_EQ(map.properties.at("arena_variant").to_int(), -3);
    EXPECT_EQ(map.properties.at("title").to_string(), "Hall");
    EXPECT_NEAR(map.properties.at("glow").to_color().a, 128 / 255.0f, 1e-4f);
    EXPECT_DOUBLE_EQ(map.properties.at("weight").to_real(), 0.5);

    const TiledObject* spawn = map.find_object("PlayerSpawnPos");
    ASSERT_TRUE(spawn);
    EXPECT_EQ(spawn->kind, TiledObject::Kind::Point);
    EXPECT_EQ(spawn->position, Vec2(28, 24));  // layer offset included
    const TiledObject* det = map.find_object("PlayerDetector");
    ASSERT_TRUE(det);
    EXPECT_EQ(det->kind, TiledObject::Kind::Rectangle);
    EXPECT_EQ(det->rect(), Rect2(20, 16, 32, 16));
    const TiledObject* door = map.find_object("Door");
    ASSERT_TRUE(door);
    // An object with a scene path counts as an instance, whatever its shape.
    EXPECT_EQ(door->kind, TiledObject::Kind::Instance);
    EXPECT_EQ(door->scene, "scenes/props/Door");
    EXPECT_EQ(door->type, "door");

    // Wall tiles carry collision on physics layer 0, floor tiles none.
    const TileSource* wall = map.tile_set->get_source(1);
    ASSERT_TRUE(wall);
    // Picture paths come out joined to the tile set's directory, not left relative.
    EXPECT_EQ(wall->texture, kDir + "/tiles/top_wall.png");
    EXPECT_TRUE(wall->get_tile_data({})->has_collision(0));
    EXPECT_TRUE(map.tile_set->get_source(5)->get_tile_data({})->has_collision(0));
    EXPECT_FALSE(map.tile_set->get_source(14)->get_tile_data({})->has_collision(0));
}

TEST(TiledMap, BuiltTileMapCollidesWhereTheWallsAre) {
    TiledLoader loader;
    TiledMap map;
    TiledError err;
    ASSERT_TRUE(loader.load_map(kDir + "/good_room.tmj", map, err)) << err.text();
    SceneTree tree;
    // The tree takes ownership, and add_child hands back a plain node pointer; the cast holds
    // because build_tile_map made a TileMap. The pointer is good only as long as the tree lives.
    TileMap* tm = static_cast<TileMap*>(tree.root()->add_child(map.build_tile_map(*map.find_tile_layer("TileMap"))));
    EXPECT_EQ(tm->get_name(), "TileMap");
    // The bounds cover the full 4 x 3 map although cell (0, 2) is empty, since other cells reach
    // its row and column.
    EXPECT_EQ(tm->get_used_rect(), Rect2i(0, 0, 4, 3));
    EXPECT_EQ(tm->get_cell_source_id(0, {1, 1}), 14);
    // Source 5 is a half-cell wall on the right side of its cell (x in [56, 64)).
    auto* world = PhysicsWorld2D::of(&tree);
    // The ray starts in floor cell (2, 1) and runs right. Cell (3, 1) begins at x = 48, so a hit
    // at 56 proves that the tile's own polygon is used and not the whole cell. No physics step
    // comes first: the walls must answer as soon as the map is in the tree.
    auto hit = world->intersect_ray({{40, 24}, {70, 24}});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, tm);
    EXPECT_NEAR(hit->position.x, 56.0f, 1e-3f);
    EXPECT_EQ(hit->cell, Vec2i(3, 1));
    // A second load reuses the tile set.
    TiledMap again;
    ASSERT_TRUE(loader.load_map(kDir + "/good_room.tmj", again, err));
    EXPECT_EQ(again.tile_set, map.tile_set);
}

// A fixture with one member replaced by `value` (JSON text), or removed when it is "null".
nlohmann::json patched_fixture(const char* file, const char* json_pointer, const char* value) {
    nlohmann::json j = nlohmann::json::parse(fixture(file));
    nlohmann::json::json_pointer ptr(json_pointer);
    nlohmann::json v = nlohmann::json::parse(value);
    // Removal goes through the parent with the last part of the pointer as a key, so it works for
    // members of objects, not for elements of arrays. A case also cannot set a member to a real
    // null.
    if (v.is_null())
        j[ptr.parent_pointer()].erase(ptr.back());
    else
        j[ptr] = v;
    // Assigning through the pointer adds what is absent: "/tilesets/1" appends a second tile set,
    // and "/layers/0/chunks" gives the layer a new member.
    return j;
}

struct BadCase {
    const char* name;
    const char* json_pointer;  // member of the good map to replace (or remove with a null value)
    const char* value;         // JSON text; "null" removes
    // Empty when the fault belongs to the map as a whole, or when the layer has no name to give.
    const char* layer;         // layer named in the error
    const char* message;       // part of the message
};

class BadMapTest : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadMapTest, RefusedWithFileAndLayerNamed) {
    const BadCase& c = GetParam();
    nlohmann::json j = patched_fixture("good_room.tmj", c.json_pointer, c.value);
    TiledLoader loader;
    TiledMap map;
    TiledError err;
    // The map's text is passed in directly, so this path serves for the error and for finding the
    // tile set beside it. It must stay in the fixtures directory, or the cases about layers would
    // fail on the tile set first.
    const std::string file = kDir + "/bad_room.tmj";
    EXPECT_FALSE(loader.parse_map(j.dump(), file, map, err));
    EXPECT_EQ(err.file, file);
    EXPECT_EQ(err.layer, c.layer);
    // Only a part of the message is compared, so wording around it may change.
    EXPECT_NE(err.message.find(c.message), std::string::npos) << err.text();
    EXPECT_NE(err.text().find(file), std::string::npos);
}

// Some patches break more than one rule, so the order of the loader's checks matters: a height of
// 100000 also disagrees with the layers, yet the map size must be reported, with no layer named.
// Entry 5 of a layer 4 cells wide is row 1, column 1, which is why the unknown tile is reported at
// cell (1, 1). Three numbers fall short of the 12 cells that a 4 x 3 map needs.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadMapTest,
    ::testing::Values(
        BadCase{"isometric", "/orientation", "\"isometric\"", "", "orthogonal"},
        BadCase{"infinite", "/infinite", "true", "", "finite"},
        BadCase{"tile_size", "/tilewidth", "32", "", "16 x 16"},
        BadCase{"no_width", "/width", "null", "", "map size"},
        BadCase{"huge", "/height", "100000", "", "map size"},
        BadCase{"two_tile_sets", "/tilesets/1", "{\"firstgid\": 30, \"source\": \"room_tiles.tsj\"}", "", "exactly one"},
        BadCase{"embedded_tile_set", "/tilesets/0/source", "null", "", "external .tsj"},
        BadCase{"missing_tile_set", "/tilesets/0/source", "\"nowhere.tsj\"", "", "cannot be read"},
        BadCase{"base64", "/layers/0/encoding", "\"base64\"", "TileMap", "plain list"},
        BadCase{"compressed", "/layers/0/compression", "\"zlib\"", "TileMap", "compressed"},
        BadCase{"chunks", "/layers/0/chunks", "[]", "TileMap", "chunked"},
        BadCase{"short_data", "/layers/0/data", "[1, 2, 3]", "TileMap", "holds 3 cells"},
        BadCase{"text_cell", "/layers/1/data/5", "\"x\"", "TileMap2", "not a tile number"},
        BadCase{"negative_cell", "/layers/1/data/5", "-4", "TileMap2", "not a tile number"},
        BadCase{"unknown_tile", "/layers/1/data/5", "9", "TileMap2", "cell (1, 1) uses tile 9"},
        BadCase{"layer_size", "/layers/0/width", "5", "TileMap", "size differs"},
        BadCase{"image_layer", "/layers/1/type", "\"imagelayer\"", "TileMap2", "'imagelayer'"},
        BadCase{"group_layer", "/layers/2/type", "\"group\"", "Markers", "'group'"},
        BadCase{"duplicate_layer", "/layers/1/name", "\"TileMap\"", "TileMap", "share this name"},
        BadCase{"unnamed_layer", "/layers/0/name", "\"\"", "", "no name"},
        BadCase{"ellipse_object", "/layers/2/objects/1/ellipse", "true", "Markers", "ellipse"},
        BadCase{"tile_object", "/layers/2/objects/0/gid", "3", "Markers", "gid"},
        BadCase{"polygon_object", "/layers/2/objects/1/polygon", "[]", "Markers", "polygon"},
        BadCase{"empty_scene", "/layers/2/objects/2/properties/0/value", "\"\"", "Markers", "scene path"},
        BadCase{"bad_property", "/properties/1/value", "\"three\"", "", "'arena_variant'"},
        BadCase{"class_property", "/properties/0/type", "\"class\"", "", "'class'"},
        BadCase{"not_a_map", "/type", "\"tileset\"", "", "not a Tiled map"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TiledMap, RefusesTextThatIsNotJson) {
    TiledLoader loader;
    TiledMap map;
    TiledError err;
    EXPECT_FALSE(loader.parse_map("{\"width\": 3,", "rooms/Broken.tmj", map, err));
    // The exact text, to pin down the form without a layer: file, colon, message.
    EXPECT_EQ(err.text(), "rooms/Broken.tmj: not valid JSON");
    EXPECT_FALSE(loader.load_map(kDir + "/missing.tmj", map, err));
    EXPECT_NE(err.text().find("missing.tmj: cannot be read"), std::string::npos);
}

// Like BadCase but with no layer, as a tile set has none.
struct BadTileSetCase {
    const char* name;
    const char* json_pointer;
    const char* value;
    const char* message;
};

class BadTileSetTest : public ::testing::TestWithParam<BadTileSetCase> {};

TEST_P(BadTileSetTest, RefusedWithFileNamed) {
    const BadTileSetCase& c = GetParam();
    nlohmann::json j = patched_fixture("room_tiles.tsj", c.json_pointer, c.value);
    TileSet ts;
    TiledError err;
    // Called without a loader, since parsing a tile set needs no state from one; the path serves
    // as the name in the error.
    EXPECT_FALSE(TiledLoader::parse_tile_set(j.dump(), "rooms/room_tiles.tsj", ts, err));
    EXPECT_EQ(err.file, "rooms/room_tiles.tsj");
    EXPECT_NE(err.message.find(c.message), std::string::npos) << err.text();
}

// Errors name a tile by its id, not its place in the list: the third entry is tile 10. The "twice"
// case gives the second entry the first one's id. In the concave outline the third point cuts in
// to x = 2 between two points at x = 8; the parser refuses such a shape, whereas TileData on its
// own would quietly take the hull.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadTileSetTest,
    ::testing::Values(
        BadTileSetCase{"tile_size", "/tileheight", "8", "16 x 16"},
        BadTileSetCase{"no_image", "/tiles/2/image", "null", "tile 10 has no image"},
        BadTileSetCase{"twice", "/tiles/1/id", "1", "listed twice"},
        BadTileSetCase{"concave", "/tiles/1/objectgroup/objects/0/polygon",
                       "[{\"x\":0,\"y\":0},{\"x\":8,\"y\":0},{\"x\":2,\"y\":4},{\"x\":8,\"y\":16},{\"x\":0,\"y\":16}]",
                       "convex"},
        BadTileSetCase{"ellipse", "/tiles/0/objectgroup/objects/0/ellipse", "true", "rectangles and polygons"},
        BadTileSetCase{"flat_rect", "/tiles/0/objectgroup/objects/0/height", "0", "no area"},
        BadTileSetCase{"rotated", "/tiles/0/objectgroup/objects/0/rotation", "45", "rotated"},
        BadTileSetCase{"empty", "/tiles", "[]", "no tiles"}),
    [](const auto& info) { return std::string(info.param.name); });

// One picture cut into a grid: 6 tiles in 3 columns make two rows, and each tile becomes a source
// whose id is its number in the grid.
TEST(TiledMap, AtlasTileSetGivesOneSourcePerTile) {
    const char* text = R"({"type":"tileset","tilewidth":16,"tileheight":16,"image":"atlas.png","columns":3,
        "tilecount":6,"margin":1,"spacing":2,
        "tiles":[{"id":4,"objectgroup":{"objects":[{"x":0,"y":0,"width":16,"height":16}]}}]})";
    TileSet ts;
    TiledError err;
    ASSERT_TRUE(TiledLoader::parse_tile_set(text, "rooms/atlas.tsj", ts, err)) << err.text();
    // All six exist although the list mentions only tile 4; an entry there adds details such as
    // collision, it does not create the tile.
    EXPECT_EQ(ts.get_source_count(), 6);
    const TileSource* s = ts.get_source(4);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->texture, "rooms/atlas.png");
    // Tile 4 is in column 1, row 1. Each step is 16 pixels plus 2 of spacing, after a margin of 1,
    // which gives 19 on both axes.
    EXPECT_EQ(s->region_origin, Vec2i(1 + 18, 1 + 18));
    EXPECT_TRUE(s->get_tile_data({})->has_collision(0));
    // Tile 3 has no entry in the list, so it is present but does not collide.
    EXPECT_FALSE(ts.get_source(3)->get_tile_data({})->has_collision(0));
}

}  // namespace
