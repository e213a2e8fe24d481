#pragma once
// Spikes: floor spikes that hurt whoever walks over them. The "pierce" animation raises and lowers
// them and switches the collision shape on while they are out; a strike hits one body and then
// rests for SPIKE_DAMAGE_INTERVAL. Fliers are spared.
//
// Spikes are a Hitbox whose own enter handler and tick replace the hitbox's hits and repeats.
#include "scenes/characters/Hitbox.h"

namespace eng {
class AnimationPlayer;
class CollisionShape2D;
class Sprite2D;
}  // namespace eng

namespace game {

class Spikes : public Hitbox {
public:
    static constexpr const char* TEXTURE = "assets/sprites/props/spikes.png";
    static constexpr double SPIKE_DAMAGE_INTERVAL = 0.75;
    static constexpr double PIERCE_LENGTH = 1.6;
    // What the run-over panel names as the cause of a death on the spikes.
    static constexpr const char* CAUSE_NAME = "Spikes";

    explicit Spikes(std::string name = "Spikes");

    void _ready() override;
    void _physics_process(double delta) override;

    double cooldown() const { return cooldown_; }
    eng::CollisionShape2D* shape() const { return shape_; }
    eng::AnimationPlayer* animation_player() const { return anim_; }
    // Whether a body can be hurt: it exists, takes damage and does not fly.
    bool can_hurt(eng::Node2D* body) const;

protected:
    void _on_body_entered(eng::Node2D* body) override;
    void _on_body_exited(eng::Node2D*) override {}

private:
    bool shape_on() const;
    void strike(eng::Node2D* body);

    eng::CollisionShape2D* shape_ = nullptr;
    eng::Sprite2D* sprite_ = nullptr;
    eng::AnimationPlayer* anim_ = nullptr;
    double cooldown_ = 0.0;
};

}  // namespace game
