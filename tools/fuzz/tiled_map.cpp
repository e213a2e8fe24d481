// Fuzz target for the room map loader: the input is read once as a map (against a fixed tile
// set) and once as a tile set. Neither may crash, hang or read out of bounds.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/tiles/TileMap.h"
#include "engine/tiles/TiledMap.h"

namespace {
std::shared_ptr<const eng::TileSet> fixed_tile_set() {
    static std::shared_ptr<const eng::TileSet> ts = [] {
        auto t = std::make_shared<eng::TileSet>();
        t->add_source(1).create_tile().add_collision_polygon(0, {{0, 0}, {16, 0}, {16, 16}, {0, 16}});
        t->add_source(14).create_tile();
        return t;
    }();
    return ts;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    eng::TiledLoader loader;
    loader.set_tile_set_source([](const std::string&, eng::TiledError&) { return fixed_tile_set(); });
    eng::TiledMap map;
    eng::TiledError err;
    if (loader.parse_map(text, "fuzz.tmj", map, err)) {
        for (auto& layer : map.tile_layers) {
            auto tm = map.build_tile_map(layer);
            (void)tm->get_used_rect();
        }
    } else {
        (void)err.text();
    }
    eng::TileSet ts;
    eng::TiledLoader::parse_tile_set(text, "fuzz.tsj", ts, err);
    return 0;
}
