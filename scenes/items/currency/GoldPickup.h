#pragma once
// GoldPickup: a coin on the floor. Walking over it pays `amount` gold (the relic multiplier
// applies in the run record; the toast names `amount` itself). It spins and bobs until taken;
// from 3 gold up it is larger and tinted gold.
#include "scenes/items/Pickup.h"

namespace eng {
class AnimatedSprite2D;
}

namespace game {

class GoldPickup : public Pickup {
public:
    static constexpr const char* SCENE_PATH = "scenes/items/currency/GoldPickup";
    static constexpr const char* SHEET = "assets/sprites/variety/coin_anim.png";
    static constexpr eng::Color TOAST_COLOR{1.0f, 0.84f, 0.38f};
    static constexpr eng::Color LARGE_TINT{1.0f, 0.94f, 0.64f};

    explicit GoldPickup(std::string name = "GoldPickup");

    // Set before the coin enters the scene. A room map's instance may give it as the meta
    // `amount` instead, which the coin reads when it enters.
    int amount = 1;

    // The coin's drawn scale for an amount: 0.82, 0.94 for 3 and 4, 1.05 from 5.
    static float coin_scale(int amount);

    void _ready() override;

    eng::AnimatedSprite2D* coin_sprite() const { return coin_sprite_; }

protected:
    void _collect(eng::Node2D* body) override;

private:
    eng::AnimatedSprite2D* coin_sprite_ = nullptr;
};

}  // namespace game
