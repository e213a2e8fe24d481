/*
 * Passes a changed shape or switch to the parent collision object, which marks its world copy
 * stale; without such a parent nobody is told.
 */
#include "engine/physics/CollisionShape2D.h"

#include "engine/physics/CollisionObject2D.h"

namespace eng {

void CollisionShape2D::set_shape(Shape2D shape) {
    shape_ = std::move(shape);
    notify_owner();
}

void CollisionShape2D::set_disabled(bool d) {
    if (disabled_ == d) return;
    disabled_ = d;
    notify_owner();
}

void CollisionShape2D::notify_owner() {
    if (auto* owner = dynamic_cast<CollisionObject2D*>(get_parent())) owner->state_changed();
}

}  // namespace eng
