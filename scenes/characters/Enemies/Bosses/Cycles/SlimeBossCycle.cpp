/*
 * Either summons a pair of minions or hands the tick to the lunge; a summoning tick returns early,
 * so the two never share one.
 */
#include "scenes/characters/Enemies/Bosses/Cycles/SlimeBossCycle.h"

#include <algorithm>

#include "scenes/characters/Enemies/Base/EnemyController.h"

namespace game {

void SlimeBossCycle::run(EnemyController& e, double, eng::Vec2 dir, float dist) {
    if (e._boss_summon_cd <= 0.0 && e._count_room_boss_minions() < MINION_CAP) {
        e.velocity = {};
        e._play_attack_if_available();
        e.death.spawn_slime_minion(EnemyDeath::random_small_slime_path(), LEFT_MINION, true);
        e.death.spawn_slime_minion(EnemyDeath::random_small_slime_path(), RIGHT_MINION, true);
        e._boss_summon_cd = SUMMON_EVERY;
        // The maximum can only lengthen the wait: 0.3 becomes 0.8 while 1.2 stays.
        e._ability_cd = std::max(e._ability_cd, SUMMON_ABILITY_FLOOR);
        return;
    }
    e.behaviour.melee_lunger(dir, dist, HIT_RANGE, TRIGGER_RANGE, DASH_SPEED, DASH_TIME, DAMAGE, COOLDOWN);
}

}  // namespace game
