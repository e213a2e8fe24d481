#pragma once
// What the player answers to the in-run scene, tested with dynamic_cast by the asker: the dash
// bar's reading and the relic heal.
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

}  // namespace game
