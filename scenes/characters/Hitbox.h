#pragma once
// Hitbox: an overlap area that deals `damage` units with knockback to a body that enters it,
// and again every second while it stays. A body that cannot take damage (a wall) makes the
// hitbox free itself. Derived areas (spikes, the melee damage area) replace the handlers.
//
// The area keeps one body-inside flag and one 1 s timer: each entry hits at once and restarts
// the timer; any exit clears the flag, stops the timer and ends every repeat.
#include <string>
#include <vector>

#include "engine/core/Signal.h"
#include "engine/physics/Area2D.h"

namespace eng {
class CollisionShape2D;
class Timer;
}  // namespace eng

namespace game {

class Hitbox : public eng::Area2D {
public:
    static constexpr double REPEAT_SECONDS = 1.0;

    explicit Hitbox(std::string name = "Hitbox");

    int damage = 1;                 // damage units per hit
    eng::Vec2 knockback_direction;  // set by the owner (a weapon turns it toward the aim)
    int knockback_force = 300;      // px/s added to the target

    bool is_body_inside() const { return body_inside_; }
    // The first child collision shape; a hitbox without one reports a set-up error once ready.
    eng::CollisionShape2D* collision_shape() const;
    eng::Timer* repeat_timer() const;

    void _ready() override;

protected:
    virtual void _on_body_entered(eng::Node2D* body);
    virtual void _on_body_exited(eng::Node2D* body);
    // One hit on the body; a missing body or one without take_damage frees the hitbox.
    virtual void _collide(eng::Node2D* body);

private:
    void end_repeats();

    bool body_inside_ = false;
    eng::Ref<eng::Node> timer_;
    std::vector<eng::ConnectionId> repeats_;
};

}  // namespace game
