/*
 * Runs the cyclops as a small state machine kept in the boss's action: free, telegraph, dash.
 * While free, attack fires a pattern or begins the jump; run then carries the jump through its
 * telegraph and dash on later ticks, and land ends it. The target and direction stored on the boss
 * link these steps, and draw reads the same target.
 */
#include "scenes/characters/Enemies/Bosses/Cycles/CyclopsBossCycle.h"

#include <numbers>

#include "engine/render/Node2D.h"
#include "scenes/characters/Enemies/Base/EnemyController.h"
#include "scenes/characters/Enemies/Bosses/BossPhases.h"

namespace game {

void CyclopsBossCycle::land(EnemyController& e) {
    EnemyBoss& b = e.boss;
    // Clearing the action returns the boss to the free branch of run on the next tick.
    b.start_action("", 0.0);
    e.velocity = {};
    e._spawn_spell_vfx("earth_impact", LANDING_VFX_SCALE);
    b.spawn_radial_projectiles(LANDING_RING, LANDING_RING_SPEED, 1, "rock");
    if (eng::Node2D* player = e.refresh_player()) {
        const eng::Vec2 to = player->get_global_position() - e.get_global_position();
        // Squared lengths spare a root; a player exactly on the boss has no direction to
        // normalise, so the blow pushes toward +x.
        if (to.length_squared() <= LANDING_HIT_RANGE * LANDING_HIT_RANGE)
            e._damage_player(LANDING_DAMAGE,
                             to.length_squared() > 0.0f ? to.normalized() : eng::Vec2{1.0f, 0.0f},
                             LANDING_FORCE);
    }
    // The jump's cooldown starts only here. It stays ready through telegraph and dash, but run
    // returns from those branches before it looks at it.
    e._ability_cd = LANDING_COOLDOWN;
}

bool CyclopsBossCycle::attack(EnemyController& e, eng::Vec2 dir, float dist) {
    EnemyBoss& b = e.boss;
    const int p = b.pattern % 3;
    ++b.pattern;
    if (p == 0) {
        // With a maximum of 101 the triple shot begins at 50 HP.
        if (e.get_hp() <= half_hp_rounded_down(e.max_hp))
            b.spawn_boss_fan(dir, 3, TRIPLE_SPACING, TRIPLE_SPEED, 1, "rock");
        else
            b.spawn_boss_projectile(dir, SINGLE_SPEED, 1, "rock");
        e._ability_cd = FIRST_PATTERN_COOLDOWN;
    } else if (p == 1) {
        if (dist <= NEAR_RANGE) {
            b.spawn_radial_projectiles(NEAR_RING, NEAR_RING_SPEED, 1, "rock");
            // The stomp comes on top of the ring, so a player within 42 px can be struck by both.
            if (dist <= STOMP_RANGE) e._damage_player(STOMP_DAMAGE, dir, STOMP_FORCE);
        } else {
            b.spawn_boss_fan(dir, 3, FAR_SPACING, FAR_SPEED, 1, "rock");
        }
        e._ability_cd = SECOND_PATTERN_COOLDOWN;
    } else {
        b.start_action(TELEGRAPH, TELEGRAPH_TIME);
        const eng::Node2D* player = e.refresh_player();
        // The spot is fixed now and not updated, so a player who moves during the telegraph can
        // leave the landing. With no player the boss targets its own position.
        b.target = player ? player->get_global_position() : e.get_global_position();
        e._play_attack_if_available();
        return true;
    }
    return false;
}

void CyclopsBossCycle::run(EnemyController& e, double delta, eng::Vec2 dir, float dist) {
    EnemyBoss& b = e.boss;
    if (b.action == TELEGRAPH) {
        b.stand();
        if (b.count_down(delta)) {
            b.start_action(DASH, DASH_TIME);
            const eng::Vec2 to = b.target - e.get_global_position();
            // A target at the boss's own position gives no direction, so the current one to the
            // player is used.
            b.action_dir = to.length_squared() > 0.0f ? to.normalized() : dir;
        }
        return;
    }
    if (b.action == DASH) {
        e.velocity = b.action_dir * DASH_SPEED;
        const bool collided = e.move_and_slide(delta);
        e._flip_for_velocity();
        e._set_locomotion(true);
        // Counted before the test below, so the timer runs on each dash tick whatever else ends
        // the dash. At 330 px/s for 0.32 s the dash covers about 106 px, so a target 200 px away
        // is not reached and the boss lands short.
        const bool ran_out = b.count_down(delta);
        if (ran_out || collided || e.get_global_position().distance_to(b.target) <= LANDS_WITHIN) land(e);
        return;
    }
    // attack is called only at a ready cooldown, so the counter does not advance in between; true
    // means a jump has begun and the boss must not walk this tick.
    if (e._ability_cd <= 0.0 && attack(e, dir, dist)) {
        b.stand();
        return;
    }
    e.velocity = dist > WALK_UNTIL ? dir * e.move_speed : eng::Vec2{};
    b.usual_move(delta);
}

void CyclopsBossCycle::draw(EnemyController& e) {
    const EnemyBoss& b = e.boss;
    if (b.action != TELEGRAPH) return;
    // The target is a world position and is converted to the boss's own space for drawing; a
    // closed ring of 24 segments takes 25 points.
    e.draw_arc(e.to_local(b.target), RING_RADIUS, 0.0f, static_cast<float>(2.0 * std::numbers::pi),
               RING_SEGMENTS + 1, RING_COLOUR, RING_WIDTH);
}

}  // namespace game
