#pragma once
// ProjectileBase: a staff shot. A small overlap area that flies straight at `speed`, sweeps the
// stretch it is about to cross every physics tick (so no wall or enemy is skipped at any speed),
// hurts the first enemy or damageable prop it meets with magic damage of its element, adds the
// level trait of the staff of that element, and then despawns: hidden at once, its collisions off
// at the end of the step, then handed back to its parent when that is a pool, else freed.
//
// Shots pass through the player (any character of the group "player") and through the nodes of
// their shooter; every other character spends a shot, also one that takes nothing from it (immune,
// dead, inside its immunity window); walls, solid props and tile maps stop it.
//
// Sections: settings and state; flight; hits; level traits; despawn.
#include <array>
#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/physics/Area2D.h"

namespace game {

class Character;

// What the level of a staff adds to a shot of its element that hurt an enemy.
struct StaffLevelTrait {
    enum class Effect { Bleed, Slow, Stun };
    struct Step {
        Effect effect;
        double a;  // bleed ticks, slow multiplier or stun seconds
        double b;  // slow seconds (unused otherwise)
    };
    enum class Follow { None, BleedSpread, ChainHit };

    std::string_view element;
    std::string_view staff_key;
    Step level2;
    Step level3;
    Follow follow;   // at level 3, on the nearest other enemy strictly within `radius`
    float radius;    // px
};

inline constexpr std::array<StaffLevelTrait, 4> STAFF_LEVEL_TRAITS = {{
    {"fire", "StaffFire", {StaffLevelTrait::Effect::Bleed, 1, 0}, {StaffLevelTrait::Effect::Bleed, 2, 0},
     StaffLevelTrait::Follow::BleedSpread, 92.0f},
    {"water", "StaffWater", {StaffLevelTrait::Effect::Slow, 0.8, 1.25}, {StaffLevelTrait::Effect::Slow, 0.66, 1.75},
     StaffLevelTrait::Follow::None, 0.0f},
    {"earth", "StaffEarth", {StaffLevelTrait::Effect::Stun, 0.16, 0}, {StaffLevelTrait::Effect::Stun, 0.28, 0},
     StaffLevelTrait::Follow::None, 0.0f},
    {"lightning", "StaffLightning", {StaffLevelTrait::Effect::Stun, 0.08, 0},
     {StaffLevelTrait::Effect::Stun, 0.12, 0}, StaffLevelTrait::Follow::ChainHit, 118.0f},
}};

// The row of an element; null for "arcane" and anything else.
const StaffLevelTrait* staff_level_trait_for(std::string_view element);

class ProjectileBase : public eng::Area2D {
public:
    static constexpr uint32_t HIT_MASK = 5;           // walls and solid props, enemies and hittable props
    static constexpr uint32_t PROJECTILE_LAYER = 16;  // player shots
    static constexpr int CHAIN_UNITS = 1;             // the lightning trait's chain hit
    static constexpr int CHAIN_KNOCKBACK = 45;

    explicit ProjectileBase(std::string name = "ProjectileBase");

    // --- settings ---
    float speed = 300.0f;  // px/s
    int damage = 1;        // units per hit
    int knockback = 120;
    double lifetime = 2.0;  // s from launch to despawn
    std::string magic_element = "arcane";

    // --- state ---
    eng::Vec2 dir{1.0f, 0.0f};
    eng::Node* shooter() const { return shooter_.get(); }
    double life() const { return life_; }
    bool is_despawning() const { return despawning_; }

    virtual void set_shooter(eng::Node* s);
    // Starts (or restarts) the flight from `origin` along `direction` (+x for a zero one). A speed
    // or damage of 0 or less, and a null shooter, keep the current ones.
    virtual void launch(eng::Vec2 origin, eng::Vec2 direction, float p_speed = -1.0f, int p_damage = -1,
                        eng::Node* p_shooter = nullptr);
    // Ends the flight; any later call is ignored until the next launch.
    virtual void despawn();

    void _ready() override;
    void _physics_process(double delta) override;

    // True when meeting `met` spends the shot (having hit it where it takes hits).
    bool resolve_collision(eng::Node* met);
    // The level trait of the shot's element on a character it just hurt.
    void apply_staff_level_trait(Character* target);
    // The nearest member of "enemies" (as its character) strictly within `radius` of `excluded`,
    // other than `excluded`; the first of equally near ones; null without one.
    Character* nearest_trait_target(const Character* excluded, float radius) const;

protected:
    void on_body_entered(eng::Node2D* body);
    void finish_despawn();

private:
    eng::Ref<eng::Node> shooter_;
    double life_ = 0.0;
    uint64_t flight_ = 0;  // launches so far
    bool despawning_ = false;
    bool linked_ = false;
};

}  // namespace game
