/*
 * Aims a shot once at launch, after which motion() reads the stored direction and speed.
 */
#include "scenes/weapons/Projectile.h"

#include <cmath>

#include "engine/physics/Shape2D.h"

namespace game {

Projectile::Projectile(std::string name) : HostileShot(std::move(name), LIFETIME, FORCE, DEFAULT_SOURCE) {
    add_shape(eng::Shape2D::rectangle(SIZE));
}

void Projectile::launch(eng::Vec2 initial_position, eng::Vec2 dir, int speed) {
    const eng::Vec2 d = dir.normalized();
    // Without the fallback, a zero aim would make motion() zero and the knife would hang still.
    direction = d.length_squared() > 0.0f ? d : eng::Vec2{1.0f, 0.0f};
    set_global_position(initial_position + direction * SPAWN_AHEAD);
    knife_speed = static_cast<float>(speed);
    rotation = direction.angle();
    set_collision_mask(HIT_MASK);
    set_monitoring(true);
}

void Projectile::launch_from_spawner(eng::Vec2 origin, eng::Vec2 dir, float speed) {
    // Rounds half away from zero: 149.5 becomes 150.
    launch(origin, dir, static_cast<int>(std::lround(speed)));
}

}  // namespace game
