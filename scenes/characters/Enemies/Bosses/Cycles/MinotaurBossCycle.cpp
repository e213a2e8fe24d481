/*
 * Runs the boss as a small state machine keyed on its action name: telegraph, charge, stunned,
 * then free again. Those three branches return early, so a swing, a new charge or a walk is chosen
 * only while none of them is running. The action, its timer and its aim live in EnemyBoss, where
 * draw reads them to place the bar.
 */
#include "scenes/characters/Enemies/Bosses/Cycles/MinotaurBossCycle.h"

#include "engine/render/Node2D.h"
#include "scenes/characters/Enemies/Base/EnemyController.h"

namespace game {

void MinotaurBossCycle::run(EnemyController& e, double delta, eng::Vec2 dir, float dist) {
    EnemyBoss& b = e.boss;
    if (b.action == TELEGRAPH) {
        b.stand();
        // The timer counts down from 0.48, so the aim follows the player for about 0.32 s and then
        // holds, and the charge keeps that last direction.
        if (b.action_time > TELEGRAPH_LOCK) b.action_dir = dir;
        if (b.count_down(delta)) {
            b.start_action(CHARGE, CHARGE_TIME);
            // Armed once per charge and cleared by the first hit; without it every tick within 28
            // px would deal damage again.
            e.behaviour.dash_can_hit = true;
        }
        return;
    }
    if (b.action == CHARGE) {
        e.velocity = b.action_dir * CHARGE_SPEED;
        const bool collided = e.move_and_slide(delta);
        e._set_locomotion(true);
        if (e.behaviour.dash_can_hit) {
            if (eng::Node2D* player = e.refresh_player();
                player &&
                player->get_global_position().distance_to(e.get_global_position()) <= CHARGE_HIT_RANGE) {
                e.behaviour.dash_can_hit = false;
                e._damage_player(CHARGE_DAMAGE, b.action_dir, CHARGE_FORCE);
            }
        }
        if (b.count_down(delta) || collided) {
            b.start_action(STUNNED, STUNNED_TIME);
            b.stand();
        }
        return;
    }
    if (b.action == STUNNED) {
        b.stand();
        if (b.count_down(delta)) b.start_action("", 0.0);
        return;
    }

    if (dist <= SWING_RANGE && e._ability_cd <= 0.0) {
        e.velocity = {};
        if (e._windup_ready(SWING_TAG, SWING_WINDUP)) {
            e._play_attack_if_available();
            e._damage_player(SWING_DAMAGE, dir, SWING_FORCE);
            e._ability_cd = SWING_COOLDOWN;
            e.velocity = dir * -STEP_BACK_SPEED;
        }
        b.usual_move(delta);
        return;
    }
    // Reached only when the swing's condition failed this tick, so its pending windup must not
    // linger into a charge or a walk.
    if (e._telegraph_tag == SWING_TAG) e._clear_windup();
    if (e._ability_cd <= 0.0 && dist <= CHARGE_RANGE) {
        b.start_action(TELEGRAPH, TELEGRAPH_TIME);
        b.action_dir = dir;
        e._ability_cd = b.phase_two ? CHARGE_COOLDOWN_PHASE_TWO : CHARGE_COOLDOWN;
        e._play_attack_if_available();
        b.stand();
        return;
    }
    e.velocity = dist > WALK_UNTIL ? dir * e.move_speed : eng::Vec2{};
    b.usual_move(delta);
}

void MinotaurBossCycle::draw(EnemyController& e) {
    const EnemyBoss& b = e.boss;
    if (b.action != TELEGRAPH) return;
    const eng::Vec2 d =
        b.action_dir.length_squared() > 0.0f ? b.action_dir.normalized() : eng::Vec2{1.0f, 0.0f};
    const eng::Vec2 centre = d * BAR_AHEAD;
    // A quarter turn of d: for d = (1, 0) it is (0, 1), and the bar runs from (13, -5) to (13, 5).
    const eng::Vec2 across{-d.y, d.x};
    e.draw_line(centre - across * BAR_HALF, centre + across * BAR_HALF, BAR_COLOUR, BAR_WIDTH);
}

}  // namespace game
