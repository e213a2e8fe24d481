/*
 * Turns each attack of the earth staff into spawn calls: it reads the aim once, draws an impact
 * effect for the two stronger attacks, then fires one shot, three at once or a timed series.
 */
#include "scenes/weapons/ranged/StaffEarth.h"

#include "scenes/weapons/ranged/StaffAttacks.h"

namespace game {

using namespace staff_attacks;

StaffEarth::StaffEarth() : StaffBase("StaffEarth", kind_for("StaffEarth")) {}

void StaffEarth::attack_tap() {
    spawn_projectile(projectile_scene, SHOT_OFFSET, aim_dir(), projectile_speed, damage);
}

void StaffEarth::attack_charged(double power) {
    const eng::Vec2 aim = aim_dir();
    spawn_vfx("earth_impact", muzzle_position(aim), aim.angle(), lerp(0.42f, 0.64f, power));
    const float s = spread(SPREAD_DEGREES, power);
    const float speed = lerp(projectile_speed, CHARGED_SPEED, power);
    const float size = lerp(1.1f, 1.52f, power);
    // Charge raises speed and size only; damage goes out unscaled for each of the three.
    for (float degrees : {0.0f, -s, s}) spawn_projectile(projectile_scene, SHOT_OFFSET, turned(aim, degrees), speed, damage, size);
}

void StaffEarth::use_ability() {
    const eng::Vec2 aim = aim_dir();
    spawn_vfx("earth_impact", muzzle_position(aim), aim.angle(), 0.78f);
    const int count = burst_count;
    const float half = burst_spread_deg * 0.5f;
    burst(count, burst_step_delay, [this, aim, count, half](int i) {
        // Four shots over 30 degrees leave at -15, -5, 5 and 15; a lone shot takes the middle,
        // which also avoids dividing by zero.
        const float t = count > 1 ? float(i) / float(count - 1) : 0.5f;
        spawn_projectile(projectile_scene, SHOT_OFFSET, turned(aim, lerp(-half, half, t)), projectile_speed, damage);
    });
}

}  // namespace game
