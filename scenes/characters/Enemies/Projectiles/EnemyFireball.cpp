/*
 * Gives the velocity shot a round body of the same radius as its painted disc, with a brighter
 * core set off centre.
 */
#include "scenes/characters/Enemies/Projectiles/EnemyFireball.h"

#include "engine/physics/Shape2D.h"

namespace game {

EnemyFireball::EnemyFireball(std::string name)
    : VelocityShot(std::move(name), LIFETIME, FORCE, DEFAULT_SOURCE) {
    add_shape(eng::Shape2D::circle(RADIUS));
}

void EnemyFireball::_draw() {
    draw_circle({}, 4.0f, BODY_COLOUR);
    draw_circle({-1.0f, -1.0f}, 1.7f, CORE_COLOUR);
}

}  // namespace game
