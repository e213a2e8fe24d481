#pragma once
// One attack of a boss's pattern table: a volley of shots or a root pattern, with its sizes and
// cooldowns in both phases. The alternate bosses keep their patterns as rows of this kind, one
// per value of their counter, and fire the row the counter picks.
//
// Shapes: a fan of enemy shots round the aimed direction at scale 1; the same fan made shot by
// shot at a scale of its own; a ring of enemy shots from +x; a fan or a ring of boss shots of a
// variant; the root pattern under the player.
#include <span>

#include "engine/math/Vec2.h"

namespace game {

class EnemyController;

enum class VolleyShape { Fan, ScaledFan, Ring, BossFan, BossRing, Roots };

struct BossVolley {
    VolleyShape shape;
    const char* shot;  // the enemy shot's scene, or the boss shot's variant; null for the roots
    int count;
    int count_phase_two;
    float spacing;  // rad, between neighbours of a fan
    float speed;    // px/s
    double scale;   // of each enemy shot of a scaled fan or a ring
    double cooldown;
    double cooldown_phase_two;

    int count_in(bool phase_two) const { return phase_two ? count_phase_two : count; }
    double cooldown_in(bool phase_two) const { return phase_two ? cooldown_phase_two : cooldown; }
};

// Fires the row at the player along the unit `dir` (1 unit a shot) in the boss's current phase
// and sets its ability cooldown. Without a current scene no shot is made; the cooldown is set.
void fire_volley(EnemyController& boss, const BossVolley& volley, eng::Vec2 dir);

// Fires the row the boss's attack counter picks (the counter modulo the table's size) and
// advances the counter.
void fire_next_volley(EnemyController& boss, std::span<const BossVolley> patterns, eng::Vec2 dir);

}  // namespace game
