#pragma once
// What a pool of ready-made projectiles and its projectiles answer to the in-run scene's
// "fire from pool", tested with dynamic_cast.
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

// A projectile that launches itself when taken from a pool.
class PoolLaunchable {
public:
    virtual ~PoolLaunchable() = default;
    virtual void spawn(eng::Node* pool, eng::Vec2 origin, eng::Vec2 dir) = 0;
};

}  // namespace game
