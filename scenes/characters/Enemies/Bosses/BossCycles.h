#pragma once
// The attack cycle of each boss, one row per boss that has one: the cycle run once per tick while
// the boss is free to act (a player there, no stun, no hurt, no dash in flight), and the
// telegraphs it draws. A cycle moves the boss itself, except the mother slimes', whose move the
// boss part makes after their cycle. A boss without a row stands.
#include <string_view>

#include "engine/math/Vec2.h"

namespace game {

class EnemyController;

struct BossCycle {
    std::string_view id;
    void (*run)(EnemyController& boss, double delta, eng::Vec2 dir, float dist);
    void (*draw)(EnemyController& boss);  // null when the cycle draws nothing of its own
    bool moved_after;                     // the boss part makes the usual move after the cycle
};

// The row of a boss id; null for an id without a cycle.
const BossCycle* find_boss_cycle(std::string_view id);

}  // namespace game
