/*
 * Fires bubbles along the aim: one for a tap, three for a charge, and for the ability a fan whose
 * shots all leave within the one call, with no delay between them.
 */
#include "scenes/weapons/ranged/StaffWater.h"

#include "scenes/weapons/ranged/StaffAttacks.h"

namespace game {

using namespace staff_attacks;

StaffWater::StaffWater() : StaffBase("StaffWater", kind_for("StaffWater")) {}

void StaffWater::attack_tap() {
    spawn_projectile(projectile_scene, SHOT_OFFSET, aim_dir(), projectile_speed, damage);
}

void StaffWater::attack_charged(double power) {
    const eng::Vec2 aim = aim_dir();
    spawn_vfx("water_wave", muzzle_position(aim), aim.angle(), lerp(0.32f, 0.5f, power));
    const float s = spread(SPREAD_DEGREES, power);
    const float speed = lerp(projectile_speed, CHARGED_SPEED, power);
    const float size = lerp(1.1f, 1.52f, power);
    // Speed and size are shared, so the three bubbles differ in angle alone.
    for (float degrees : {0.0f, -s, s}) spawn_projectile(projectile_scene, SHOT_OFFSET, turned(aim, degrees), speed, damage, size);
}

void StaffWater::use_ability() {
    const eng::Vec2 aim = aim_dir();
    spawn_vfx("water_wave", muzzle_position(aim), aim.angle(), 0.62f);
    const float speed = projectile_speed * WAVE_SPEED_SHARE;
    const float half = wave_spread_deg * 0.5f;
    for (int i = 0; i < wave_count; ++i) {
        // Four bubbles over 24 degrees go at -12, -4, 4 and 12; a single one goes straight along
        // the aim.
        const float t = wave_count > 1 ? float(i) / float(wave_count - 1) : 0.5f;
        spawn_projectile(projectile_scene, WAVE_OFFSET, turned(aim, lerp(-half, half, t)), speed, damage, 1.0f);
    }
}

}  // namespace game
