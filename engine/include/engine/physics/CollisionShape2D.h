#pragma once
// A collision shape placed under a body or an area; its own transform places it.
#include "engine/physics/Shape2D.h"
#include "engine/render/Node2D.h"

namespace eng {

class CollisionShape2D : public Node2D {
public:
    // A shape has nothing to do per step, so the tree's walks pass it by; and it is never drawn,
    // so the tree keeps no record of its ticks: a node placed under one is drawn from the
    // shape's pose as it stands.
    explicit CollisionShape2D(std::string name = "CollisionShape2D") : Node2D(std::move(name)) { stay_idle(); }
    CollisionShape2D(std::string name, Shape2D shape) : Node2D(std::move(name)), shape_(std::move(shape)) {
        stay_idle();
    }

    const Shape2D& get_shape() const { return shape_; }
    void set_shape(Shape2D shape);
    // A disabled shape takes no part in collisions (animations switch it).
    bool is_disabled() const { return disabled_; }
    void set_disabled(bool d);

private:
    void stay_idle() {
        set_process(false);
        set_physics_process(false);
        set_tick_record(nullptr);
    }
    void notify_owner();
    Shape2D shape_;
    bool disabled_ = false;
};

}  // namespace eng
