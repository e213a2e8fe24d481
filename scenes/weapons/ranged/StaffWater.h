#pragma once
// StaffWater: water bubbles. Tap: one bubble. Charged: a spray of three bigger bubbles that
// widens with the charge. Ability "Water Wave": four bubbles at once fanned over 24 degrees.
#include "scenes/weapons/ranged/StaffBase.h"

namespace game {

class StaffWater : public StaffBase {
public:
    static constexpr float SHOT_OFFSET = 12.0f;
    static constexpr float WAVE_OFFSET = 10.0f;
    static constexpr float SPREAD_DEGREES = 11.0f;   // side shots at full charge
    static constexpr float CHARGED_SPEED = 323.4f;   // at full charge
    static constexpr float WAVE_SPEED_SHARE = 0.92f;

    StaffWater();

    int wave_count = 4;
    float wave_spread_deg = 24.0f;

    void attack_tap() override;
    void attack_charged(double power) override;
    void use_ability() override;
};

}  // namespace game
