#pragma once
// Merchant: the trader of the safe room. While the player stands within 52 px the hint shows,
// and a click (within 26 px of the trader) or a tap (within 30 px) opens the shop.
#include "engine/core/Object.h"
#include "engine/render/Node2D.h"

namespace game {

class RoomLabel;

class Merchant : public eng::Node2D {
public:
    static constexpr const char* TEXTURE = "assets/sprites/props/merchant.png";
    static constexpr float HINT_DISTANCE = 52.0f;
    static constexpr float CLICK_DISTANCE = 26.0f;
    static constexpr float TOUCH_DISTANCE = 30.0f;

    explicit Merchant(std::string name = "Merchant");

    void _process(double delta) override;
    void _input(eng::InputEvent& event) override;

    RoomLabel* hint() const { return hint_; }

private:
    eng::Node2D* player();
    bool player_near();

    RoomLabel* hint_ = nullptr;
    eng::Ref<eng::Node2D> player_;
};

}  // namespace game
