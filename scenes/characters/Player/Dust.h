#pragma once
// Dust (scene "scenes/characters/Player/Dust"): a small dust puff left where the player dashes
// off when the one-shot effect cannot be made. It plays its frames once and frees itself.
#include "engine/render/AnimatedSprite2D.h"

namespace game {

class Dust : public eng::AnimatedSprite2D {
public:
    static constexpr const char* FRAMES_FOLDER = "assets/vfx/movement/dust_puff/";
    static constexpr double FPS = 14.0;

    Dust();

    void _ready() override;
};

}  // namespace game
