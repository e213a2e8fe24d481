/*
 * Look-ups lead from a source id to a TileSource, from an atlas cell there to a TileData, and from
 * a physics layer to its convex polygons. An unknown id or cell gives null and an unknown physics
 * layer counts zero polygons.
 */
#include "engine/tiles/TileSet.h"

#include "engine/physics/Shape2D.h"

namespace eng {

int TileData::get_collision_polygons_count(int physics_layer) const {
    if (physics_layer < 0 || size_t(physics_layer) >= polygons.size()) return 0;
    return int(polygons[size_t(physics_layer)].size());
}

// Throws std::out_of_range on a bad layer or index, so bound loops with
// get_collision_polygons_count().
const std::vector<Vec2>& TileData::get_collision_polygon_points(int physics_layer, int index) const {
    return polygons.at(size_t(physics_layer)).at(size_t(index));
}

void TileData::add_collision_polygon(int physics_layer, std::vector<Vec2> points) {
    if (physics_layer < 0) return;
    convex_hull(points);
    if (points.size() < 3) return;  // a polygon without area blocks nothing
    if (polygons.size() <= size_t(physics_layer)) polygons.resize(size_t(physics_layer) + 1);
    polygons[size_t(physics_layer)].push_back(std::move(points));
}

const TileData* TileSource::get_tile_data(Vec2i atlas) const {
    auto it = tiles.find(atlas);
    return it == tiles.end() ? nullptr : &it->second;
}

// With origin (1, 1), size 16 and separation 2, cell (2, 1) starts at (37, 19).
Rect2i TileSource::get_tile_texture_region(Vec2i atlas) const {
    Vec2i step = region_size + separation;
    return {region_origin + Vec2i{atlas.x * step.x, atlas.y * step.y}, region_size};
}

const TileSource* TileSet::get_source(int id) const {
    auto it = sources_.find(id);
    return it == sources_.end() ? nullptr : &it->second;
}

TileSource* TileSet::get_source(int id) {
    auto it = sources_.find(id);
    return it == sources_.end() ? nullptr : &it->second;
}

std::vector<int> TileSet::get_source_ids() const {
    std::vector<int> out;
    for (auto& [id, s] : sources_) out.push_back(id);
    return out;
}

}  // namespace eng
