/*
 * Advances a pulse clock after each step of flight and turns it into the visual's scale.
 */
#include "scenes/weapons/projectiles/WaterBubble.h"

#include <cmath>

#include "engine/render/Node2D.h"

namespace game {

void WaterBubble::_ready() {
    visual_ = get_node_as<eng::Node2D>("Visual");
    StaffShot::_ready();
}

void WaterBubble::after_step(double delta) {
    pulse_clock_ += delta;
    eng::Node2D* v = visual_.get();
    if (!v) return;
    // Swings between 0.965 and 1.035; at 0.157 s the sine is about 1.
    const float s = 1.0f + static_cast<float>(std::sin(pulse_clock_ * PULSE_RATE)) * PULSE_DEPTH;
    v->scale = {s, s};
}

}  // namespace game
