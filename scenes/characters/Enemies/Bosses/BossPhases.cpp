/*
 * Looks up a boss's phase row by exact id and turns a maximum HP into whole-number thresholds.
 */
#include "scenes/characters/Enemies/Bosses/BossPhases.h"

#include <algorithm>
#include <cstdint>

namespace game {

const BossPhaseRow* find_boss_phase(std::string_view id) {
    for (const BossPhaseRow& row : BOSS_PHASES)
        if (row.id == id) return &row;
    return nullptr;
}

int phase_two_hp(int max_hp) {
    // Widened to 64 bits so the + 1 cannot overflow: 15 gives 8, and 0 gives 1.
    return std::max(1, static_cast<int>((static_cast<int64_t>(max_hp) + 1) / 2));
}

int half_hp_rounded_down(int max_hp) {
    return std::max(1, max_hp / 2);
}

// 25 percent of 90 is (2250 + 50) / 100 = 23.
int percent_of_hp(int max_hp, int percent) {
    return static_cast<int>((static_cast<int64_t>(max_hp) * percent + 50) / 100);
}

}  // namespace game
