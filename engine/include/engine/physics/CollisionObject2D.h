#pragma once
// Base of bodies and areas: collision layer and mask bits, shapes (the CollisionShape2D
// children), and membership in the physics world of the tree it is in.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/Node2D.h"

namespace eng {

class PhysicsWorld2D;
class CollisionShape2D;

class CollisionObject2D : public Node2D {
public:
    enum class Kind { Static, Character, Area };

    CollisionObject2D(std::string name, Kind kind);
    ~CollisionObject2D() override;

    Kind get_kind() const { return kind_; }
    bool is_body() const { return kind_ != Kind::Area; }

    uint32_t get_collision_layer() const { return layer_; }
    void set_collision_layer(uint32_t bits);
    uint32_t get_collision_mask() const { return mask_; }
    void set_collision_mask(uint32_t bits);
    bool get_collision_layer_value(int bit) const { return (layer_ >> bit) & 1u; }
    void set_collision_layer_value(int bit, bool on);
    bool get_collision_mask_value(int bit) const { return (mask_ >> bit) & 1u; }
    void set_collision_mask_value(int bit, bool on);

    // The enabled shape children, in child order.
    std::vector<CollisionShape2D*> get_shapes() const;
    // Shorthand: adds a shape child.
    CollisionShape2D* add_shape(const struct Shape2D& shape, Vec2 offset = {});

    // The world reads positions once per tick and after each slide; call this after moving the
    // object by hand when a query in the same tick must see the new place.
    void force_update_transform();

    PhysicsWorld2D* get_world() const { return world_.lock().get(); }

protected:
    // Its layers, flags or shapes changed: the world takes them before it is next read.
    void state_changed();
    // Keeps the shape list current; a node kind that overrides it must call this one.
    void _on_children_changed() override;
    // Joins and leaves the tree's physics world.
    void entered_tree() override { enter_world(); }
    void exiting_tree() override { exit_world(); }

private:
    friend class PhysicsWorld2D;
    friend class CollisionShape2D;
    void enter_world();
    void exit_world();

    Kind kind_;
    uint32_t layer_ = 1;
    uint32_t mask_ = 1;
    std::weak_ptr<PhysicsWorld2D> world_;
    int proxy_ = -1;
    std::vector<CollisionShape2D*> shapes_;  // shape children, kept by _on_children_changed
};

}  // namespace eng
