#pragma once
// Projectile: a thrown knife (and, with an arrow's picture, an enemy's arrow). It flies along its
// direction at `knife_speed` for 3.0 s, keeps the angle it was launched at, and ends on any body
// it meets; the player is hurt with `knockback_force`. Its picture is the "Sprite2D" child its
// scene gives it.
#include "scenes/characters/Enemies/Projectiles/HostileShot.h"

namespace game {

class Projectile : public HostileShot {
public:
    static constexpr double LIFETIME = 3.0;
    static constexpr int FORCE = 120;
    static constexpr const char* DEFAULT_SOURCE = "Enemy projectile";
    // Taller than the picture, so a knife thrown level at the player's origin, which flies 2 px
    // above it, still meets the body circle below that origin.
    static constexpr eng::Vec2 SIZE{10.0f, 7.0f};

    explicit Projectile(std::string name = "Projectile");

    eng::Vec2 direction{1.0f, 0.0f};
    float knife_speed = 0.0f;

    // Starts 10 px ahead of `initial_position` along the unit `dir` (+x for a zero one), turned
    // to it.
    void launch(eng::Vec2 initial_position, eng::Vec2 dir, int speed);

    void launch_from_spawner(eng::Vec2 origin, eng::Vec2 dir, float speed) override;
    eng::Vec2 motion() const override { return direction * knife_speed; }
};

}  // namespace game
