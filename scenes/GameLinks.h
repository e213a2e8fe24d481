#pragma once
// What the in-run controller asks of its partners. Each partner node answers the interface
// of the operations it offers; the controller tests for it with dynamic_cast and skips the
// step silently when the partner or the operation is missing.
#include <nlohmann/json.hpp>
#include <string>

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

// A run event that asks for a choice dialog (shrines, chests, corridor encounters).
class RunEventSource {
public:
    virtual ~RunEventSource() = default;
    // The event's dialog as a JSON object: "title", "subtitle" and "choices", a list of objects
    // with "id", "text" and "accent" (an [r, g, b] or [r, g, b, a] list of 0..1 numbers, or
    // "#rrggbb"). Every key may be missing; the dialog reads each with a default.
    virtual nlohmann::json get_event_definition() = 0;
    // The event's kind ("blood_shrine", "treasure_choice", ...); it picks the choice icons.
    virtual std::string event_kind() const { return ""; }
};

// What takes the chosen id back once the dialog has closed (usually the event itself).
class RunEventChoiceReceiver {
public:
    virtual ~RunEventChoiceReceiver() = default;
    virtual void resolve_choice(const std::string& choice_id) = 0;
};

}  // namespace game
