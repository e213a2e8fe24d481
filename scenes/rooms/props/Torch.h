#pragma once
// Torch: a wall torch, the scene "scenes/rooms/props/Torch". Its flame flickers through the four
// frames of its sheet and its child light "Light" throws a warm glow around it; the room's
// decoration gives the light its theme's colour.
#include "engine/render/Node2D.h"

namespace eng {
class AnimatedSprite2D;
class PointLight2D;
}  // namespace eng

namespace game {

class Torch : public eng::Node2D {
public:
    static constexpr const char* SCENE_PATH = "scenes/rooms/props/Torch";
    static constexpr const char* SHEET = "assets/sprites/props/torch.png";
    static constexpr int FRAME_COUNT = 4;
    static constexpr double FLICKER_FPS = 8.0;
    // The glow: its reach in px and its strength.
    static constexpr float LIGHT_RANGE = 44.0f;
    static constexpr float LIGHT_ENERGY = 0.55f;

    explicit Torch(std::string name = "Torch");

    void _ready() override;

    eng::AnimatedSprite2D* flame() const { return flame_; }
    eng::PointLight2D* light() const { return light_; }

private:
    eng::AnimatedSprite2D* flame_ = nullptr;
    eng::PointLight2D* light_ = nullptr;
};

}  // namespace game
