#pragma once
// Small builders shared by the physics and tile tests.
#include <memory>

#include "engine/core/SceneTree.h"
#include "engine/physics/Area2D.h"
#include "engine/physics/CharacterBody2D.h"
#include "engine/physics/CollisionShape2D.h"
#include "engine/physics/StaticBody2D.h"
#include "engine/tiles/TileMap.h"

namespace qvtest {

using namespace eng;

inline constexpr int kWall = 1;
inline constexpr int kFloor = 14;

// The room tile set: source 1 is a full-cell wall, source 14 a floor without collision.
inline std::shared_ptr<TileSet> make_room_tile_set() {
    auto ts = std::make_shared<TileSet>();
    ts->add_source(kWall).create_tile().add_collision_polygon(0, {{0, 0}, {16, 0}, {16, 16}, {0, 16}});
    ts->add_source(kFloor).create_tile();
    return ts;
}

template <class T>
T* add_with_shape(Node* parent, const char* name, Vec2 pos, const Shape2D& shape) {
    auto* n = parent->add_child_new<T>(name);
    n->position = pos;
    n->add_shape(shape);
    return n;
}

inline void tick(SceneTree& t, int n = 1) {
    for (int i = 0; i < n; ++i) t.physics_step(SceneTree::kPhysicsTickSeconds);
}

}  // namespace qvtest
