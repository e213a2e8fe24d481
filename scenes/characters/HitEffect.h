#pragma once
// HitEffect (scene "scenes/characters/HitEffect"): the short burst drawn on a character that
// takes a hit: a bright ring that widens and fades with four sparks flying out, then it frees
// itself.
#include "engine/render/Node2D.h"

namespace game {

class HitEffect : public eng::Node2D {
public:
    static constexpr const char* SCENE_PATH = "scenes/characters/HitEffect";
    static constexpr double LIFETIME = 0.18;

    HitEffect();

    double elapsed() const { return elapsed_; }

    void _process(double delta) override;
    void _draw() override;

private:
    double elapsed_ = 0.0;
};

}  // namespace game
