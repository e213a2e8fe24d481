#include "scenes/characters/Enemies/Projectiles/VelocityShot.h"

namespace game {

void VelocityShot::launch_from_spawner(eng::Vec2 origin, eng::Vec2 dir, float speed) {
    set_global_position(origin + dir * SPAWN_AHEAD);
    velocity = dir * speed;
    after_move();
}

void VelocityShot::after_move() {
    if (velocity.length_squared() > 0.0f) rotation = velocity.angle();
}

}  // namespace game
