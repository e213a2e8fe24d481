#pragma once
// What the physics world needs of a grid of wall cells (the tile map answers it): the grid's
// transform and cell size, which cells are in use, and each cell's collision polygons.
#include <cstdint>
#include <span>

#include "engine/math/Rect2.h"
#include "engine/math/Transform2D.h"

namespace eng {

class Node2D;

class TileCollider {
public:
    virtual ~TileCollider() = default;

    virtual Node2D* collider_node() = 0;
    virtual Vec2 collider_cell_size() const = 0;
    // Bounding rectangle of the cells in use (any layer), in cells.
    virtual Rect2i collider_used_rect() const = 0;
    // Collision layer bits of the walls, over every physics layer of the tile set.
    virtual uint32_t collider_layer_bits() const = 0;
    virtual bool collider_enabled() const = 0;

    // Calls `fn(points)` for every collision polygon of `cell` on a physics layer whose layer bits
    // meet `mask`; points are in the map's local coordinates, `layer_bits` are those of the
    // polygon's physics layer. Stops when `fn` returns false. The physics world keeps what it
    // read until the collider reports a change (PhysicsWorld2D::tile_collider_changed: the tile map
    // does for its cells, its layers switched on or off and a tile set handed over).
    struct PolygonVisitor {
        virtual bool visit(std::span<const Vec2> local_points, Vec2i cell, uint32_t layer_bits) = 0;
    };
    virtual bool collider_visit_cell(Vec2i cell, uint32_t mask, PolygonVisitor& fn) const = 0;
};

}  // namespace eng
