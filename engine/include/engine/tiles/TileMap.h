#pragma once
// A tile map node: layers of cells on a grid of the tile set's tile size (16 px), each cell
// naming a source id and atlas cell of the tile set. Walls (tiles with collision polygons) stop
// bodies, and overlap areas see the map as a body. The renderer reads the cells through
// get_used_cells / get_cell_source_id / get_cell_atlas_coords and each layer's tint.
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/physics/TileCollider.h"
#include "engine/render/Node2D.h"
#include "engine/tiles/TileSet.h"

namespace eng {

class PhysicsWorld2D;

class TileMap : public Node2D, public TileCollider {
public:
    explicit TileMap(std::string name = "TileMap");
    ~TileMap() override;

    // Sources and tiles of a set in use are read as they are; after changing a set in use,
    // hand it over again.
    void set_tile_set(std::shared_ptr<const TileSet> ts);
    const TileSet* get_tile_set() const { return tile_set_.get(); }
    std::shared_ptr<const TileSet> get_tile_set_shared() const { return tile_set_; }
    Vec2i get_cell_size() const;

    // --- layers (a new map has one) ---
    int get_layers_count() const { return int(layers_.size()); }
    int add_layer(std::string name = {});
    void set_layer_name(int layer, std::string name);
    std::string get_layer_name(int layer) const;
    void set_layer_enabled(int layer, bool on);
    bool is_layer_enabled(int layer) const;
    // Tint of the layer's drawing.
    void set_layer_modulate(int layer, Color c);
    Color get_layer_modulate(int layer) const;

    // --- cells ---
    // A negative source id erases the cell.
    void set_cell(int layer, Vec2i cell, int source_id, Vec2i atlas = {});
    void erase_cell(int layer, Vec2i cell) { set_cell(layer, cell, -1); }
    // -1 for an empty cell (or a layer that does not exist).
    int get_cell_source_id(int layer, Vec2i cell) const;
    Vec2i get_cell_atlas_coords(int layer, Vec2i cell) const;  // (-1, -1) when empty
    // The cell's tile data, or null when the cell is empty or its tile is not in the set.
    const TileData* get_cell_tile_data(int layer, Vec2i cell) const;
    // Cells in use on a layer, in row order from the top.
    std::vector<Vec2i> get_used_cells(int layer) const;
    std::vector<Vec2i> get_used_cells_by_id(int layer, int source_id) const;
    // Bounding rectangle of the used cells of every layer; empty when none.
    Rect2i get_used_rect() const;
    void clear_layer(int layer);
    void clear();

    // --- conversions (map-local pixels) ---
    // The cell under a local point.
    Vec2i local_to_map(Vec2 local) const;
    // The centre of a cell.
    Vec2 map_to_local(Vec2i cell) const;

    // --- collision ---
    void set_collision_enabled(bool on) { collision_enabled_ = on; }
    bool is_collision_enabled() const { return collision_enabled_; }

    // TileCollider
    Node2D* collider_node() override { return this; }
    Vec2 collider_cell_size() const override { return get_cell_size().to_vec2(); }
    Rect2i collider_used_rect() const override { return get_used_rect(); }
    uint32_t collider_layer_bits() const override;
    bool collider_enabled() const override { return collision_enabled_ && tile_set_ != nullptr; }
    bool collider_visit_cell(Vec2i cell, uint32_t mask, PolygonVisitor& fn) const override;

private:
    struct Cell {
        int32_t source = -1;
        Vec2i atlas;
    };
    struct Layer {
        std::string name;
        bool enabled = true;
        Color modulate;
        Rect2i bounds;  // storage rectangle of `cells`
        std::vector<Cell> cells;
        int used = 0;
    };
    const Cell* find(int layer, Vec2i cell) const;
    void grow(Layer& l, Vec2i cell);

    std::shared_ptr<const TileSet> tile_set_;
    std::vector<Layer> layers_;
    bool collision_enabled_ = true;
    mutable bool used_rect_dirty_ = true;
    mutable Rect2i used_rect_;
    mutable std::vector<Vec2> scratch_;
    // Last tile looked up: neighbouring cells mostly hold the same tile.
    mutable int memo_source_ = -1;
    mutable Vec2i memo_atlas_;
    mutable const TileData* memo_data_ = nullptr;
    std::weak_ptr<PhysicsWorld2D> world_;
};

}  // namespace eng
