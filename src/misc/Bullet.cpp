/*
 * Runs a reusable shot through its rounds: spawn places it and restarts its clock, the physics
 * step moves it, and a touch or the end of its time leads to despawn, which hands it to the pool
 * given at spawn.
 */
#include "src/misc/Bullet.h"

#include "engine/physics/Shape2D.h"

namespace game {

Bullet::Bullet() : eng::Area2D("Bullet") {
    set_collision_layer(COLLISION_LAYER);
    set_collision_mask(COLLISION_MASK);
    add_shape(eng::Shape2D::circle(2.0f));
}

void Bullet::_ready() {
    // A second connection would report each touch twice, so a repeated _ready stops here.
    if (linked_) return;
    linked_ = true;
    body_entered.connect([this](eng::Node2D* body) { _on_Bullet_body_entered(body); }, this);
}

void Bullet::spawn(eng::Node* p_pool, eng::Vec2 at, eng::Vec2 direction) {
    pool_ = p_pool;
    set_global_position(at);
    dir = direction.normalized();
    time_ = 0.0;
    show();
    set_process_mode(eng::ProcessMode::Inherit);
    set_monitoring(true);
    // A despawn earlier in the same step may have left a deferred switch-off waiting; this
    // request, queued behind it, has the last word.
    set_monitoring_deferred(true);
}

void Bullet::_on_Bullet_body_entered(eng::Node2D*) {
    despawn();
}

void Bullet::_physics_process(double delta) {
    time_ += delta;
    // At 600 px/s for 1.5 s, a shot that meets nothing covers about 900 px.
    if (time_ >= lifetime) {
        despawn();
        return;
    }
    set_global_position(get_global_position() + dir * static_cast<float>(speed * delta));
}

void Bullet::despawn() {
    set_monitoring_deferred(false);
    if (auto* recycler = dynamic_cast<ProjectileRecycler*>(pool_.get())) recycler->recycle(this);
}

void Bullet::_draw() {
    draw_circle({}, 1.5f, eng::Color(1.0f, 0.9f, 0.55f, 1.0f));
}

}  // namespace game
