#pragma once
// StaffFire: fireballs. Tap: one with a cast ring. Charged: one bigger, faster fireball, of two
// units from power 0.72. Ability "Flame Burst": five fireballs fanned over 32 degrees, one after
// another.
#include "scenes/weapons/ranged/StaffBase.h"

namespace game {

class StaffFire : public StaffBase {
public:
    static constexpr float SHOT_OFFSET = 12.0f;
    static constexpr float CHARGED_OFFSET = 14.0f;
    static constexpr float CHARGED_SPEED = 391.5f;   // at full charge
    static constexpr double STRONG_POWER = 0.72;     // two units from here

    StaffFire();

    int burst_count = 5;
    float burst_spread_deg = 32.0f;
    double burst_step_delay = 0.05;

    void attack_tap() override;
    void attack_charged(double power) override;
    void use_ability() override;
};

}  // namespace game
