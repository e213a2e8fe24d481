#include "scenes/characters/Enemies/Projectiles/EnemyDarkBolt.h"

#include "engine/physics/Shape2D.h"

namespace game {

EnemyDarkBolt::EnemyDarkBolt(std::string name)
    : HostileShot(std::move(name), LIFETIME, FORCE, DEFAULT_SOURCE) {
    add_shape(eng::Shape2D::circle(RADIUS));
}

void EnemyDarkBolt::launch_from_spawner(eng::Vec2 origin, eng::Vec2 dir, float speed) {
    set_global_position(origin + dir * SPAWN_AHEAD);
    velocity = dir * speed;
    after_move();
}

void EnemyDarkBolt::after_move() {
    if (velocity.length_squared() > 0.0f) rotation = velocity.angle();
}

void EnemyDarkBolt::_draw() {
    draw_colored_polygon({{-5.0f, 0.0f}, {0.0f, -3.5f}, {5.0f, 0.0f}, {0.0f, 3.5f}}, BODY_COLOUR);
    draw_circle({}, 1.4f, CORE_COLOUR);
}

}  // namespace game
