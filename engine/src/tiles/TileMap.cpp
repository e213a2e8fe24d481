/*
 * Stores tiles in layers, each a dense row-by-row grid that covers only its own bounds and grows
 * when a cell outside is set. Reads go through find(), which hides the bounds and the empty cells.
 * While in the tree, the map is registered with the physics world, tells it about changes to
 * cells, layers or tile set, and hands out its collision polygons cell by cell through
 * collider_visit_cell(). The used rectangle and the last tile lookup are cached, so changes have
 * to mark them as outdated.
 */
#include "engine/tiles/TileMap.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/PhysicsWorld2D.h"

namespace eng {

TileMap::TileMap(std::string name) : Node2D(std::move(name)) {
    // A map starts with one layer, so layer 0 can be used without add_layer().
    layers_.emplace_back();
    tree_entered.connect([this] {
        auto w = PhysicsWorld2D::shared_of(get_tree());
        // Kept as a weak reference: the map does not keep the world alive, and each use has to
        // lock it first.
        world_ = w;
        if (w) w->add_tile_collider(this);
    });
    tree_exiting.connect([this] {
        if (auto w = world_.lock()) w->remove_tile_collider(this);
        world_.reset();
    });
}

TileMap::~TileMap() {
    // Covers a map destroyed while still registered. After leaving the tree world_ is empty, so
    // nothing is removed twice.
    if (auto w = world_.lock()) w->remove_tile_collider(this);
}

void TileMap::set_tile_set(std::shared_ptr<const TileSet> ts) {
    tile_set_ = std::move(ts);
    // The remembered tile data belongs to the old tile set. Stored cells have a source of 0 or
    // more, so -1 matches none of them.
    memo_source_ = -1;
    if (auto w = world_.lock()) w->tile_collider_changed(this);
}

Vec2i TileMap::get_cell_size() const { return tile_set_ ? tile_set_->tile_size : Vec2i{16, 16}; }

int TileMap::add_layer(std::string name) {
    layers_.emplace_back();
    layers_.back().name = std::move(name);
    return int(layers_.size()) - 1;
}

void TileMap::set_layer_name(int layer, std::string name) {
    if (layer >= 0 && layer < get_layers_count()) layers_[size_t(layer)].name = std::move(name);
}
std::string TileMap::get_layer_name(int layer) const {
    return layer >= 0 && layer < get_layers_count() ? layers_[size_t(layer)].name : std::string();
}
void TileMap::set_layer_enabled(int layer, bool on) {
    // An invalid layer index changes nothing, but the redraw and the physics notice still follow.
    if (layer >= 0 && layer < get_layers_count()) layers_[size_t(layer)].enabled = on;
    queue_redraw();
    if (auto w = world_.lock()) w->tile_collider_changed(this);  // its walls come and go with it
}
bool TileMap::is_layer_enabled(int layer) const {
    return layer >= 0 && layer < get_layers_count() && layers_[size_t(layer)].enabled;
}
void TileMap::set_layer_modulate(int layer, Color c) {
    if (layer >= 0 && layer < get_layers_count()) layers_[size_t(layer)].modulate = c;
    queue_redraw();
}
Color TileMap::get_layer_modulate(int layer) const {
    return layer >= 0 && layer < get_layers_count() ? layers_[size_t(layer)].modulate : Color{};
}

const TileMap::Cell* TileMap::find(int layer, Vec2i cell) const {
    if (layer < 0 || layer >= get_layers_count()) return nullptr;
    const Layer& l = layers_[size_t(layer)];
    if (!l.bounds.has_point(cell)) return nullptr;
    // Rows lie one after another from the corner of the bounds. With bounds at (-2,-1) and size 4
    // by 3, cell (0,1) has index (1 + 1) * 4 + (0 + 2) = 10.
    const Cell& c = l.cells[size_t((cell.y - l.bounds.position.y) * l.bounds.size.x + (cell.x - l.bounds.position.x))];
    // A cell inside the bounds may still be empty, so callers get null for both cases.
    return c.source >= 0 ? &c : nullptr;
}

void TileMap::grow(Layer& l, Vec2i cell) {
    Rect2i nb;
    if (!l.bounds.has_area()) {
        nb = {cell, {1, 1}};
    } else {
        // Grow with some slack so that carving a corridor cell by cell stays cheap.
        Vec2i a{std::min(l.bounds.position.x, cell.x), std::min(l.bounds.position.y, cell.y)};
        Vec2i b{std::max(l.bounds.end().x, cell.x + 1), std::max(l.bounds.end().y, cell.y + 1)};
        // Only a side that had to move gets slack. If the bounds are the single cell 0 and cell 1
        // is set, the end goes from 1 to 2 and then to 10, so cells up to 9 need no more growth.
        if (a.x < l.bounds.position.x) a.x -= 8;
        if (a.y < l.bounds.position.y) a.y -= 8;
        if (b.x > l.bounds.end().x) b.x += 8;
        if (b.y > l.bounds.end().y) b.y += 8;
        nb = {a, b - a};
    }
    // New cells start out empty; only the old area is copied over.
    std::vector<Cell> cells(size_t(nb.size.x) * size_t(nb.size.y));
    for (int y = 0; y < l.bounds.size.y; ++y)
        for (int x = 0; x < l.bounds.size.x; ++x) {
            Vec2i c{l.bounds.position.x + x, l.bounds.position.y + y};
            // The row width may have changed, so each cell needs a new index. The old bounds must
            // stay in place until the copy is done.
            cells[size_t((c.y - nb.position.y) * nb.size.x + (c.x - nb.position.x))] =
                l.cells[size_t(y * l.bounds.size.x + x)];
        }
    l.cells = std::move(cells);
    l.bounds = nb;
}

void TileMap::set_cell(int layer, Vec2i cell, int source_id, Vec2i atlas) {
    if (layer < 0 || layer >= get_layers_count()) return;
    queue_redraw();
    Layer& l = layers_[size_t(layer)];
    // A negative source erases the cell. Outside the bounds there is nothing to erase, so the grid
    // does not grow for it.
    if (source_id < 0) {
        if (!l.bounds.has_point(cell)) return;
        Cell& c = l.cells[size_t((cell.y - l.bounds.position.y) * l.bounds.size.x + (cell.x - l.bounds.position.x))];
        if (c.source >= 0) --l.used;
        c = Cell{};
        used_rect_dirty_ = true;
        if (auto w = world_.lock()) w->tile_collider_changed(this);
        return;
    }
    // Has to come before the reference below is taken, because growing replaces the cell array.
    if (!l.bounds.has_point(cell)) grow(l, cell);
    Cell& c = l.cells[size_t((cell.y - l.bounds.position.y) * l.bounds.size.x + (cell.x - l.bounds.position.x))];
    // Counts only a change from empty to filled; replacing a tile leaves the number as it is.
    if (c.source < 0) ++l.used;
    c.source = source_id;
    c.atlas = atlas;
    used_rect_dirty_ = true;
    if (auto w = world_.lock()) w->tile_collider_changed(this);
}

int TileMap::get_cell_source_id(int layer, Vec2i cell) const {
    const Cell* c = find(layer, cell);
    return c ? c->source : -1;
}

Vec2i TileMap::get_cell_atlas_coords(int layer, Vec2i cell) const {
    const Cell* c = find(layer, cell);
    return c ? c->atlas : Vec2i{-1, -1};
}

const TileData* TileMap::get_cell_tile_data(int layer, Vec2i cell) const {
    const Cell* c = find(layer, cell);
    if (!c || !tile_set_) return nullptr;
    // Neighbouring cells often share a tile, so the last lookup is kept, including a null result
    // for an unknown tile.
    if (c->source == memo_source_ && c->atlas == memo_atlas_) return memo_data_;
    const TileSource* src = tile_set_->get_source(c->source);
    memo_source_ = c->source;
    memo_atlas_ = c->atlas;
    memo_data_ = src ? src->get_tile_data(c->atlas) : nullptr;
    return memo_data_;
}

// A negative source id matches any tile. Cells come out row by row.
std::vector<Vec2i> TileMap::get_used_cells(int layer) const { return get_used_cells_by_id(layer, -1); }

std::vector<Vec2i> TileMap::get_used_cells_by_id(int layer, int source_id) const {
    std::vector<Vec2i> out;
    if (layer < 0 || layer >= get_layers_count()) return out;
    const Layer& l = layers_[size_t(layer)];
    for (int y = 0; y < l.bounds.size.y; ++y)
        for (int x = 0; x < l.bounds.size.x; ++x) {
            const Cell& c = l.cells[size_t(y * l.bounds.size.x + x)];
            if (c.source >= 0 && (source_id < 0 || c.source == source_id))
                out.push_back({l.bounds.position.x + x, l.bounds.position.y + y});
        }
    return out;
}

Rect2i TileMap::get_used_rect() const {
    // Found by a full scan, and only when a cell has changed since the last call. Disabled layers
    // count too.
    if (!used_rect_dirty_) return used_rect_;
    bool any = false;
    Vec2i a, b;
    for (const Layer& l : layers_) {
        if (l.used == 0) continue;
        for (int y = 0; y < l.bounds.size.y; ++y)
            for (int x = 0; x < l.bounds.size.x; ++x) {
                if (l.cells[size_t(y * l.bounds.size.x + x)].source < 0) continue;
                Vec2i c{l.bounds.position.x + x, l.bounds.position.y + y};
                if (!any) {
                    a = c;
                    b = c;
                    any = true;
                } else {
                    a = {std::min(a.x, c.x), std::min(a.y, c.y)};
                    b = {std::max(b.x, c.x), std::max(b.y, c.y)};
                }
            }
    }
    // a and b are both used cells, hence the extra 1: cells from (2,3) to (5,3) give a size of 4
    // by 1.
    used_rect_ = any ? Rect2i{a, b - a + Vec2i{1, 1}} : Rect2i{};
    used_rect_dirty_ = false;
    return used_rect_;
}

void TileMap::clear_layer(int layer) {
    if (layer < 0 || layer >= get_layers_count()) return;
    Layer& l = layers_[size_t(layer)];
    l.cells.clear();
    // Without bounds the next set_cell() starts again from a single cell, and find() returns null
    // everywhere until then.
    l.bounds = {};
    l.used = 0;
    used_rect_dirty_ = true;
    if (auto w = world_.lock()) w->tile_collider_changed(this);
    queue_redraw();
}

void TileMap::clear() {
    // Empties the layers but keeps them, with their names and settings.
    for (int i = 0; i < get_layers_count(); ++i) clear_layer(i);
}

Vec2i TileMap::local_to_map(Vec2 local) const {
    Vec2i cs = get_cell_size();
    // Rounds down rather than towards zero: with 16 pixel cells, x = -1 is in cell -1, where a
    // plain cast would give 0.
    return {int(std::floor(local.x / float(cs.x))), int(std::floor(local.y / float(cs.y)))};
}

Vec2 TileMap::map_to_local(Vec2i cell) const {
    Vec2i cs = get_cell_size();
    // Gives the centre of the cell: cell (0,0) of 16 by 16 pixels is at (8,8).
    return {(float(cell.x) + 0.5f) * float(cs.x), (float(cell.y) + 0.5f) * float(cs.y)};
}

uint32_t TileMap::collider_layer_bits() const {
    uint32_t bits = 0;
    if (tile_set_)
        for (auto& pl : tile_set_->physics_layers) bits |= pl.collision_layer;
    return bits;
}

bool TileMap::collider_visit_cell(Vec2i cell, uint32_t mask, PolygonVisitor& fn) const {
    // False means that the visitor asked to stop, so a map without a tile set returns true.
    if (!tile_set_) return true;
    // Tile polygons are offset from the cell's top left corner, not from the centre that
    // map_to_local() gives.
    Vec2 origin{float(cell.x * get_cell_size().x), float(cell.y * get_cell_size().y)};
    for (int li = 0; li < get_layers_count(); ++li) {
        if (!layers_[size_t(li)].enabled) continue;
        const TileData* td = get_cell_tile_data(li, cell);
        if (!td) continue;
        // Polygon lists and physics layers are matched by index; entries without a partner are
        // skipped.
        for (size_t pl = 0; pl < td->polygons.size() && pl < tile_set_->physics_layers.size(); ++pl) {
            if (!(tile_set_->physics_layers[pl].collision_layer & mask)) continue;
            for (auto& poly : td->polygons[pl]) {
                // One buffer is reused for every polygon, so a visitor has to copy points it needs
                // after its call returns.
                scratch_.clear();
                for (Vec2 p : poly) scratch_.push_back(origin + p);
                if (!fn.visit(scratch_, cell, tile_set_->physics_layers[pl].collision_layer)) return false;
            }
        }
    }
    return true;
}

}  // namespace eng
