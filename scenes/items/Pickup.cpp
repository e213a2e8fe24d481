/*
 * Handles the shared path from overlap to removal. Once ready, the area listens for bodies; one
 * that passes the player check and the item's own accepts() sets the collected flag and reaches
 * _collect, where the item pays out and usually ends with vanish().
 */
#include "scenes/items/Pickup.h"

#include "engine/core/SceneTree.h"
#include "engine/physics/CollisionShape2D.h"
#include "scenes/links/Player.h"

namespace game {

Pickup::Pickup(std::string name, const eng::Shape2D& shape) : Area2D(std::move(name)) {
    set_collision_layer(0);
    set_collision_mask(PLAYER_BODY);
    shape_ = add_child_new<eng::CollisionShape2D>("CollisionShape2D", shape);
}

void Pickup::_ready() {
    body_entered.connect([this](eng::Node2D* body) { _on_body_entered(body); }, this);
}

void Pickup::_on_body_entered(eng::Node2D* body) {
    if (collected_ || !links::is_player_body(body) || !accepts(body)) return;
    // Set before _collect runs, so an overlap reported during collection cannot pay twice. A body
    // refused above leaves it unset and may still collect later.
    collected_ = true;
    _collect(body);
}

void Pickup::set_shape_enabled_deferred(bool on) {
    // The deferred call looks the shape up again, as it may be gone by then.
    eng::Ref<eng::CollisionShape2D> shape(shape_);
    call_deferred([shape, on] {
        if (auto* s = shape.get()) s->set_disabled(!on);
    });
}

void Pickup::vanish(const Vanish& v) {
    eng::SceneTree* tree = get_tree();
    if (!tree) {
        queue_free();
        return;
    }
    eng::Tween& tw = *tree->create_tween(this);
    tw.set_parallel(true);
    if (v.rise != 0.0f) {
        // Up is negative y: a rise of 10 from y 50 ends at 40.
        const eng::Vec2 top = position - eng::Vec2{0.0f, v.rise};
        tw.tween_property<eng::Vec2>(
              this, [this] { return position; }, [this](eng::Vec2 p) { position = p; }, top, v.seconds)
            .ease(v.ease);
    }
    tw.tween_property<float>(
          this, [this] { return modulate.a; }, [this](float a) { modulate.a = a; }, 0.0f,
          v.fade_seconds > 0.0 ? v.fade_seconds : v.seconds)
        .ease(v.ease);
    if (v.scale_to != 1.0f)
        tw.tween_property<eng::Vec2>(
              this, [this] { return scale; }, [this](eng::Vec2 s) { scale = s; },
              eng::Vec2{v.scale_to, v.scale_to}, v.scale_seconds > 0.0 ? v.scale_seconds : v.seconds)
            .ease(v.ease);
    // Ends the parallel group, so the free waits for its longest move.
    tw.set_parallel(false);
    tw.tween_callback([this] { queue_free(); });
}

}  // namespace game
