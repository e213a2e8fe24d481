/*
 * Fires volleys in turn while holding a middle distance, and in phase II also calls minions. No
 * branch returns early, so one tick can summon, fire and move.
 */
#include "scenes/characters/Enemies/Bosses/Cycles/ThornDragonBossCycle.h"

#include "scenes/characters/Enemies/Base/EnemyController.h"

namespace game {

void ThornDragonBossCycle::run(EnemyController& e, double delta, eng::Vec2 dir, float dist) {
    EnemyBoss& b = e.boss;
    if (b.phase_two && e._boss_summon_cd <= 0.0 && e._count_room_boss_minions() < MINION_CAP) {
        b.spawn_themed_minion(FLYER_SCENE, FLYER_OFFSET);
        b.spawn_themed_minion(WOLF_SCENE, WOLF_OFFSET);
        e._boss_summon_cd = SUMMON_EVERY;
    }
    if (e._ability_cd <= 0.0) {
        e._play_attack_if_available();
        fire_next_volley(e, PATTERNS, dir);
    }
    // Sets only the velocity, so it has to come before the move that uses it.
    b.keep_range(dir, dist, BACK_OFF_WITHIN, WALK_BEYOND, BACK_OFF_FACTOR);
    b.usual_move(delta);
}

}  // namespace game
