#pragma once
// The damage unit: hitters state damage as a small whole number of units, receivers lose
// COMBAT_DAMAGE_UNIT_HP hit points per unit. Heals, costs and maximum HP are always in HP.
#include <algorithm>
#include <cstdint>

namespace game {

inline constexpr int COMBAT_DAMAGE_UNIT_HP = 10;

// HP of a hit of `units` damage units: units x 10, at least 1.
constexpr int units_to_hp(int units) {
    int64_t hp = int64_t{units} * COMBAT_DAMAGE_UNIT_HP;
    return hp < 1 ? 1 : hp > INT32_MAX ? INT32_MAX : static_cast<int>(hp);
}

// The factor enemy attacks on the player carry on a floor: 1 + 0.08 per floor below the first,
// at most 1.8; for bosses 1 + 0.1 per floor, at most 2.0. Floors below 1 count as the first.
constexpr double enemy_floor_damage_multiplier(int num_floor, bool boss) {
    int depth = std::max(1, num_floor) - 1;
    return boss ? std::min(1.0 + depth * 0.1, 2.0) : std::min(1.0 + depth * 0.08, 1.8);
}

}  // namespace game
