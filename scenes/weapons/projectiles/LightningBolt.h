#pragma once
// LightningBolt: the lightning staff's shot. It sweeps the stretch ahead of it every physics
// tick, hurts the first enemy it meets with lightning magic damage and, when that hit took HP,
// jumps on to the nearest enemy strictly within `chain_radius` of the one just hit that it has
// not hit yet, drawing a short zap between them, at most `max_chains` times. Walls, solid props
// and breakable props end it without harm; it passes the player and its shooter's nodes. A hit
// that takes nothing (immune, dead, inside the immunity window) neither jumps nor ends it. Its
// time (`lifetime`, from the start of its flight) is not renewed by a jump. It adds no staff
// level trait.
#include <set>

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/physics/Area2D.h"

namespace game {

class Character;

class LightningBolt : public eng::Area2D {
public:
    static constexpr const char* SCENE_PATH = "scenes/weapons/projectiles/LightningBolt";
    static constexpr uint32_t COLLISION_LAYER = 16;  // player shots
    static constexpr uint32_t HIT_MASK = 5;
    static constexpr const char* STRIKE_EFFECT = "lightning_strike";
    static constexpr float STRIKE_SCALE = 0.58f;
    static constexpr float JUMP_STEP = 8.0f;  // px from the enemy hit towards the next
    static constexpr float ZAP_WIDTH = 2.0f;
    static constexpr eng::Color ZAP_COLOUR{0.8f, 0.9f, 1.0f, 0.9f};
    static constexpr double ZAP_SECONDS = 0.08;
    static constexpr int ZAP_DRAW_ORDER = 90;  // over the fighters, with the hit effects

    LightningBolt();

    float speed = 330.0f;  // px/s
    int damage = 1;
    int knockback = 70;
    double lifetime = 0.8;
    float chain_radius = 120.0f;  // px, strictly within
    int max_chains = 2;

    eng::Vec2 velocity() const { return velocity_; }
    double age() const { return age_; }
    int chains_left() const { return chains_left_; }
    eng::Node* shooter() const { return shooter_.get(); }
    bool has_hit(const eng::Node* character) const;
    bool ended() const { return ended_; }

    void set_shooter(eng::Node* shooter_node);
    void launch(eng::Vec2 origin, eng::Vec2 direction, float projectile_speed, int projectile_damage,
                eng::Node* shooter_node = nullptr);
    // The next enemy a jump from `from` goes to, or null.
    Character* chain_target(const Character* from) const;

    void _ready() override;
    void _physics_process(double delta) override;

private:
    // What a met node does to the bolt; true when it took the bolt's tick.
    bool handle(eng::Node* met);
    void chain_from(Character* hit);
    void zap(eng::Vec2 from, eng::Vec2 to);
    void face();
    void end();

    eng::Vec2 velocity_;
    double age_ = 0.0;
    int chains_left_ = 0;
    eng::Ref<eng::Node> shooter_;
    std::set<uint64_t> hit_;
    bool linked_ = false;
    bool ended_ = false;
};

}  // namespace game
