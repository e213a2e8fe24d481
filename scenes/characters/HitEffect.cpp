/*
 * Ages a short burst every frame and redraws it from that age until it frees itself.
 */
#include "scenes/characters/HitEffect.h"

#include <algorithm>

#include "engine/math/MathUtil.h"

namespace game {

HitEffect::HitEffect() : eng::Node2D("HitEffect") {
    z_index = 5;
}

void HitEffect::_process(double delta) {
    elapsed_ += delta;
    if (elapsed_ >= LIFETIME) {
        queue_free();
        return;
    }
    queue_redraw();
}

void HitEffect::_draw() {
    // Progress runs from 0 to 1. At 0.09 s it is 0.5, giving a ring of radius 5 at alpha 0.45 and
    // sparks from 5.5 to 8.5 px.
    float t = static_cast<float>(std::clamp(elapsed_ / LIFETIME, 0.0, 1.0));
    float fade = 1.0f - t;
    eng::Color ring{1.0f, 0.96f, 0.82f, 0.9f * fade};
    draw_circle({0.0f, -2.0f}, 2.0f + 6.0f * t, ring, false, 1.0f);
    eng::Color spark{1.0f, 1.0f, 1.0f, fade};
    for (int i = 0; i < 4; ++i) {
        // The sparks lie on the diagonals, at 45, 135, 225 and 315 degrees.
        eng::Vec2 d = eng::Vec2::from_angle(static_cast<float>(eng::kPi * 0.25 + eng::kPi * 0.5 * i));
        eng::Vec2 c{0.0f, -2.0f};
        draw_line(c + d * (3.0f + 5.0f * t), c + d * (5.0f + 7.0f * t), spark, 1.0f);
    }
}

}  // namespace game
