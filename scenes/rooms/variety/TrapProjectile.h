#pragma once
// TrapProjectile: a dart of a dart trap. It flies straight, hurts the player it touches and ends
// on the player, on any other body of the world layer (a wall's tile map included) or after its
// lifetime. Props and enemies (value 4) lie in no layer it watches, so it flies through them.
#include "engine/physics/Area2D.h"

namespace game {

class TrapProjectile : public eng::Area2D {
public:
    static constexpr uint32_t COLLISION_MASK = 1 | 2;  // the world and the player's body
    static constexpr eng::Vec2 SIZE{8.0f, 3.0f};
    static constexpr int DRAW_ORDER = 40;
    static constexpr float DEFAULT_SPEED = 145.0f;
    static constexpr double MAX_LIFE = 2.2;
    static constexpr int DAMAGE_UNITS = 1;
    static constexpr int FORCE = 120;
    static constexpr const char* CAUSE = "Dart Trap";
    static constexpr eng::Color TIP_COLOR{0.88f, 0.86f, 0.74f, 1.0f};
    static constexpr eng::Color REAR_COLOR{0.64f, 0.58f, 0.48f, 1.0f};
    static constexpr eng::Color SHAFT_COLOR{0.42f, 0.3f, 0.2f, 1.0f};

    explicit TrapProjectile(std::string name = "TrapProjectile");

    // Called right after the dart was added to the scene: the direction is normalised (zero is
    // right) and the dart turned to face it.
    void setup(eng::Vec2 direction, float speed = DEFAULT_SPEED);

    eng::Vec2 direction() const { return direction_; }
    float speed() const { return speed_; }
    double life() const { return life_; }
    bool is_spent() const { return spent_; }

    void _physics_process(double delta) override;
    void _draw() override;

private:
    void _on_body_entered(eng::Node2D* body);

    eng::Vec2 direction_{1.0f, 0.0f};
    float speed_ = DEFAULT_SPEED;
    double life_ = 0.0;
    bool spent_ = false;
};

}  // namespace game
