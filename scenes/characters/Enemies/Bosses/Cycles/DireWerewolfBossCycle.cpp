/*
 * Drives the werewolf through a telegraph and a pounce held in the boss's action, and through
 * summons, swipes and walking while it is free. The action branches return early, so nothing else
 * starts during a pounce. Among the free choices order is priority: the swipe is tried before the
 * pounce, and walking comes last.
 */
#include "scenes/characters/Enemies/Bosses/Cycles/DireWerewolfBossCycle.h"

#include "engine/render/Node2D.h"
#include "scenes/characters/Enemies/Base/EnemyController.h"

namespace game {

void DireWerewolfBossCycle::pounce(EnemyController& e, double delta) {
    EnemyBoss& b = e.boss;
    e.velocity = b.action_dir * (b.phase_two ? POUNCE_SPEED_PHASE_TWO : POUNCE_SPEED);
    const bool collided = e.move_and_slide(delta);
    e._set_locomotion(true);  // no flip: the pounce keeps the facing it had
    // The flag is set when the pounce starts and cleared at the first hit, so a player who stays
    // in range over several ticks is hurt once. The check precedes the end test, so the last tick
    // can still hit.
    if (e.behaviour.dash_can_hit) {
        if (eng::Node2D* player = e.refresh_player();
            player && player->get_global_position().distance_to(e.get_global_position()) <= POUNCE_HIT_RANGE) {
            e.behaviour.dash_can_hit = false;
            e._damage_player(POUNCE_DAMAGE, b.action_dir, POUNCE_FORCE);
        }
    }
    // count_down stands first so that it runs even on a tick with a collision.
    if (b.count_down(delta) || collided) {
        b.start_action("", 0.0);
        e.velocity = {};
        e._ability_cd = b.phase_two ? POUNCE_COOLDOWN_PHASE_TWO : POUNCE_COOLDOWN;
    }
}

void DireWerewolfBossCycle::run(EnemyController& e, double delta, eng::Vec2 dir, float dist) {
    EnemyBoss& b = e.boss;
    if (b.action == TELEGRAPH) {
        b.stand();
        // Tested before the timer is counted down; once 0.1 s or less is left, the last stored
        // direction is the one the pounce follows.
        if (b.action_time > TELEGRAPH_LOCK) b.action_dir = dir;
        if (b.count_down(delta)) {
            b.start_action(POUNCE, POUNCE_TIME);
            e.behaviour.dash_can_hit = true;
        }
        return;
    }
    if (b.action == POUNCE) {
        pounce(e, delta);
        return;
    }

    if (b.phase_two && e._boss_summon_cd <= 0.0 && e._count_room_boss_minions() < MINION_CAP) {
        b.spawn_themed_minion(WOLF_SCENE, WOLF_OFFSET);
        b.spawn_themed_minion(WARG_SCENE, WARG_OFFSET);
        e._boss_summon_cd = SUMMON_EVERY;
    }
    if (dist <= SWIPE_RANGE && e._ability_cd <= 0.0) {
        if (e._windup_ready(SWIPE_TAG, SWIPE_WINDUP)) {
            e._play_attack_if_available();
            e._damage_player(SWIPE_DAMAGE, dir, SWIPE_FORCE);
            e._ability_cd = SWIPE_COOLDOWN;
        }
        // Stands both while the wind-up runs and on the tick of the hit, and returning keeps the
        // pounce from starting at swipe range.
        b.stand();
        return;
    }
    if (e._telegraph_tag == SWIPE_TAG) e._clear_windup();
    // A ready cooldown within 42 px has already returned above, so a pounce starts from between 42
    // and 280 px.
    if (e._ability_cd <= 0.0 && dist <= POUNCE_RANGE) {
        b.start_action(TELEGRAPH, b.phase_two ? TELEGRAPH_TIME_PHASE_TWO : TELEGRAPH_TIME);
        b.action_dir = dir;
        e._play_attack_if_available();
        b.stand();
        return;
    }
    e.velocity = dist > WALK_UNTIL ? dir * e.move_speed : eng::Vec2{};
    b.usual_move(delta);
}

}  // namespace game
