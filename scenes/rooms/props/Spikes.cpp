/*
 * Runs a looping trap whose animation changes the picture and switches the collision shape, so
 * damage follows what is seen. Bodies are struck either on entering or from the check in each
 * physics step, and both paths pass through `can_hurt` and `strike`. They share one cooldown,
 * which belongs to the trap and not to the body hit.
 */
#include "scenes/rooms/props/Spikes.h"

#include <algorithm>
#include <memory>

#include "engine/physics/CollisionShape2D.h"
#include "engine/render/Animation.h"
#include "engine/render/AnimationPlayer.h"
#include "engine/render/Sprite2D.h"
#include "scenes/characters/Character.h"
#include "scenes/characters/DamageReceiver.h"

namespace game {

Spikes::Spikes(std::string name) : Hitbox(std::move(name)) {
    set_collision_layer(0);
    set_collision_mask(2 | 4);  // the player and enemies
    shape_ =
        add_child_new<eng::CollisionShape2D>("CollisionShape2D", eng::Shape2D::rectangle({12.0f, 12.0f}));
    // The shape starts off, so nothing is hurt before the animation first raises the spikes.
    shape_->set_disabled(true);
    sprite_ = add_child_new<eng::Sprite2D>("Sprite2D");
    sprite_->set_texture(eng::load_texture(TEXTURE));
    sprite_->set_hframes(4);

    // Holes, tips, half out, fully out and back: the shape is on while the spikes stand out.
    auto pierce = std::make_shared<eng::Animation>();
    pierce->length = PIERCE_LENGTH;
    pierce->loop = true;
    int frames = pierce->add_property_track("Sprite2D", "frame");
    int calls = pierce->add_method_track("CollisionShape2D");
    const std::pair<double, int> keys[] = {{0.0, 0},  {0.8, 1}, {0.95, 2}, {1.0, 3},
                                           {1.45, 2}, {1.5, 1}, {1.55, 0}};
    for (auto [t, f] : keys) pierce->insert_key(frames, t, f);
    auto set_shape = [](bool on) {
        return [on](eng::Node& n) {
            if (auto* s = dynamic_cast<eng::CollisionShape2D*>(&n)) s->set_disabled(!on);
        };
    };
    pierce->insert_call(calls, 0.0, set_shape(false));
    // The shape turns on with the half-out frame at 0.95 s and off at 1.5 s, when only the tips
    // remain: 0.55 s of danger in each loop. The key at 0.0 makes every loop begin harmless.
    pierce->insert_call(calls, 0.95, set_shape(true));
    pierce->insert_call(calls, 1.5, set_shape(false));
    anim_ = add_child_new<eng::AnimationPlayer>("AnimationPlayer");
    // Advancing in the physics step keeps the shape's switching on the same clock as the damage
    // checks.
    anim_->process_in_physics = true;
    anim_->add_animation("pierce", pierce);
}

void Spikes::_ready() {
    Hitbox::_ready();
    // Metadata set on the node before it is ready overrides the defaults; the current value serves
    // as the fallback for the conversion.
    if (has_meta("damage")) damage = int(get_meta("damage").to_int(damage));
    if (has_meta("knockback_force"))
        knockback_force = int(get_meta("knockback_force").to_int(knockback_force));
    set_monitoring(true);
    anim_->play("pierce");
}

bool Spikes::can_hurt(eng::Node2D* body) const {
    if (!body || body->is_queued_for_deletion()) return false;
    if (!dynamic_cast<DamageReceiver*>(body)) return false;
    auto* fighter = dynamic_cast<Character*>(body);
    // Only a `Character` can be spared for flying; any other damage receiver is hurt.
    return !(fighter && fighter->flying);
}

bool Spikes::shape_on() const {
    return shape_ && !shape_->is_disabled();
}

void Spikes::strike(eng::Node2D* body) {
    // Restarting the cooldown first covers both damage calls below. The push direction runs from
    // the trap towards the body.
    cooldown_ = SPIKE_DAMAGE_INTERVAL;
    eng::Vec2 dir = (body->get_global_position() - get_global_position()).normalized();
    if (auto* named = dynamic_cast<NamedDamageReceiver*>(body))
        named->take_named_damage(damage, dir, knockback_force, CAUSE_NAME);
    else if (auto* target = dynamic_cast<DamageReceiver*>(body))
        target->take_damage(damage, dir, knockback_force);
}

void Spikes::_physics_process(double delta) {
    cooldown_ = std::max(0.0, cooldown_ - delta);
    if (!shape_on() || cooldown_ > 0.0) return;
    // This scan catches bodies that were already inside and so bring no new entry event. It stops
    // after one strike, since the cooldown then bars the rest: of two bodies on the trap, one is
    // hit per interval.
    for (eng::Node2D* body : get_overlapping_bodies())
        if (can_hurt(body)) {
            strike(body);
            return;
        }
}

void Spikes::_on_body_entered(eng::Node2D* body) {
    // Strikes at once on entry, without waiting for the next step's scan; the cooldown test stops
    // both paths from hitting in quick succession.
    if (shape_on() && cooldown_ <= 0.0 && can_hurt(body)) strike(body);
}

}  // namespace game
