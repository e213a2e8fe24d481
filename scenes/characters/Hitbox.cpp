/*
 * Damages a body when it enters and again at each timeout of a repeat timer. Each entry adds its
 * own timeout connection, whose id is kept in repeats_ so that it can be dropped later. The timer
 * is made in _ready, and entries before that are ignored.
 */
#include "scenes/characters/Hitbox.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Timer.h"
#include "engine/physics/CollisionShape2D.h"
#include "scenes/characters/DamageReceiver.h"

namespace game {

Hitbox::Hitbox(std::string name) : eng::Area2D(std::move(name)) {
    body_entered.connect([this](eng::Node2D* body) { _on_body_entered(body); }, this);
    body_exited.connect([this](eng::Node2D* body) { _on_body_exited(body); }, this);
}

// Only the first child is looked at, so the shape must be added before other children.
eng::CollisionShape2D* Hitbox::collision_shape() const {
    return get_child_count() ? dynamic_cast<eng::CollisionShape2D*>(get_child(0)) : nullptr;
}

eng::Timer* Hitbox::repeat_timer() const {
    return dynamic_cast<eng::Timer*>(timer_.get());
}

void Hitbox::_ready() {
    if (!collision_shape())
        eng::log_error("[Hitbox] %s has no collision shape as its first child", get_name().c_str());
    if (!timer_) {
        auto* t = add_child_new<eng::Timer>("RepeatTimer");
        t->wait_time = REPEAT_SECONDS;
        timer_ = t;
    }
}

void Hitbox::_on_body_entered(eng::Node2D* body) {
    eng::Timer* timer = repeat_timer();
    if (!is_inside_tree() || !timer || !timer->is_inside_tree()) return;
    body_inside_ = true;
    _collide(body);
    // The hit may have taken this box out of the tree, and then no repeats are set up.
    if (!is_inside_tree()) return;
    timer->start(REPEAT_SECONDS);
    eng::Ref<eng::Node2D> target(body);
    // The id is known only after connect returns, yet the callback needs it to disconnect itself,
    // so both share it through this pointer.
    auto own_id = std::make_shared<eng::ConnectionId>(0);
    *own_id = timer->timeout.connect(
        [this, target, own_id] {
            if (!body_inside_ || !is_inside_tree()) {
                end_repeats();
                return;
            }
            if (!target) {
                // The id leaves the list as well, so end_repeats won't disconnect it a second
                // time.
                std::erase(repeats_, *own_id);
                if (eng::Timer* t = repeat_timer()) t->timeout.disconnect(*own_id);
                return;
            }
            _collide(target.get());
        },
        this);
    repeats_.push_back(*own_id);
}

void Hitbox::_on_body_exited(eng::Node2D* body) {
    body_inside_ = false;
    if (eng::Timer* timer = repeat_timer()) timer->stop();
    end_repeats();
}

// A body that takes no damage, such as a wall, ends the hitbox itself.
void Hitbox::_collide(eng::Node2D* body) {
    auto* receiver = dynamic_cast<DamageReceiver*>(body);
    if (!receiver) {
        queue_free();
        return;
    }
    receiver->take_damage(damage, knockback_direction, knockback_force);
}

void Hitbox::end_repeats() {
    if (eng::Timer* timer = repeat_timer())
        for (eng::ConnectionId id : repeats_) timer->timeout.disconnect(id);
    repeats_.clear();
}

}  // namespace game
