#pragma once
// StaffLightning: lightning bolts that jump between enemies. Tap: one bolt. Charged: a bigger,
// faster bolt, of two units from power 0.78. Ability "Lightning Nova": six bolts at once all
// round the staff, the first along the aim.
#include "scenes/weapons/ranged/StaffBase.h"

namespace game {

class StaffLightning : public StaffBase {
public:
    static constexpr float SHOT_OFFSET = 12.0f;
    static constexpr float NOVA_OFFSET = 8.0f;
    static constexpr float CHARGED_SPEED = 495.0f;  // at full charge
    static constexpr double STRONG_POWER = 0.78;
    static constexpr float NOVA_SPEED_SHARE = 0.88f;

    StaffLightning();

    int nova_count = 6;

    void attack_tap() override;
    void attack_charged(double power) override;
    void use_ability() override;
};

}  // namespace game
