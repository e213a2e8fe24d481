/*
 * Starts a shot ahead of its spawner and keeps its rotation matched to its velocity.
 */
#include "scenes/characters/Enemies/Projectiles/VelocityShot.h"

#include "engine/math/MathUtil.h"

namespace game {

void VelocityShot::launch_from_spawner(eng::Vec2 origin, eng::Vec2 dir, float speed) {
    set_global_position(origin + dir * SPAWN_AHEAD);
    velocity = dir * speed;
    // Turns the shot at once, so it doesn't show unrotated before its first tick.
    after_move();
}

void VelocityShot::after_move() {
    if (!(velocity.length_squared() > 0.0f)) return;
    const uint32_t vx = eng::float_bits(velocity.x), vy = eng::float_bits(velocity.y);
    // Rotation is compared too, so a turn made elsewhere is corrected after the next move.
    if (turned_ && vx == turned_vx_ && vy == turned_vy_ && eng::float_bits(rotation) == turned_rotation_)
        return;
    rotation = velocity.angle();
    turned_ = true;
    turned_vx_ = vx;
    turned_vy_ = vy;
    turned_rotation_ = eng::float_bits(rotation);
}

}  // namespace game
