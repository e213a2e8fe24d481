#pragma once
// VelocityShot: a hostile shot that flies at the velocity its spawner gives it, turned to that
// velocity (the dark bolt and the fireball).
#include <cstdint>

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

private:
    // The velocity and rotation as the last turn left them, bit for bit: a shot flying straight
    // keeps its turn without working it out again each tick.
    bool turned_ = false;
    uint32_t turned_vx_ = 0, turned_vy_ = 0, turned_rotation_ = 0;
};

}  // namespace game
