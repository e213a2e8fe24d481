/*
 * Turns a Tiled map into a `SecretRoom` node tree and registers a factory for each of the two
 * alcove scenes. A registry factory calls `make_secret_alcove`, which takes the parsed map from a
 * shared cache or loads it, then hands it to `build_secret_alcove`. Tiles and objects are both
 * moved so that the origin cell's centre lands on (0, 0), and the two shifts must agree or markers
 * would drift off the tiles.
 */
#include "scenes/rooms/secrets/SecretAlcoveScenes.h"

#include <map>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Line2D.h"
#include "engine/render/Polygon2D.h"
#include "engine/tiles/TileMap.h"
#include "scenes/rooms/secrets/SecretRoom.h"
#include "scenes/rooms/secrets/SecretTables.h"

namespace game {

namespace {

constexpr float kCell = 16.0f;
constexpr float kRimWidth = 1.0f;

struct AlcoveMapCache {
    eng::TiledLoader loader;
    std::map<std::string, std::shared_ptr<const eng::TiledMap>> maps;
};

// Created on first use and kept for the rest of the program, so every alcove shares one loader and
// one set of parsed maps.
AlcoveMapCache& cache() {
    static AlcoveMapCache c;
    return c;
}

// A missing property counts as 0, so a map without origin properties has its doorway at cell (0,
// 0).
int int_property(const eng::TiledProperties& props, const char* key) {
    auto it = props.find(key);
    return it == props.end() ? 0 : int(it->second.to_int(0));
}

}  // namespace

std::unique_ptr<SecretRoom> build_secret_alcove(const eng::TiledMap& map) {
    auto alcove = std::make_unique<SecretRoom>();
    // With origin (0, 2) the cell's centre is pixel (8, 40), so the shift is (-8, -40) and an
    // object at (40, 40) lands at (32, 0).
    const eng::Vec2i origin{int_property(map.properties, "origin_x"), int_property(map.properties, "origin_y")};
    // Map pixels to alcove coordinates: the origin cell's centre goes to (0, 0).
    const eng::Vec2 shift = -(origin.to_vec2() * kCell + eng::Vec2{kCell, kCell} * 0.5f);

    if (const eng::TiledTileLayer* layer = map.find_tile_layer("TileMap")) {
        auto* tiles = alcove->add_child_new<eng::TileMap>("TileMap");
        tiles->set_tile_set(map.tile_set);
        tiles->set_layer_modulate(0, layer->tint);
        tiles->position = eng::Vec2{-kCell, -kCell} * 0.5f;  // cell (0, 0) centred on the origin
        // A negative source id marks an empty cell and is skipped; the others are stored relative
        // to the origin cell, so cells left of or above it get negative coordinates.
        for (int y = 0; y < layer->height; ++y)
            for (int x = 0; x < layer->width; ++x)
                if (int id = layer->source_at(x, y); id >= 0) tiles->set_cell(0, eng::Vec2i{x, y} - origin, id);
    }
    for (const eng::TiledObjectLayer& layer : map.object_layers) {
        for (const eng::TiledObject& o : layer.objects) {
            const eng::Vec2 at = o.position + shift;
            // The name is how `SecretRoom` finds a marker later, so a point without one is of no
            // use and falls through to the warning.
            if (o.kind == eng::TiledObject::Kind::Point && !o.name.empty()) {
                alcove->add_child_new<eng::Node2D>(o.name)->position = at;
            } else if (o.kind == eng::TiledObject::Kind::Rectangle && o.name == "Accent") {
                // The corners run around the rectangle in order, which both the fill and the
                // outline rely on.
                const std::vector<eng::Vec2> corners = {at, at + eng::Vec2{o.size.x, 0.0f}, at + o.size,
                                                        at + eng::Vec2{0.0f, o.size.y}};
                alcove->add_child_new<eng::Polygon2D>("Accent")->set_polygon(corners);
                auto* rim = alcove->add_child_new<eng::Line2D>("AccentRim");
                rim->set_points(corners);
                // Adds the fourth edge, from the last corner back to the first.
                rim->set_closed(true);
                rim->set_width(kRimWidth);
            } else {
                eng::log_warning("[ROOM] %s: object '%s' is no alcove marker or accent; left out", map.path.c_str(),
                                 o.name.c_str());
            }
        }
    }
    return alcove;
}

std::unique_ptr<SecretRoom> make_secret_alcove(const std::string& map_path) {
    AlcoveMapCache& c = cache();
    auto it = c.maps.find(map_path);
    if (it == c.maps.end()) {
        auto map = std::make_shared<eng::TiledMap>();
        eng::TiledError err;
        // A failed load returns before anything is cached, so the next request for the same path
        // tries again.
        if (!c.loader.load_map(map_path, *map, err)) {
            eng::log_error("[ROOM] %s", err.text().c_str());
            return nullptr;
        }
        it = c.maps.emplace(map_path, map).first;
    }
    // The cached map is only read here; each call builds a new alcove that the caller owns.
    return build_secret_alcove(*it->second);
}

// Registering reads no map: the file is loaded when a scene is first instanced, and a failure then
// shows up as a null scene.
void register_secret_alcove_scenes(eng::SceneRegistry& registry) {
    registry.add(secrets::SECRET_ROOM_SCENE, []() -> std::unique_ptr<eng::Node> { return make_secret_alcove(secrets::SECRET_ROOM_MAP); });
    registry.add(secrets::GUARDIAN_ROOM_SCENE, []() -> std::unique_ptr<eng::Node> { return make_secret_alcove(secrets::GUARDIAN_ROOM_MAP); });
}

}  // namespace game
