/*
 * Gives the velocity shot a round body and paints a diamond longer along local x, so its points
 * lie along the flight.
 */
#include "scenes/characters/Enemies/Projectiles/EnemyDarkBolt.h"

#include "engine/physics/Shape2D.h"

namespace game {

EnemyDarkBolt::EnemyDarkBolt(std::string name)
    : VelocityShot(std::move(name), LIFETIME, FORCE, DEFAULT_SOURCE) {
    add_shape(eng::Shape2D::circle(RADIUS));
}

void EnemyDarkBolt::_draw() {
    draw_colored_polygon({{-5.0f, 0.0f}, {0.0f, -3.5f}, {5.0f, 0.0f}, {0.0f, 3.5f}}, BODY_COLOUR);
    draw_circle({}, 1.4f, CORE_COLOUR);
}

}  // namespace game
