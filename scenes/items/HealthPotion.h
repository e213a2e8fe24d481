#pragma once
// HealthPotion: a plain health potion that only a room's map places. Walking over it adds a
// health potion to the run's stock.
#include "scenes/items/Pickup.h"

namespace game {

class HealthPotion : public Pickup {
public:
    static constexpr const char* SCENE_PATH = "scenes/items/HealthPotion";
    static constexpr const char* TEXTURE = "assets/sprites/items/potions/red.png";
    static constexpr eng::Color TOAST_COLOR{0.96f, 0.46f, 0.46f};

    explicit HealthPotion(std::string name = "HealthPotion");

    void _on_HealthPotion_body_entered(eng::Node2D* body) { _on_body_entered(body); }

protected:
    void _collect(eng::Node2D* body) override;
};

}  // namespace game
