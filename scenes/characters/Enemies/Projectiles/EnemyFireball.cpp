#include "scenes/characters/Enemies/Projectiles/EnemyFireball.h"

#include "engine/physics/Shape2D.h"

namespace game {

EnemyFireball::EnemyFireball(std::string name)
    : HostileShot(std::move(name), LIFETIME, FORCE, DEFAULT_SOURCE) {
    add_shape(eng::Shape2D::circle(RADIUS));
}

void EnemyFireball::launch_from_spawner(eng::Vec2 origin, eng::Vec2 dir, float speed) {
    set_global_position(origin + dir * SPAWN_AHEAD);
    velocity = dir * speed;
    after_move();
}

void EnemyFireball::after_move() {
    if (velocity.length_squared() > 0.0f) rotation = velocity.angle();
}

void EnemyFireball::_draw() {
    draw_circle({}, 4.0f, BODY_COLOUR);
    draw_circle({-1.0f, -1.0f}, 1.7f, CORE_COLOUR);
}

}  // namespace game
