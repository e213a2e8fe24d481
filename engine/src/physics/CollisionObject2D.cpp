/*
 * Ties a collision object to the physics world and keeps the world's copy of it current. Entering
 * stores a weak pointer to the world and registers the object; setters and child changes then go
 * through state_changed, which only marks the copy stale, so several changes before the next query
 * or sync cost one rebuild. force_update_transform rebuilds at once instead.
 */
#include "engine/physics/CollisionObject2D.h"

#include "engine/physics/CollisionShape2D.h"
#include "engine/physics/PhysicsWorld2D.h"

namespace eng {

CollisionObject2D::CollisionObject2D(std::string name, Kind kind) : Node2D(std::move(name)), kind_(kind) {}

CollisionObject2D::~CollisionObject2D() { exit_world(); }

void CollisionObject2D::enter_world() {
    auto w = PhysicsWorld2D::shared_of(get_tree());
    if (!w) return;
    world_ = w;
    w->add_object(this);
}

// Can run twice: the second time the weak pointer is empty and nothing is removed.
void CollisionObject2D::exit_world() {
    if (auto w = world_.lock()) w->remove_object(this);
    world_.reset();
    proxy_ = -1;
}

void CollisionObject2D::force_update_transform() {
    if (auto w = world_.lock()) w->update_object(this);
}

void CollisionObject2D::state_changed() {
    if (auto w = world_.lock()) w->object_state_changed(this);
}

void CollisionObject2D::_on_children_changed() {
    // Disabled shapes stay in the list, since queries report a shape by its position here.
    shapes_.clear();
    for (auto& c : children())
        if (c->is_2d())  // a shape is a 2D node: the others need no cast
            if (auto* cs = dynamic_cast<CollisionShape2D*>(c.get())) shapes_.push_back(cs);
    state_changed();
}

void CollisionObject2D::set_collision_layer(uint32_t bits) {
    layer_ = bits;
    state_changed();
}

void CollisionObject2D::set_collision_mask(uint32_t bits) {
    mask_ = bits;
    state_changed();
}

void CollisionObject2D::set_collision_layer_value(int bit, bool on) {
    set_collision_layer(on ? (layer_ | (1u << bit)) : (layer_ & ~(1u << bit)));
}

void CollisionObject2D::set_collision_mask_value(int bit, bool on) {
    set_collision_mask(on ? (mask_ | (1u << bit)) : (mask_ & ~(1u << bit)));
}

std::vector<CollisionShape2D*> CollisionObject2D::get_shapes() const { return shapes_; }

CollisionShape2D* CollisionObject2D::add_shape(const Shape2D& shape, Vec2 offset) {
    auto* cs = add_child_new<CollisionShape2D>("CollisionShape2D", shape);
    cs->position = offset;
    state_changed();  // the offset was set after the child was added
    return cs;
}

}  // namespace eng
