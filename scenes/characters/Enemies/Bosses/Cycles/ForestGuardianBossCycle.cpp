/*
 * Takes the guardian through summon, attack and movement in that order on each tick, with no early
 * return, so all three can happen at once. The attack counter's parity picks both the minion and
 * the attack.
 */
#include "scenes/characters/Enemies/Bosses/Cycles/ForestGuardianBossCycle.h"

#include "scenes/characters/Enemies/Base/EnemyController.h"

namespace game {

void ForestGuardianBossCycle::run(EnemyController& e, double delta, eng::Vec2 dir, float dist) {
    EnemyBoss& b = e.boss;
    // Read once, before the attack advances the counter.
    const bool even = b.pattern % 2 == 0;
    if (e._boss_summon_cd <= 0.0 && e._count_room_boss_minions() < MINION_CAP) {
        e._play_attack_if_available();
        b.spawn_themed_minion(even ? WOLF_SCENE : MUSHROOM_SCENE, even ? WOLF_OFFSET : MUSHROOM_OFFSET);
        e._boss_summon_cd = b.phase_two ? SUMMON_EVERY_PHASE_TWO : SUMMON_EVERY;
    }
    if (e._ability_cd <= 0.0) {
        e._play_attack_if_available();
        if (even) {
            b.spawn_root_pattern();
            e._ability_cd = ROOT_COOLDOWN;
        } else {
            b.spawn_boss_fan(dir, THORNS, THORN_SPACING, THORN_SPEED, 1, "thorn");
            e._ability_cd = THORN_COOLDOWN;
        }
        ++b.pattern;
    }
    if (dist > WALK_UNTIL) {
        e.velocity = dir * e.move_speed;
    } else {
        e.velocity = {};
        // An attack sets 3.4 or 2.8 s and opens the bash; the bash lowers the cooldown to 1.0,
        // which fails this test, so it does not repeat until another attack raises it.
        if (e._ability_cd > BASH_COOLDOWN && dist <= BASH_RANGE) {
            e._damage_player(1, dir, BASH_FORCE);
            e._ability_cd = BASH_COOLDOWN;
        }
    }
    b.usual_move(delta);
}

}  // namespace game
