#pragma once
// Bullet: a plain straight shot that lives in a ProjectilePool. Spawned at a point, it flies at
// `speed` along its direction and goes back to its pool when it touches a body or when
// `lifetime` has passed. It hurts nothing.
#include "engine/physics/Area2D.h"
#include "src/misc/ProjectileSource.h"

namespace game {

class Bullet : public eng::Area2D, public PoolLaunchable {
public:
    static constexpr const char* SCENE_PATH = "src/misc/Bullet";
    static constexpr uint32_t COLLISION_LAYER = 16;  // a player shot
    static constexpr uint32_t COLLISION_MASK = 1 | 4;  // walls, enemies and hittable props

    Bullet();

    double speed = 600.0;   // px/s
    double lifetime = 1.5;  // s
    eng::Vec2 dir{1.0f, 0.0f};

    double time() const { return time_; }
    eng::Node* pool() const { return pool_.get(); }

    void spawn(eng::Node* p_pool, eng::Vec2 at, eng::Vec2 direction) override;
    void _on_Bullet_body_entered(eng::Node2D* body);

    void _ready() override;
    void _physics_process(double delta) override;
    void _draw() override;

private:
    void despawn();

    double time_ = 0.0;
    eng::Ref<eng::Node> pool_;
    bool linked_ = false;
};

}  // namespace game
