/*
 * Ends the floor once when a player body enters: the handler latches, schedules the shape's
 * disabling and then calls `links::leave_floor`.
 */
#include "scenes/rooms/props/Stairs.h"

#include "engine/physics/CollisionShape2D.h"
#include "engine/render/Sprite2D.h"
#include "scenes/links/RunRecord.h"

namespace game {

Stairs::Stairs(std::string name) : Area2D(std::move(name)) {
    set_collision_layer(0);
    set_collision_mask(2);  // the player's body
    auto* sprite = add_child_new<eng::Sprite2D>("Sprite2D");
    sprite->set_texture(eng::load_texture(TEXTURE));
    shape_ =
        add_child_new<eng::CollisionShape2D>("CollisionShape2D", eng::Shape2D::rectangle({12.0f, 12.0f}));
}

void Stairs::_ready() {
    body_entered.connect([this](eng::Node2D* body) { _on_Stairs_body_entered(body); }, this);
}

void Stairs::_on_Stairs_body_entered(eng::Node2D* body) {
    if (fired_ || !body || !body->is_in_group("player")) return;
    // Latched before anything else, because the shape stays enabled until the deferred call runs
    // and a second entry could still arrive.
    fired_ = true;
    // The deferred call tests this handle, as the shape may be gone by then.
    eng::Ref<eng::CollisionShape2D> shape(shape_);
    call_deferred([shape] {
        if (auto* s = shape.get()) s->set_disabled(true);
    });
    links::leave_floor(this);
}

}  // namespace game
