#pragma once
// An overlap area: notices bodies and other areas entering and leaving it. Notifications come
// after every node's physics callback of the tick, exits before entries, each list in the order
// the other objects joined the world. Flags changed during a tick take effect at the next pass.
#include <vector>

#include "engine/core/Signal.h"
#include "engine/physics/CollisionObject2D.h"

namespace eng {

class Area2D : public CollisionObject2D {
public:
    explicit Area2D(std::string name = "Area2D") : CollisionObject2D(std::move(name), Kind::Area) {}

    // Watching: whether this area reports what enters it.
    bool is_monitoring() const { return monitoring_; }
    void set_monitoring(bool on) {
        if (monitoring_ == on) return;
        monitoring_ = on;
        state_changed();
    }
    // Being watched: whether other areas report this one.
    bool is_monitorable() const { return monitorable_; }
    void set_monitorable(bool on) {
        if (monitorable_ == on) return;
        monitorable_ = on;
        state_changed();
    }
    void set_monitoring_deferred(bool on);
    void set_monitorable_deferred(bool on);

    // Bodies include tile maps with collision. Freed objects are left out.
    std::vector<Node2D*> get_overlapping_bodies() const;
    std::vector<Area2D*> get_overlapping_areas() const;
    bool has_overlapping_bodies() const;
    bool has_overlapping_areas() const;
    bool overlaps_body(const Node* body) const;
    bool overlaps_area(const Area2D* area) const;

    Signal<Node2D*> body_entered;
    Signal<Node2D*> body_exited;
    Signal<Area2D*> area_entered;
    Signal<Area2D*> area_exited;

private:
    friend class PhysicsWorld2D;
    bool monitoring_ = true;
    bool monitorable_ = true;
    std::vector<ObjectId> bodies_;  // as of the last overlap pass, in world order
    std::vector<ObjectId> areas_;
};

}  // namespace eng
