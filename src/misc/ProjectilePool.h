#pragma once
// ProjectilePool: a fixed number of ready-made projectiles, all made once the pool is ready and
// kept as its children. `take` hands out a free (hidden) one in cyclic order, shown and
// processing again; `recycle` takes one back, hidden and still. The pool never grows: when
// every one is in flight a request is simply not met. No instance is made or freed while firing.
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "src/misc/ProjectileSource.h"

namespace game {

class ProjectilePool : public eng::Node, public ProjectileSource, public ProjectileRecycler {
public:
    static constexpr const char* NO_SCENE_ERROR = "Projectile scene not set on pool";

    explicit ProjectilePool(std::string name = "ProjectilePool") : eng::Node(std::move(name)) {}

    // What each instance is made from (a scene path); its root must be a 2D node.
    std::string projectile_scene;
    int size = 32;

    eng::Node2D* take() override;
    void recycle(const eng::Ref<eng::Node2D>& projectile) override;

    // The instances by slot (a slot may be empty) and where the next search begins.
    const std::vector<eng::Ref<eng::Node2D>>& slots() const { return pool_; }
    int next_index() const { return next_idx_; }

    void _ready() override;

private:
    std::vector<eng::Ref<eng::Node2D>> pool_;
    int next_idx_ = 0;
};

}  // namespace game
