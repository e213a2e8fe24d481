#pragma once
// StaffEarth: stone shards. Tap: one shard. Charged: a spray of three heavier shards that widens
// with the charge. Ability "Stone Barrage": four shards fanned over 30 degrees, one after another.
#include "scenes/weapons/ranged/StaffBase.h"

namespace game {

class StaffEarth : public StaffBase {
public:
    static constexpr float SHOT_OFFSET = 12.0f;
    static constexpr float SPREAD_DEGREES = 12.0f;  // side shots at full charge
    static constexpr float CHARGED_SPEED = 297.0f;  // at full charge

    StaffEarth();

    int burst_count = 4;
    float burst_spread_deg = 30.0f;
    double burst_step_delay = 0.06;

    void attack_tap() override;
    void attack_charged(double power) override;
    void use_ability() override;
};

}  // namespace game
