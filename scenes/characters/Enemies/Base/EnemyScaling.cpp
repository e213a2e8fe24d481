/*
 * Turns a floor number into HP and speed, computing in wider types so that extreme inputs saturate
 * instead of overflowing.
 */
#include "scenes/characters/Enemies/Base/EnemyScaling.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/math/MathUtil.h"

namespace game {

namespace {
constexpr double kFloorHpStep = 0.15;
constexpr double kBossFloorHpStep = 0.18;
constexpr int kFloorHpLower = 10;
constexpr double kSpeedStep = 0.015;
constexpr double kSpeedCap = 0.12;
}  // namespace

int floor_depth(int num_floor) {
    // Clamping before subtracting keeps even the smallest int from overflowing; floors 1, 0 and -5
    // all give depth 0.
    return std::max(1, num_floor) - 1;
}

int scale_hp(int hp, double factor, int lower) {
    const double v = eng::round_half_away(static_cast<double>(hp) * factor);
    // NaN and anything at or above the largest int saturate; the comparison keeps the cast in range.
    if (!(v < static_cast<double>(INT_MAX))) return std::isnan(v) ? lower : INT_MAX;
    if (v < static_cast<double>(lower)) return lower;
    return static_cast<int>(v);
}

int add_hp(int hp, int bonus) {
    const long long sum = static_cast<long long>(hp) + bonus;
    return static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX));
}

int floor_scaled_max_hp(int max_hp, int num_floor, bool boss) {
    const int depth = floor_depth(num_floor);
    // Returning here also skips the lower bound: 6 HP stays 6 on floor 1, but on floor 2 6 x 1.15
    // rounds to 7 and is raised to 10.
    if (depth == 0) return max_hp;
    const double step = boss ? kBossFloorHpStep : kFloorHpStep;
    return scale_hp(max_hp, 1.0 + depth * step, kFloorHpLower);
}

double floor_speed_factor(int num_floor) {
    // The cap is reached at depth 8 (8 x 0.015 = 0.12), so from floor 9 on the factor stays 1.12.
    return 1.0 + std::min(floor_depth(num_floor) * kSpeedStep, kSpeedCap);
}

}  // namespace game
