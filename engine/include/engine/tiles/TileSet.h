#pragma once
// A tile set: sources by id (each a texture region holding one or more tiles by atlas cell) and,
// per tile, collision polygons on each physics layer of the set. A cell is a wall when its tile
// has a collision polygon on physics layer 0.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/math/Rect2.h"

namespace eng {

struct TilePhysicsLayer {
    uint32_t collision_layer = 1;
    uint32_t collision_mask = 1;
};

struct TileData {
    // [physics layer][polygon] -> points, in pixels from the cell's top-left corner. Each polygon
    // is kept as its convex hull.
    std::vector<std::vector<std::vector<Vec2>>> polygons;

    int get_collision_polygons_count(int physics_layer) const;
    const std::vector<Vec2>& get_collision_polygon_points(int physics_layer, int index) const;
    void add_collision_polygon(int physics_layer, std::vector<Vec2> points);
    bool has_collision(int physics_layer = 0) const { return get_collision_polygons_count(physics_layer) > 0; }
};

struct TileSource {
    std::string texture;  // resource path of the image ("" when none)
    Vec2i region_size{16, 16};
    Vec2i region_origin;  // top-left of atlas cell (0, 0) in the image
    Vec2i separation;     // between atlas cells
    std::map<Vec2i, TileData> tiles;

    bool has_tile(Vec2i atlas) const { return tiles.count(atlas) != 0; }
    const TileData* get_tile_data(Vec2i atlas) const;
    TileData& create_tile(Vec2i atlas = {}) { return tiles[atlas]; }
    // Pixel rectangle of an atlas cell in the image.
    Rect2i get_tile_texture_region(Vec2i atlas) const;
};

class TileSet {
public:
    Vec2i tile_size{16, 16};

    // Physics layers; a new tile set has one on collision layer 1.
    std::vector<TilePhysicsLayer> physics_layers{TilePhysicsLayer{}};

    TileSource& add_source(int id) { return sources_[id]; }
    bool has_source(int id) const { return sources_.count(id) != 0; }
    const TileSource* get_source(int id) const;
    TileSource* get_source(int id);
    void remove_source(int id) { sources_.erase(id); }
    std::vector<int> get_source_ids() const;
    int get_source_count() const { return int(sources_.size()); }

private:
    std::map<int, TileSource> sources_;
};

}  // namespace eng
