/*
 * Builds each fireball attack from one aim reading: a cast effect at the muzzle, then a single
 * shot or a timed fan.
 */
#include "scenes/weapons/ranged/StaffFire.h"

#include "scenes/weapons/ranged/StaffAttacks.h"

namespace game {

using namespace staff_attacks;

StaffFire::StaffFire() : StaffBase("StaffFire", kind_for("StaffFire")) {}

void StaffFire::attack_tap() {
    const eng::Vec2 aim = aim_dir();
    spawn_vfx("fire_cast", muzzle_position(aim), aim.angle(), 0.42f);
    spawn_projectile(projectile_scene, SHOT_OFFSET, aim, projectile_speed, damage);
}

void StaffFire::attack_charged(double power) {
    const eng::Vec2 aim = aim_dir();
    spawn_vfx("fire_cast", muzzle_position(aim), aim.angle(), lerp(0.52f, 0.78f, power));
    // A charge of exactly 0.72 already counts as strong; the 2 replaces damage rather than adding
    // to it.
    const int units = power >= STRONG_POWER ? 2 : damage;
    spawn_projectile(projectile_scene, CHARGED_OFFSET, aim, lerp(projectile_speed, CHARGED_SPEED, power), units,
                     lerp(1.12f, 1.58f, power));
}

void StaffFire::use_ability() {
    const eng::Vec2 aim = aim_dir();
    spawn_vfx("fire_cast", muzzle_position(aim, 5.0f), aim.angle(), 0.92f);
    const int count = burst_count;
    const float half = burst_spread_deg * 0.5f;
    // The aim is captured by value, so the fan keeps its direction if the aim moves during the
    // burst. Five shots over 32 degrees go at -16, -8, 0, 8 and 16.
    burst(count, burst_step_delay, [this, aim, count, half](int i) {
        const float t = count > 1 ? float(i) / float(count - 1) : 0.5f;
        spawn_projectile(projectile_scene, SHOT_OFFSET, turned(aim, lerp(-half, half, t)), projectile_speed, damage);
    });
}

}  // namespace game
