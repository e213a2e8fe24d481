#pragma once
// Room maps made in the Tiled editor: finite orthogonal JSON maps (.tmj) with 16-px tiles and
// plain CSV-style `data` arrays, one shared external tile set (.tsj) whose tile ids are the
// game's tile source ids and whose wall tiles carry collision shapes, object layers holding
// markers (points), rectangles and scene instances (objects with a string property `scene`),
// and map properties for a room's exported settings. Anything else is refused with an error
// that names the file and the layer.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Variant.h"
#include "engine/math/Color.h"
#include "engine/math/Rect2.h"
#include "engine/tiles/TileSet.h"

namespace eng {

class TileMap;

using TiledProperties = std::map<std::string, Variant, std::less<>>;

struct TiledObject {
    enum class Kind { Point, Rectangle, Instance };
    int id = 0;
    std::string name;
    std::string type;  // Tiled's class / type text
    Kind kind = Kind::Point;
    Vec2 position;     // a rectangle's top-left corner, a point's or instance's place (layer offset included)
    Vec2 size;         // rectangles only
    float rotation = 0.0f;  // radians, about `position`
    bool visible = true;
    std::string scene;  // instances: the scene path
    TiledProperties properties;

    Rect2 rect() const { return {position, size}; }
};

struct TiledTileLayer {
    std::string name;
    int width = 0, height = 0;
    Vec2 offset;
    bool visible = true;
    Color tint;                // tint colour with the layer's opacity in alpha
    std::vector<int> cells;    // row-major source ids, -1 for empty
    TiledProperties properties;

    int source_at(int x, int y) const { return cells[size_t(y * width + x)]; }
};

struct TiledObjectLayer {
    std::string name;
    Vec2 offset;
    bool visible = true;
    std::vector<TiledObject> objects;
    TiledProperties properties;
};

struct TiledMap {
    std::string path;
    int width = 0, height = 0;  // in cells
    std::shared_ptr<const TileSet> tile_set;
    std::string tile_set_path;
    std::vector<TiledTileLayer> tile_layers;      // in the map's layer order
    std::vector<TiledObjectLayer> object_layers;  // in the map's layer order
    TiledProperties properties;

    const TiledTileLayer* find_tile_layer(std::string_view name) const;
    const TiledObjectLayer* find_object_layer(std::string_view name) const;
    // The first object of that name in any object layer.
    const TiledObject* find_object(std::string_view name) const;
    // A tile map node named after the layer, its cells on layer 0, placed at the layer offset.
    std::unique_ptr<TileMap> build_tile_map(const TiledTileLayer& layer) const;
};

struct TiledError {
    std::string file;
    std::string layer;  // empty when the fault is not in a layer
    std::string message;
    // "file: layer 'L': message" (or "file: message").
    std::string text() const;
};

class TiledLoader {
public:
    // Supplies the tile set named by a map (path already joined to the map's folder).
    using TileSetSource = std::function<std::shared_ptr<const TileSet>(const std::string& path, TiledError& err)>;

    TiledLoader();
    // Reads a map by resource path (or plain file path); tile sets are read beside it and kept.
    bool load_map(const std::string& path, TiledMap& out, TiledError& err);
    bool parse_map(std::string_view json_text, const std::string& file, TiledMap& out, TiledError& err);
    std::shared_ptr<const TileSet> load_tile_set(const std::string& path, TiledError& err);
    static bool parse_tile_set(std::string_view json_text, const std::string& file, TileSet& out, TiledError& err);

    void set_tile_set_source(TileSetSource src) { source_ = std::move(src); }

    // The highest map width or height accepted, in cells.
    static constexpr int kMaxMapCells = 1024;

private:
    TileSetSource source_;
    std::map<std::string, std::shared_ptr<const TileSet>> cache_;
};

}  // namespace eng
