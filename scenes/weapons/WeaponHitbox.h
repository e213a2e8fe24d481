#pragma once
// WeaponHitbox: the damage area of a held weapon (the node "Hitbox" under the weapon picture).
// While the weapon's animation has its shape switched on it scans every physics tick: bodies it
// overlaps, hostile shots it touches, and enemies whose origin lies within `fallback_enemy_radius`
// of its own. Each body is hit at most once per swing (`reset_hits` starts a swing). A hit adds
// the player's melee bonus, a ready dash crit and the level-3 sword's extra unit; a hit that
// lands on an enemy counts toward the run's damage and brings the weapon kind's level traits
// (bleed for swords, stun and at level 3 a shockwave for the hammer). Shots it touches in the
// group "enemy_projectile" are cut down.
#include <set>
#include <string>

#include "engine/core/Object.h"
#include "scenes/characters/Hitbox.h"

namespace game {

class WeaponHitbox : public Hitbox {
public:
    static constexpr float FALLBACK_ENEMY_RADIUS = 23.0f;
    static constexpr float SHOCKWAVE_RADIUS = 58.0f;
    static constexpr int SHOCKWAVE_TARGETS = 3;
    static constexpr int SHOCKWAVE_UNITS = 1;
    static constexpr int SHOCKWAVE_KNOCKBACK = 90;

    // The level traits of one weapon kind at one level.
    struct LevelTraits {
        int bleed_ticks = 0;
        double stun_seconds = 0.0;
        bool shockwave = false;
        int extra_units = 0;
    };
    static LevelTraits traits_for(const std::string& weapon_key, int level);

    explicit WeaponHitbox(std::string name = "Hitbox");

    float fallback_enemy_radius = FALLBACK_ENEMY_RADIUS;

    // Forgets whom this swing hit.
    void reset_hits() { hit_bodies_.clear(); }
    bool has_hit(const eng::Node* body) const;
    // True while the collision shape exists and is switched on.
    bool is_active() const;

    void _physics_process(double delta) override;
    void _on_Hitbox_area_entered(eng::Area2D* area);

protected:
    void _on_body_entered(eng::Node2D* body) override;
    void _on_body_exited(eng::Node2D*) override {}
    void _collide(eng::Node2D* body) override;

private:
    void shockwave_from(eng::Node2D* centre_enemy);

    std::set<uint64_t> hit_bodies_;  // object ids
};

}  // namespace game
