/*
 * Moves a dart by hand each physics step and ends it on its first contact or when its time runs
 * out. Both endings set spent_ before queue_free, so a dart waiting to be freed neither moves nor
 * hurts again. The direction from setup serves flight, rotation and knockback alike.
 */
#include "scenes/rooms/variety/TrapProjectile.h"

#include "engine/physics/Shape2D.h"
#include "scenes/characters/Player/Player.h"
#include "scenes/links/Player.h"

namespace game {

TrapProjectile::TrapProjectile(std::string name) : Area2D(std::move(name)) {
    set_collision_layer(0);
    set_collision_mask(COLLISION_MASK);
    set_monitorable(false);
    z_index = DRAW_ORDER;
    add_shape(eng::Shape2D::rectangle(SIZE));
    body_entered.connect([this](eng::Node2D* body) { _on_body_entered(body); }, this);
}

void TrapProjectile::setup(eng::Vec2 direction, float speed) {
    eng::Vec2 d = direction.normalized();
    direction_ = d.length_squared() > 0.0f ? d : eng::Vec2{1.0f, 0.0f};
    speed_ = speed;
    rotation = direction_.angle();
    queue_redraw();
}

void TrapProjectile::_physics_process(double delta) {
    if (spent_) return;
    life_ += delta;
    if (life_ >= MAX_LIFE) {
        spent_ = true;
        queue_free();
        return;
    }
    // At 150 px per second, the 2.2 s lifetime limits a flight to about 330 px.
    position += direction_ * (speed_ * float(delta));
}

void TrapProjectile::_on_body_entered(eng::Node2D* body) {
    if (spent_ || !body) return;
    if (links::is_player_body(body)) {
        if (auto* p = dynamic_cast<Player*>(body))
            p->take_enemy_damage(DAMAGE_UNITS, direction_, FORCE, 1.0, CAUSE);
    }
    // The player, a wall or any other body of the world ends the dart.
    spent_ = true;
    queue_free();
}

void TrapProjectile::_draw() {
    // The shape points along +x, so the rotation from setup turns the tip toward the flight.
    draw_polygon({{5.0f, 0.0f}, {-3.0f, -2.0f}, {-3.0f, 2.0f}}, {TIP_COLOR, REAR_COLOR, REAR_COLOR});
    draw_line({-3.0f, 0.0f}, {-7.0f, 0.0f}, SHAFT_COLOR);
}

}  // namespace game
