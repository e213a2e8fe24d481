/*
 * Merges each new status into the running one by keeping the stronger or longer value, and counts
 * them all down in one update per tick.
 */
#include "scenes/characters/Enemies/Base/EnemyStatuses.h"

#include <algorithm>

namespace game {

void EnemyStatuses::apply_stun(double duration, bool boss) {
    if (boss) duration *= BOSS_STUN_SHARE;
    stun_left = std::max(stun_left, duration);
}

void EnemyStatuses::apply_slow(double multiplier, double duration) {
    // Factor and time merge separately: 0.6 for 1 s followed by 0.8 for 3 s slows to 0.6 for the
    // full 3 s.
    slow_mult = std::min(slow_mult, std::clamp(multiplier, SLOW_FLOOR, 1.0));
    slow_left = std::max(slow_left, duration);
}

void EnemyStatuses::apply_bleed(int ticks, int hp) {
    if (hp <= 0) return;
    bleed_ticks = std::max(bleed_ticks, std::max(1, ticks));
    // New bleed can bring the next tick forward but not push it back: 0.5 s left becomes 0.35, 0.1
    // s stays.
    bleed_timer = bleed_timer > 0.0 ? std::min(bleed_timer, BLEED_FIRST_TICK) : BLEED_FIRST_TICK;
}

bool EnemyStatuses::update(double delta, eng::Vec2& velocity, int hp) {
    stun_left = std::max(0.0, stun_left - delta);
    if (slow_left > 0.0) {
        slow_left = std::max(0.0, slow_left - delta);
        velocity *= static_cast<float>(slow_mult);
    } else {
        slow_mult = 1.0;
    }
    if (bleed_ticks <= 0 || hp <= 0) return false;
    bleed_timer -= delta;
    if (bleed_timer > 0.0) return false;
    // At most one tick falls due per call, even after a long delta.
    bleed_timer = BLEED_INTERVAL;
    --bleed_ticks;
    return true;
}

}  // namespace game
