#pragma once
// EnemyDarkBolt: a purple diamond of dark magic that flies at the velocity its spawner gives it,
// turned to that velocity, for 4.5 s. Any body it meets ends it; the player is hurt with force 70.
#include "scenes/characters/Enemies/Projectiles/VelocityShot.h"

namespace game {

class EnemyDarkBolt : public VelocityShot {
public:
    static constexpr double LIFETIME = 4.5;
    static constexpr int FORCE = 70;
    static constexpr const char* DEFAULT_SOURCE = "Dark Bolt";
    static constexpr float RADIUS = 3.5f;
    static constexpr eng::Color BODY_COLOUR{0.46f, 0.15f, 0.78f, 1.0f};
    static constexpr eng::Color CORE_COLOUR{0.9f, 0.72f, 1.0f, 1.0f};

    explicit EnemyDarkBolt(std::string name = "EnemyDarkBolt");

    void _draw() override;
};

}  // namespace game
