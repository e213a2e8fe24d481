// The room map loader on maps an editor may save: a room map whose main tile layer lost every tile
// (saved while the editor could not find the tile set) is refused with the file named.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/io/Files.h"
#include "engine/io/Resources.h"
#include "scenes/rooms/RoomScenes.h"
#include "tests/engine/io/TempDir.h"
#include "tests/scenes/rooms/RoomTestWorld.h"

namespace {

using nlohmann::json;

struct LoadCase {
    const char* name;
    void (*patch)(json& map);
    const char* error;  // part of the refusal, or nullptr when the map loads
};

void PrintTo(const LoadCase& c, std::ostream* os) { *os << c.name; }

json& tile_map_layer(json& map) {
    for (json& l : map["layers"])
        if (l["name"] == "TileMap") return l;
    ADD_FAILURE() << "no TileMap layer";
    return map;
}

void empty_cells(json& map) {
    for (json& cell : tile_map_layer(map)["data"]) cell = 0;
}

const LoadCase kCases[] = {
    {"AsCommitted", [](json&) {}, nullptr},
    {"EveryCellEmpty", empty_cells,
     "assets/rooms/Room4.tmj: layer 'TileMap': no cell holds a tile, so the room has no walls or floor"},
    {"NoMainLayer", [](json& m) { tile_map_layer(m)["name"] = "Ground"; },
     "assets/rooms/Room4.tmj: layer 'TileMap': the layer is missing"},
    {"EmptyGeneratedArena",
     [](json& m) {
         empty_cells(m);
         m["properties"].push_back({{"name", "room_width_cells"}, {"type", "int"}, {"value", 23}});
     },
     nullptr},
};

class RoomMapLoad : public ::testing::TestWithParam<LoadCase> {
protected:
    void TearDown() override { game::clear_room_map_cache(); }
    qvtest::RoomTestWorld world_;
};

TEST_P(RoomMapLoad, RefusesARoomWithNoTilesUnlessItIsAnArena) {
    const LoadCase& c = GetParam();
    std::string text;
    ASSERT_TRUE(eng::read_file(eng::resolve_resource("assets/rooms/Room4.tmj"), text));
    json map = json::parse(text);
    c.patch(map);
    // A root of its own ahead of the game's: the patched map there, the tile set from the game.
    TempDir root("room_map_load");
    std::filesystem::create_directories(root.path / "assets/rooms");
    std::ofstream(root.path / "assets/rooms/Room4.tmj") << map.dump(1);
    std::vector<std::string> roots = eng::resource_roots();
    roots.insert(roots.begin(), root.path.string());
    eng::set_resource_roots(roots);
    game::clear_room_map_cache();

    std::string why;
    auto loaded = game::load_room_map("scenes/rooms/Room4", &why);
    if (c.error) {
        EXPECT_EQ(loaded, nullptr);
        EXPECT_NE(why.find(c.error), std::string::npos) << why;
        EXPECT_EQ(eng::SceneRegistry::global().instance("scenes/rooms/Room4"), nullptr)
            << "no room is built from a refused map";
    } else {
        ASSERT_NE(loaded, nullptr) << why;
        EXPECT_EQ(loaded->path, "assets/rooms/Room4.tmj");
    }
}

INSTANTIATE_TEST_SUITE_P(SavedMaps, RoomMapLoad, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
