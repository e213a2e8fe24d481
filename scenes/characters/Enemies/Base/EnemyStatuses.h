#pragma once
// The weapon statuses on one enemy: stun, slow and bleed. Plain numbers that the enemy's tick
// advances once per physics tick, before any behaviour.
//
// - Stun: the longest running one holds; a boss takes 0.35 of every stun.
// - Slow: the strongest factor (clamped to 0.55..1) since the last expiry holds for the longest
//   time; while it runs it multiplies the velocity carried into the tick, and the factor returns
//   to 1 at the first tick after it ran out.
// - Bleed: ticks of 1 damage unit, the first within 0.35 s, then every 0.52 s; more bleed never
//   lowers the ticks left. A dead enemy takes no bleed.
#include "engine/math/Vec2.h"

namespace game {

class EnemyStatuses {
public:
    static constexpr double BOSS_STUN_SHARE = 0.35;
    static constexpr double SLOW_FLOOR = 0.55;
    static constexpr double BLEED_FIRST_TICK = 0.35;
    static constexpr double BLEED_INTERVAL = 0.52;

    void apply_stun(double duration, bool boss);
    void apply_slow(double multiplier, double duration);
    void apply_bleed(int ticks, int hp);

    // Advances the statuses by one tick: the stun runs down, a running slow runs down and
    // multiplies `velocity`, and a due bleed tick is used up. Returns true when a bleed tick is
    // due now (the enemy then takes 1 unit of plain damage).
    bool update(double delta, eng::Vec2& velocity, int hp);

    bool stunned() const { return stun_left > 0.0; }

    double stun_left = 0.0;
    double slow_left = 0.0;
    double slow_mult = 1.0;
    int bleed_ticks = 0;
    double bleed_timer = 0.0;
};

}  // namespace game
