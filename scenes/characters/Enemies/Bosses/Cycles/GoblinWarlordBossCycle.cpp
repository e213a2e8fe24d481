/*
 * Lets the warlord summon, shoot and keep its distance on one tick, as no step returns early.
 * Summons and volleys share the boss's counter, which fire_next_volley advances.
 */
#include "scenes/characters/Enemies/Bosses/Cycles/GoblinWarlordBossCycle.h"

#include "scenes/characters/Enemies/Base/EnemyController.h"

namespace game {

void GoblinWarlordBossCycle::run(EnemyController& e, double delta, eng::Vec2 dir, float dist) {
    EnemyBoss& b = e.boss;
    const int cap = b.phase_two ? MINION_CAP_PHASE_TWO : MINION_CAP;
    if (e._boss_summon_cd <= 0.0 && e._count_room_boss_minions() < cap) {
        e._play_attack_if_available();
        // Read before the volley below moves the counter: at 4 an archer comes and the same tick
        // fires row 4 % 3 = 1, the dark bolts.
        const bool even = b.pattern % 2 == 0;
        b.spawn_themed_minion(even ? ARCHER_SCENE : GOBLIN_SCENE, even ? ARCHER_OFFSET : GOBLIN_OFFSET);
        e._boss_summon_cd = b.phase_two ? SUMMON_EVERY_PHASE_TWO : SUMMON_EVERY;
    }
    if (e._ability_cd <= 0.0) {
        e._play_attack_if_available();
        fire_next_volley(e, PATTERNS, dir);
    }
    b.keep_range(dir, dist, BACK_OFF_WITHIN, WALK_BEYOND, BACK_OFF_FACTOR);
    b.usual_move(delta);
}

}  // namespace game
