/*
 * Runs one tick of a regular enemy's behaviour from its table row. The type held in the row's
 * pattern picks the movement and main attack, then the row's extra attack, if it has one, gets its
 * turn. Shooters and extra attacks share one cooldown on the controller and fire through the same
 * shot routine, so a shot from either holds back the other until that cooldown has run out.
 */
#include "scenes/characters/Enemies/Base/EnemyArms.h"

#include "scenes/characters/Enemies/Base/EnemyController.h"
#include "scenes/characters/Enemies/Projectiles/HostileShotScenes.h"

namespace game {

namespace {

constexpr const char* kRanged = "ranged";

void run_shooter(EnemyController& e, const ShooterArm& arm, eng::Vec2 dir, float dist) {
    // Movement comes before the tests, so the enemy keeps its distance even while it cools down or
    // cannot see the player.
    e.behaviour.ranged_ai(dir, dist, arm.keep_min, arm.keep_max, arm.speed);
    if (dist > arm.shot_range || e._ability_cd > 0.0 || !e.steering.has_line_of_sight()) return;
    // Asked last, so the windup is only requested on ticks when range, cooldown and sight would
    // all allow the shot.
    if (!e.behaviour.windup_ready(kRanged, arm.windup)) return;
    fire_arm_shot(e, arm.shot, dir);
    e._ability_cd = arm.cooldown;
}

void run_extra(EnemyController& e, const ExtraAttack& extra, eng::Vec2 dir, float dist) {
    // The lower bound is exclusive and the upper inclusive: with 80 and 250, a distance of 80 does
    // not fire but 250 does. A lower bound of -1 lets distance 0 through.
    if (dist <= extra.min_dist || dist > extra.max_dist || e._ability_cd > 0.0) return;
    if (extra.needs_sight && !e.steering.has_line_of_sight()) return;
    fire_arm_shot(e, extra.shot, dir);
    e._ability_cd = extra.cooldown;
}

}  // namespace

const EnemyArm* find_arm(std::string_view id) {
    for (const EnemyArm& arm : ENEMY_ARMS)
        if (arm.id == id) return &arm;
    return nullptr;
}

const char* shot_scene(ShotKind kind) {
    switch (kind) {
        case ShotKind::Arrow:
            return ENEMY_ARROW_SCENE;
        case ShotKind::DarkBolt:
            return DARK_BOLT_SCENE;
        case ShotKind::Fireball:
            return FIREBALL_SCENE;
        case ShotKind::Knife:
            return THROWABLE_KNIFE_SCENE;
    }
    // Reached only by a value outside the enum, which falls back to the knife.
    return THROWABLE_KNIFE_SCENE;
}

void fire_arm_shot(EnemyController& e, const ArmShot& shot, eng::Vec2 dir) {
    if (shot.attack_animation) e._play_attack_if_available();
    if (!shot.effect.empty()) e._spawn_spell_vfx(std::string(shot.effect), shot.effect_scale);
    const char* scene = shot_scene(shot.kind);
    switch (shot.volley) {
        case Volley::Single:
            // A single knife passes neither damage nor scale, so a row's `scale` has no effect on
            // it.
            if (shot.kind == ShotKind::Knife)
                e.shots.throw_knife(dir, shot.speed);
            else
                e.shots.spawn_projectile(scene, dir, shot.speed, 1, shot.scale);
            break;
        case Volley::Fan:
            // The row's `scale` is not passed on for a fan either.
            e.shots.fire_fan(scene, dir, shot.count, shot.spacing, shot.speed, 1);
            break;
        case Volley::Ring:
            e.shots.spawn_radial(scene, shot.count, shot.speed, 1, shot.scale);
            break;
        case Volley::Pair:
            // `count` is not read here; a spacing of 0.12 turns one shot by -0.12 and the other by
            // 0.12, leaving 0.24 between them.
            e.shots.spawn_projectile(scene, dir.rotated(-shot.spacing), shot.speed, 1, shot.scale);
            e.shots.spawn_projectile(scene, dir.rotated(shot.spacing), shot.speed, 1, shot.scale);
            break;
    }
}

void run_arm(EnemyController& e, const EnemyArm* arm, eng::Vec2 dir, float dist) {
    // Returns before the extra attack, since a null row has none to read.
    if (!arm) {
        run_shooter(e, DEFAULT_ARM, dir, dist);
        return;
    }
    // The last branch takes whatever the tests above it did not match, so a pattern type added to
    // the variant would run as a ghost until it gets its own test.
    if (const auto* c = std::get_if<ChaserArm>(&arm->pattern))
        e.behaviour.melee_chaser(dir, dist, c->attack_range, c->speed, c->damage, c->cooldown);
    else if (const auto* l = std::get_if<LungerArm>(&arm->pattern))
        e.behaviour.melee_lunger(dir, dist, l->hit_range, l->trigger_range, l->dash_speed, l->dash_time,
                                 l->damage, l->cooldown);
    else if (const auto* s = std::get_if<ShooterArm>(&arm->pattern))
        run_shooter(e, *s, dir, dist);
    else
        e.behaviour.ghost_ai(dir, dist);
    // Runs after the pattern, so a cooldown the pattern set on this tick already blocks the extra
    // attack.
    if (arm->extra) run_extra(e, *arm->extra, dir, dist);
}

}  // namespace game
