/*
 * Fires at a ready cooldown, then picks a velocity from the distance and the cooldown on every
 * tick, so the demon shoots without stopping.
 */
#include "scenes/characters/Enemies/Bosses/Cycles/AbyssDemonBossCycle.h"

#include "scenes/characters/Enemies/Base/EnemyController.h"

namespace game {

void AbyssDemonBossCycle::run(EnemyController& e, double delta, eng::Vec2 dir, float dist) {
    EnemyBoss& b = e.boss;
    if (e._ability_cd <= 0.0) {
        e._play_attack_if_available();
        e._spawn_spell_vfx(CAST_VFX, CAST_VFX_SCALE);
        fire_next_volley(e, PATTERNS, dir);
    }
    // Reads the cooldown a volley has just set (1.8 s or more), so backing off can start on the
    // tick of the shot.
    if (dist < BACK_OFF_WITHIN && e._ability_cd > BACK_OFF_WHILE_COOLDOWN_ABOVE)
        e.velocity = dir * -e.move_speed;
    else if (dist > WALK_BEYOND)
        e.velocity = dir * e.move_speed;
    else
        e.velocity = eng::Vec2{-dir.y, dir.x} * (e.move_speed * CIRCLE_FACTOR);  // a quarter turn toward +y
    b.usual_move(delta);
}

}  // namespace game
