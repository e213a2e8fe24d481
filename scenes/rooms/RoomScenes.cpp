/*
 * Turns room scene paths into live room nodes. A registered factory asks `load_room_map` for the
 * parsed map, which comes from a process-wide cache or is read and checked for cells, and hands it
 * to `build_room`. That creates the right room class, copies the settings, then adds the tile maps
 * and finally the objects. The map is only read while building, so one parsed map serves any
 * number of rooms. Objects that name a scene are instanced through the global registry, so those
 * scenes must be registered before a room is built.
 */
#include "scenes/rooms/RoomScenes.h"

#include <algorithm>
#include <map>

#include "engine/core/Log.h"
#include "engine/physics/Area2D.h"
#include "engine/physics/Shape2D.h"
#include "engine/tiles/TileMap.h"
#include "scenes/items/ItemScenes.h"
#include "scenes/rooms/DungeonRoom.h"
#include "scenes/rooms/LargeRoom.h"
#include "scenes/rooms/RoomWithWeapon.h"
#include "scenes/rooms/props/Door.h"
#include "scenes/rooms/props/Merchant.h"
#include "scenes/rooms/props/Spikes.h"
#include "scenes/rooms/props/Stairs.h"
#include "scenes/rooms/props/Torch.h"
#include "scenes/rooms/secrets/SecretAlcoveScenes.h"
#include "scenes/rooms/variety/RunInteractable.h"

namespace game {

namespace {

constexpr const char* kScenePrefix = "scenes/rooms/";
constexpr const char* kMapPrefix = "assets/rooms/";
// Room scenes whose name starts so are arenas (`LargeRoom`).
constexpr const char* kArenaScenePrefix = "LargeRoom";

// Parsed maps keyed by scene path, not by file. The loader sits beside them and outlives a
// clearing of the maps.
struct MapCache {
    eng::TiledLoader loader;
    std::map<std::string, std::shared_ptr<const eng::TiledMap>> maps;
};

MapCache& cache() {
    static MapCache c;
    return c;
}

// `def` answers for an absent key and is also passed to the conversion of a value that is present.
bool bool_property(const eng::TiledProperties& props, const char* key, bool def) {
    auto it = props.find(key);
    return it == props.end() ? def : it->second.to_bool(def);
}

int int_property(const eng::TiledProperties& props, const char* key, int def) {
    auto it = props.find(key);
    return it == props.end() ? def : int(it->second.to_int(def));
}

// Names the map properties that `build_room` reads itself; all others become metadata of the room.
// A new setting must be added here too, or it would also show up as metadata. The arena names are
// held back for every room: a plain room with `arena_variant` gets it neither as a field nor as
// metadata.
bool is_room_setting(const std::string& key) {
    static const char* keys[] = {
        "boss_room", "decorate_room", "seal_exit",        "safe_room",     "spawn_safe_room_merchant",
        "origin_x",  "origin_y",      "room_width_cells", "room_height_cells", "arena_variant"};
    for (const char* k : keys)
        if (key == k) return true;
    return false;
}

// Makes the node for one map object, not yet parented. `shift` is the pixel offset that brings the
// map's origin cell to the room origin. Null means the object names an unknown scene, and the
// caller then leaves it out.
std::unique_ptr<eng::Node> build_object(const eng::TiledObject& o, eng::Vec2 shift,
                                        const std::string& scene_path) {
    eng::Vec2 at = o.position + shift;
    switch (o.kind) {
        case eng::TiledObject::Kind::Point: {
            auto marker = std::make_unique<eng::Node2D>(o.name.empty() ? "Marker" : o.name);
            marker->position = at;
            return marker;
        }
        case eng::TiledObject::Kind::Rectangle: {
            auto area = std::make_unique<eng::Area2D>(o.name.empty() ? "Area" : o.name);
            // A map rectangle is placed by its top left corner but the shape is centred on its
            // node, so the node moves by half the size: a 64 x 32 object at (32, 48) with no shift
            // gives an area at (64, 64).
            area->position = at + o.size * 0.5f;
            // The area sits on no layer itself and only watches others.
            area->set_collision_layer(0);
            area->set_collision_mask(2);  // the player's body
            area->add_shape(eng::Shape2D::rectangle(o.size));
            return area;
        }
        case eng::TiledObject::Kind::Instance: {
            std::unique_ptr<eng::Node> node = eng::SceneRegistry::global().instance(o.scene);
            if (!node) {
                eng::log_warning("[ROOM] %s: object '%s' names the unknown scene %s", scene_path.c_str(),
                                 o.name.c_str(), o.scene.c_str());
                return nullptr;
            }
            // An unnamed object keeps the name its scene gave the node.
            if (!o.name.empty()) node->set_name(o.name);
            if (auto* n2 = dynamic_cast<eng::Node2D*>(node.get())) n2->position = at;
            // The metadata is set before the caller adds the node to its parent, so it is already
            // there when the node joins the room. `scene` is skipped because it only chose what to
            // instance.
            for (auto& [key, value] : o.properties)
                if (key != "scene") node->set_meta(key, value);
            return node;
        }
    }
    return nullptr;
}

// A map saved by an editor that could not find the tile set keeps its layers with every cell
// empty: such a room has no walls or floor. Only a generated arena (which sets its size in
// `room_width_cells` and lays its own cells) may come with an empty main layer.
bool has_room_cells(const eng::TiledMap& map, eng::TiledError& err) {
    // The mere presence of the property is enough; its value is not looked at.
    if (map.properties.count("room_width_cells")) return true;
    const eng::TiledTileLayer* layer = map.find_tile_layer("TileMap");
    if (layer && std::any_of(layer->cells.begin(), layer->cells.end(), [](int id) { return id >= 0; }))
        return true;
    // The loader has succeeded by now, so the error text must be filled in here for the caller to
    // report.
    err.file = map.path;
    err.layer = "TileMap";
    err.message = layer ? "no cell holds a tile, so the room has no walls or floor (was it saved "
                          "without its tile set?)"
                        : "the layer is missing, so the room has no walls or floor";
    return false;
}

}  // namespace

// Built on the first call and kept. The number ranges include their last value, so the list holds
// 6 spawn rooms, Room0 to Room8, LargeRoom0 to LargeRoom3 and 6 special ones: 25 paths. A room
// left out of it is neither registered nor preloaded.
const std::vector<std::string>& room_scene_paths() {
    static const std::vector<std::string> paths = [] {
        std::vector<std::string> p;
        for (const char* s : {"SpawnRoom0", "SpawnRoom1", "SpawnRoom_StaffFire", "SpawnRoom_StaffEarth",
                              "SpawnRoom_StaffLightning", "SpawnRoom_StaffWater"})
            p.push_back(std::string(kScenePrefix) + s);
        for (int i = 0; i <= 8; ++i) p.push_back(std::string(kScenePrefix) + "Room" + std::to_string(i));
        for (int i = 0; i <= 3; ++i) p.push_back(std::string(kScenePrefix) + "LargeRoom" + std::to_string(i));
        for (const char* s :
             {"SpecialRoom0", "SpecialRoom1", "EndRoom0", "BossRoom", "ShopRoom", "TreasureRoom"})
            p.push_back(std::string(kScenePrefix) + s);
        return p;
    }();
    return paths;
}

// The prefix is cut off only after the path has matched a known scene, so `substr` never meets a
// path too short for it.
std::string room_map_path(const std::string& scene_path) {
    auto map_of = [](const std::string& p) {
        return kMapPrefix + p.substr(std::string(kScenePrefix).size()) + ".tmj";
    };
    for (auto& p : room_scene_paths())
        if (p == scene_path) return map_of(p);
    // The weapon room is no floor room: the game ships no map of it.
    if (scene_path == RoomWithWeapon::SCENE_PATH) return map_of(scene_path);
    return {};
}

// Only successes are kept: a map that failed is read again on the next call. `error` is written on
// failure alone, so a caller should not read it after a success.
std::shared_ptr<const eng::TiledMap> load_room_map(const std::string& scene_path, std::string* error) {
    MapCache& c = cache();
    if (auto it = c.maps.find(scene_path); it != c.maps.end()) return it->second;
    std::string file = room_map_path(scene_path);
    if (file.empty()) {
        if (error) *error = scene_path + " is not a room scene";
        return nullptr;
    }
    auto map = std::make_shared<eng::TiledMap>();
    eng::TiledError err;
    // The order matters: cells are checked only on a map that parsed, and either step leaves its
    // reason in `err`.
    if (!c.loader.load_map(file, *map, err) || !has_room_cells(*map, err)) {
        if (error) *error = err.text();
        return nullptr;
    }
    c.maps[scene_path] = map;
    return map;
}

// A bad map is logged and the loop goes on, so one run reports every broken room. The weapon room
// is not in the list and is read when it is first built.
void preload_room_maps() {
    for (auto& p : room_scene_paths()) {
        std::string why;
        if (!load_room_map(p, &why)) eng::log_error("[ROOM] %s", why.c_str());
    }
}

// Maps still held through a shared pointer elsewhere live on; only the cache lets go of them.
void clear_room_map_cache() {
    cache().maps.clear();
}

// Builds the whole node tree without touching the cache. The tile maps are added before any
// object, so they come first among the room's children.
std::unique_ptr<DungeonRoom> build_room(const eng::TiledMap& map, const std::string& scene_path) {
    // The arena rooms are large rooms; every other room scene uses the base room behaviour.
    const std::string name = scene_path.substr(scene_path.rfind('/') + 1);
    const auto& props = map.properties;
    std::unique_ptr<DungeonRoom> room;
    // `rfind` with position 0 tests for a leading match only. The arena's own field values serve
    // as defaults, so a property the map leaves out changes nothing.
    if (name.rfind(kArenaScenePrefix, 0) == 0) {
        auto arena = std::make_unique<LargeRoom>(name);
        arena->room_width_cells = int_property(props, "room_width_cells", arena->room_width_cells);
        arena->room_height_cells = int_property(props, "room_height_cells", arena->room_height_cells);
        arena->arena_variant = int_property(props, "arena_variant", arena->arena_variant);
        room = std::move(arena);
    } else if (scene_path == RoomWithWeapon::SCENE_PATH) {
        room = std::make_unique<RoomWithWeapon>(name);
    } else {
        room = std::make_unique<DungeonRoom>(name);
    }
    room->scene_path = scene_path;
    room->boss_room = bool_property(props, "boss_room", false);
    room->decorate_room = bool_property(props, "decorate_room", true);
    room->seal_exit = bool_property(props, "seal_exit", false);
    room->safe_room = bool_property(props, "safe_room", false);
    room->spawn_safe_room_merchant = bool_property(props, "spawn_safe_room_merchant", true);
    for (auto& [key, value] : props)
        if (!is_room_setting(key)) room->set_meta(key, value);
    // Cells are 16 px, so the one origin gives both offsets: with origin (2, 3), map cell (2, 3)
    // lands on cell (0, 0) and objects move by (-32, -48). Tiles and objects must use the same
    // origin or they drift apart.
    eng::Vec2i origin{int_property(props, "origin_x", 0), int_property(props, "origin_y", 0)};
    eng::Vec2 shift = (origin * -16).to_vec2();

    for (auto& layer : map.tile_layers) {
        // Tile layers with any other name are ignored.
        if (layer.name != "TileMap" && layer.name != "TileMap2") continue;
        auto tm = std::make_unique<eng::TileMap>(layer.name);
        tm->set_tile_set(map.tile_set);
        tm->set_layer_modulate(0, layer.tint);
        tm->set_visible(layer.visible);
        // Only the main layer blocks movement; the second one is for show.
        if (layer.name == "TileMap2") tm->set_collision_enabled(false);
        // Negative ids are empty cells and are not written, so they do not become part of the tile
        // map.
        for (int y = 0; y < layer.height; ++y)
            for (int x = 0; x < layer.width; ++x)
                if (int id = layer.source_at(x, y); id >= 0) tm->set_cell(0, eng::Vec2i{x, y} - origin, id);
        room->add_child(std::move(tm));
    }
    for (auto& layer : map.object_layers) {
        eng::Node* parent = room.get();
        if (layer.name != "Room") {
            // An existing child of that name is reused as the container, so two object layers with
            // the same name fill one node.
            parent = room->get_node(layer.name);
            if (!parent) parent = room->add_child_new<eng::Node2D>(layer.name);
        }
        for (auto& o : layer.objects)
            if (auto node = build_object(o, shift, scene_path)) parent->add_child(std::move(node));
    }
    return room;
}

namespace {
// A room scene builds its room from its map, read once.
eng::SceneRegistry::Factory room_factory(const std::string& path) {
    // `path` is captured by value because the factory outlives the call that made it. The map is
    // loaded when the scene is instanced, so a broken file shows up then and not at registration.
    return [path]() -> std::unique_ptr<eng::Node> {
        std::string why;
        auto map = load_room_map(path, &why);
        if (!map) {
            eng::log_error("[ROOM] %s", why.c_str());
            return nullptr;
        }
        return build_room(*map, path);
    };
}
}  // namespace

// Reads no room map. The names given here are what a map's `scene` property must spell exactly.
// `build_object` looks them up in the global registry, whichever registry is passed in.
void register_room_scenes(eng::SceneRegistry& registry) {
    for (auto& path : room_scene_paths()) registry.add(path, room_factory(path));
    registry.add(RoomWithWeapon::SCENE_PATH, room_factory(RoomWithWeapon::SCENE_PATH));
    registry.add("scenes/rooms/props/Door", [] { return std::make_unique<Door>(); });
    registry.add("scenes/rooms/props/Merchant", [] { return std::make_unique<Merchant>(); });
    registry.add("scenes/rooms/props/Spikes", [] { return std::make_unique<Spikes>(); });
    registry.add("scenes/rooms/props/Stairs", [] { return std::make_unique<Stairs>(); });
    registry.add(Torch::SCENE_PATH, [] { return std::make_unique<Torch>(); });
    registry.add("scenes/rooms/variety/RunInteractable", [] { return std::make_unique<RunInteractable>(); });
    register_secret_alcove_scenes(registry);
    register_item_scenes(registry);  // the loot that room maps place
}

}  // namespace game
