#pragma once
// EnemyFireball: an orange disc of fire that flies at the velocity its spawner gives it, turned to
// that velocity, for 4.0 s. Any body it meets ends it; the player is hurt with force 90.
#include "scenes/characters/Enemies/Projectiles/VelocityShot.h"

namespace game {

class EnemyFireball : public VelocityShot {
public:
    static constexpr double LIFETIME = 4.0;
    static constexpr int FORCE = 90;
    static constexpr const char* DEFAULT_SOURCE = "Fireball";
    static constexpr float RADIUS = 4.0f;
    static constexpr eng::Color BODY_COLOUR{1.0f, 0.33f, 0.08f, 1.0f};
    static constexpr eng::Color CORE_COLOUR{1.0f, 0.9f, 0.3f, 1.0f};

    explicit EnemyFireball(std::string name = "EnemyFireball");

    void _draw() override;
};

}  // namespace game
