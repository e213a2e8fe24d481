/*
 * Steers a ranged boss through a repeating series of three attacks, with shields that depend on HP
 * and run beside them. A tick checks the shields first, then continues a running beam action, and
 * only otherwise picks an attack or walks. The beam spans many ticks and keeps its direction and
 * length in EnemyBoss, so draw shows what the last tick computed without casting a ray itself.
 */
#include "scenes/characters/Enemies/Bosses/Cycles/StoneGolemBossCycle.h"

#include <cmath>
#include <numbers>

#include "engine/os/OS.h"
#include "scenes/characters/Enemies/Base/EnemyController.h"
#include "scenes/characters/Enemies/Bosses/BossPhases.h"

namespace game {

// The stage only goes up, so healing back over a threshold does not bring a shield again. A hit
// from 80 % to 30 % raises the first shield on this tick and the second on the next, because of
// the else.
void StoneGolemBossCycle::raise_shields(EnemyController& e) {
    int& stage = e.intake.golem_shield_stage;
    if (stage == 0 && e.get_hp() <= percent_of_hp(e.max_hp, FIRST_SHIELD_PERCENT)) {
        stage = 1;
        e._activate_golem_magic_shield(FIRST_SHIELD_TIME);
    } else if (stage == 1 && e.get_hp() <= percent_of_hp(e.max_hp, SECOND_SHIELD_PERCENT)) {
        stage = 2;
        e._activate_golem_magic_shield(SECOND_SHIELD_TIME);
    }
}

bool StoneGolemBossCycle::attack(EnemyController& e, eng::Vec2 dir, float dist) {
    EnemyBoss& b = e.boss;
    const int p = b.pattern % 3;
    // Advances with every attack, the beam included, so the order does not depend on which variant
    // was chosen.
    ++b.pattern;
    e._play_attack_if_available();
    if (p == 0) {
        b.spawn_boss_projectile(dir, ARM_SPEED, 1, "arm");
        e._ability_cd = ARM_COOLDOWN;
    } else if (p == 1) {
        if (dist <= NEAR_RING_RANGE) {
            e._spawn_spell_vfx("earth_impact", NEAR_RING_VFX_SCALE);
            b.spawn_radial_projectiles(NEAR_RING_COUNT, NEAR_RING_SPEED, 1, "rock");
        } else {
            b.spawn_boss_projectile(dir.rotated(-TWIN_ARM_TURN), TWIN_ARM_SPEED, 1, "arm");
            b.spawn_boss_projectile(dir.rotated(TWIN_ARM_TURN), TWIN_ARM_SPEED, 1, "arm");
        }
        e._ability_cd = SECOND_PATTERN_COOLDOWN;
    } else if (e.get_hp() <= half_hp_rounded_down(e.max_hp)) {
        b.start_action(TELEGRAPH, TELEGRAPH_TIME);
        b.action_dir = dir;
        b.beam_length_cache = b.beam_length();
        // No cooldown is set on this path; run sets it when the laser ends, and until then the
        // running action keeps attack from being called.
        return true;
    } else {
        e._spawn_spell_vfx("earth_impact", 1.0);
        b.spawn_radial_projectiles(RING_COUNT, RING_SPEED, 1, "rock");
        e._ability_cd = RING_COOLDOWN;
    }
    return false;
}

void StoneGolemBossCycle::run(EnemyController& e, double delta, eng::Vec2 dir, float dist) {
    EnemyBoss& b = e.boss;
    raise_shields(e);
    if (b.action == TELEGRAPH) {
        b.stand();
        if (b.action_time > TELEGRAPH_LOCK) b.action_dir = dir;
        b.beam_length_cache = b.beam_length();
        if (b.count_down(delta)) {
            b.start_action(LASER, LASER_TIME);
            // Zero makes the first laser tick test for a hit at once instead of waiting 0.18 s.
            e._boss_damage_tick = 0.0;
        }
        return;
    }
    if (b.action == LASER) {
        b.stand();
        // Over the full 0.64 s the beam turns about 0.99 rad, some 57 degrees. The turn comes
        // before the length and the hit test, so both use the new direction.
        b.action_dir = b.action_dir.rotated(static_cast<float>(SWEEP_RATE * delta));
        b.beam_length_cache = b.beam_length();
        if (e._boss_damage_tick <= 0.0) {
            b.laser_damage_player();
            e._boss_damage_tick = LASER_TEST_EVERY;
        }
        if (b.count_down(delta)) {
            b.start_action("", 0.0);
            e._ability_cd = LASER_COOLDOWN;
        }
        return;
    }
    // The cooldown must be tested first: attack fires shots and advances the counter as a side
    // effect. Attacks other than the beam return false, and the boss goes on walking in the same
    // tick.
    if (e._ability_cd <= 0.0 && attack(e, dir, dist)) {
        b.stand();
        return;
    }
    e.velocity = dist > WALK_UNTIL ? dir * e.move_speed : eng::Vec2{};
    b.usual_move(delta);
}

void StoneGolemBossCycle::draw(EnemyController& e) {
    const EnemyBoss& b = e.boss;
    if (e.intake.shield_up()) {
        const double ms = static_cast<double>(eng::OS::get().ticks_msec());
        // One pulse takes about 524 ms (2 pi / 0.012), and the outer radius swings between 20.24
        // and 23.76.
        const float p = static_cast<float>(1.0 + SHIELD_PULSE * std::sin(ms * SHIELD_PULSE_RATE));
        const float full = static_cast<float>(2.0 * std::numbers::pi);
        e.draw_circle(SHIELD_CENTRE, SHIELD_RADIUS * p, SHIELD_FILL);
        e.draw_arc(SHIELD_CENTRE, SHIELD_RADIUS * p, 0.0f, full, 28 + 1, SHIELD_RING, 2.0f);
        e.draw_arc(SHIELD_CENTRE, SHIELD_INNER_RADIUS * p, 0.0f, full, 24 + 1, SHIELD_INNER_RING, 1.0f);
    }
    if (b.action == TELEGRAPH || b.action == LASER) {
        const bool burning = b.action == LASER;
        const eng::Vec2 d =
            b.action_dir.length_squared() > 0.0f ? b.action_dir.normalized() : eng::Vec2{1.0f, 0.0f};
        e.draw_line({}, d * b.beam_length_cache, burning ? BEAM_BURN : BEAM_AIM,
                    burning ? BEAM_BURN_WIDTH : BEAM_AIM_WIDTH);
    }
}

}  // namespace game
