#pragma once
// BossProjectile: a boss's shot, a rock, a thorn or a golem's arm. It flies along its direction
// at `speed` for `lifetime` (4.0 s), keeping the angle it was launched at. The player it meets is
// hurt with force 145 and ends it, as does a static body or a tile layer; any other body in its
// way holds it where it is (it neither moves nor ends) until the body is gone or its life runs
// out. `_hit` marks its one hit.
#include <string>

#include "engine/core/Object.h"
#include "scenes/characters/Enemies/Projectiles/HostileShot.h"

namespace eng {
class Sprite2D;
}

namespace game {

class BossProjectile : public HostileShot {
public:
    static constexpr double LIFETIME = 4.0;
    static constexpr int FORCE = 145;
    static constexpr const char* DEFAULT_SOURCE = "Boss projectile";
    static constexpr const char* ARM_TEXTURE = "assets/sprites/projectiles/boss/golem_arm.png";
    static constexpr float ARM_SPRITE_SCALE = 1.35f;
    static constexpr float RADIUS = 4.0f;
    static constexpr eng::Color ROCK_COLOUR{0.43f, 0.34f, 0.27f, 1.0f};
    static constexpr eng::Color ROCK_LIGHT{0.67f, 0.57f, 0.45f, 1.0f};
    static constexpr eng::Color THORN_COLOUR{0.28f, 0.66f, 0.27f, 1.0f};

    explicit BossProjectile(std::string name = "BossProjectile");

    float speed = 120.0f;
    std::string variant = "rock";  // "rock", "thorn" or "arm"
    eng::Vec2 direction{1.0f, 0.0f};

    // Placed at `origin` itself, along the unit `dir` (+x when nearly zero), turned to it.
    void launch(eng::Vec2 origin, eng::Vec2 dir, float projectile_speed, int projectile_damage,
                const std::string& projectile_variant = "rock", double projectile_damage_multiplier = 1.0);
    // Whether its one hit was handled (it is being freed).
    bool _hit() const { return is_spent(); }

    void launch_from_spawner(eng::Vec2 origin, eng::Vec2 dir, float speed) override;
    eng::Vec2 motion() const override { return direction * speed; }
    void _ready() override;
    void _draw() override;

protected:
    bool meet(eng::Node* body) override;

private:
    void configure_visual();
    eng::Sprite2D* sprite() const;
};

}  // namespace game
