#pragma once
// What the in-run controller asks of its partners. Each partner node answers the interface
// of the operations it offers; the controller tests for it with dynamic_cast and skips the
// step silently when the partner or the operation is missing.
#include "engine/core/Node.h"
#include "engine/math/Vec2.h"

namespace eng {
class Node2D;
}

namespace game {

// The player's dash readiness for the HUD's dash bar.
class DashCooldownSource {
public:
    virtual ~DashCooldownSource() = default;
    // 0 just after a dash, 1 when the dash is ready.
    virtual double get_dash_cooldown_ratio() const = 0;
};

// Anything that can be healed by an amount of HP (the player).
class HealTarget {
public:
    virtual ~HealTarget() = default;
    virtual void heal(int amount) = 0;
};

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
