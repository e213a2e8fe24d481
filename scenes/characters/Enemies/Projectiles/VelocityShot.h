#pragma once
// VelocityShot: a hostile shot that flies at the velocity its spawner gives it, turned to that
// velocity (the dark bolt and the fireball).
#include "scenes/characters/Enemies/Projectiles/HostileShot.h"

namespace game {

class VelocityShot : public HostileShot {
public:
    using HostileShot::HostileShot;

    eng::Vec2 velocity;  // zero until the spawner sets it

    void launch_from_spawner(eng::Vec2 origin, eng::Vec2 dir, float speed) override;
    eng::Vec2 motion() const override { return velocity; }

protected:
    void after_move() override;
};

}  // namespace game
