/*
 * Turns a row of a pattern table into shots or roots and starts the cooldown that follows. Cycles
 * with a table call fire_next_volley, which picks the row from the boss's counter and hands it to
 * fire_volley; both phases use the same row with different counts and cooldowns.
 */
#include "scenes/characters/Enemies/Bosses/Cycles/BossVolley.h"

#include "scenes/characters/Enemies/Base/EnemyController.h"

namespace game {

void fire_volley(EnemyController& e, const BossVolley& v, eng::Vec2 dir) {
    EnemyBoss& b = e.boss;
    const int n = v.count_in(b.phase_two);
    switch (v.shape) {
        case VolleyShape::Fan:
            e.shots.fire_fan(v.shot, dir, n, v.spacing, v.speed, 1);
            break;
        case VolleyShape::ScaledFan:
            for (int i = 0; i < n; ++i) {
                // Centres the fan on dir: 3 shots at 0.18 turn by -0.18, 0 and 0.18 rad, and an
                // even count leaves no shot on dir itself.
                const float turn = (static_cast<float>(i) - static_cast<float>(n - 1) / 2.0f) * v.spacing;
                e._spawn_projectile(v.shot, dir.rotated(turn), v.speed, 1, v.scale);
            }
            break;
        case VolleyShape::Ring:
            e.shots.spawn_radial(v.shot, n, v.speed, 1, v.scale);
            break;
        case VolleyShape::BossFan:
            b.spawn_boss_fan(dir, n, v.spacing, v.speed, 1, v.shot);
            break;
        case VolleyShape::BossRing:
            b.spawn_radial_projectiles(n, v.speed, 1, v.shot);
            break;
        case VolleyShape::Roots:
            b.spawn_root_pattern();
            break;
    }
    e._ability_cd = v.cooldown_in(b.phase_two);
}

void fire_next_volley(EnemyController& e, std::span<const BossVolley> patterns, eng::Vec2 dir) {
    EnemyBoss& b = e.boss;
    // The table must not be empty, since its size is the divisor; counter 7 with 3 rows picks row
    // 1.
    fire_volley(e, patterns[static_cast<size_t>(b.pattern) % patterns.size()], dir);
    ++b.pattern;
}

}  // namespace game
