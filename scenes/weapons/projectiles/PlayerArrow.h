#pragma once
// PlayerArrow: the crossbow's bolt. It sweeps the stretch ahead of it every physics tick, hurts
// the first enemy it meets with ranged damage and ends there, unless the crossbow's level lets
// it pierce one enemy (level 2 and up) or ricochet once to the nearest enemy it has not hit
// within 150 px (level 3). A breakable prop or secret wall takes one hit and ends it; a wall ends
// it. It never hurts the same enemy twice, and its ray passes the enemies it already hit, so a
// pierced or ricocheting bolt flies on out of the enemy it just went through.
#include <set>

#include "engine/physics/Area2D.h"

namespace game {

class PlayerArrow : public eng::Area2D {
public:
    static constexpr const char* SCENE_PATH = "scenes/weapons/projectiles/Arrow";
    static constexpr uint32_t COLLISION_LAYER = 16;  // a player shot
    static constexpr uint32_t HIT_MASK = 5;          // walls and solid props, enemies and hittable props
    static constexpr float PIERCE_STEP = 8.0f;       // px on after a pierce
    static constexpr float RICOCHET_STEP = 6.0f;     // px on after a ricochet
    static constexpr float RICOCHET_RANGE = 150.0f;  // px, strictly within

    PlayerArrow();

    int damage = 1;
    int knockback_force = 120;
    double lifetime = 1.8;
    eng::Vec2 direction{1.0f, 0.0f};
    float projectile_speed = 400.0f;

    void launch(eng::Vec2 origin, eng::Vec2 dir, int speed);

    double life() const { return life_; }
    int pierces_left() const { return pierces_left_; }
    int ricochets_left() const { return ricochets_left_; }
    bool has_hit(const eng::Node* character) const;
    // Where a ricochet goes: the nearest member of "enemies" strictly within 150 px of the bolt
    // that is not `just_hit` and was not hit before; null without one.
    eng::Node2D* ricochet_target(const eng::Node* just_hit) const;

    void _ready() override;
    void _physics_process(double delta) override;

private:
    // What a met node does to the bolt.
    void handle(eng::Node* met);
    void face(eng::Vec2 dir);
    void end();

    double life_ = 0.0;
    int pierces_left_ = 0;
    int ricochets_left_ = 0;
    bool linked_ = false;
    bool ended_ = false;
    std::set<uint64_t> hit_;  // object ids of the characters hit
};

}  // namespace game
