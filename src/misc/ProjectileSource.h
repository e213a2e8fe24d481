#pragma once
// What a pool of ready-made projectiles and its projectiles answer, tested with dynamic_cast:
// the in-run scene's "fire from pool" takes a free one and launches it; a pooled shot hands
// itself back to the pool it came from.
#include "engine/core/Object.h"
#include "engine/math/Vec2.h"

namespace eng {
class Node;
class Node2D;
}  // namespace eng

namespace game {

// A pool of ready-made projectiles.
class ProjectileSource {
public:
    virtual ~ProjectileSource() = default;
    // A free instance, now shown and processing again, or null.
    virtual eng::Node2D* take() = 0;
};

// Where a pooled projectile goes back when its flight ends.
class ProjectileRecycler {
public:
    virtual ~ProjectileRecycler() = default;
    // Hides it and stops its processing; a missing or freed one is ignored.
    virtual void recycle(const eng::Ref<eng::Node2D>& projectile) = 0;
};

// A projectile that launches itself when taken from a pool.
class PoolLaunchable {
public:
    virtual ~PoolLaunchable() = default;
    virtual void spawn(eng::Node* pool, eng::Vec2 origin, eng::Vec2 dir) = 0;
};

}  // namespace game
