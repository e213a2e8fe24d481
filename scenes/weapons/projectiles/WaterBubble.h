#pragma once
// WaterBubble: the water staff's shot, a slow bubble whose look ("Visual", when the scene gives
// one) pulses by 3.5 % as it flies, splashing where it ends.
#include "scenes/weapons/projectiles/StaffShot.h"

namespace eng {
class Node2D;
}

namespace game {

class WaterBubble : public StaffShot {
public:
    static constexpr const char* SCENE_PATH = "scenes/weapons/projectiles/WaterBubble";
    static constexpr double PULSE_RATE = 10.0;   // rad/s
    static constexpr float PULSE_DEPTH = 0.035f;

    WaterBubble() : StaffShot(STAFF_SHOT_KINDS[2]) {}

    double pulse_clock() const { return pulse_clock_; }
    eng::Node2D* visual() const { return visual_.get(); }

    void _ready() override;

protected:
    void on_launch() override { pulse_clock_ = 0.0; }
    void after_step(double delta) override;

private:
    eng::Ref<eng::Node2D> visual_;
    double pulse_clock_ = 0.0;
};

}  // namespace game
