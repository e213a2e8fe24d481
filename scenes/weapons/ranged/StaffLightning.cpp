/*
 * Fires a single bolt along the aim for the tap and charged attacks and a full ring for the
 * ability, each after its own effect.
 */
#include "scenes/weapons/ranged/StaffLightning.h"

#include "scenes/weapons/ranged/StaffAttacks.h"

namespace game {

using namespace staff_attacks;

StaffLightning::StaffLightning() : StaffBase("StaffLightning", kind_for("StaffLightning")) {}

void StaffLightning::attack_tap() {
    const eng::Vec2 aim = aim_dir();
    spawn_vfx("lightning_cast", muzzle_position(aim), aim.angle(), 0.34f);
    spawn_projectile(projectile_scene, SHOT_OFFSET, aim, projectile_speed, damage);
}

void StaffLightning::attack_charged(double power) {
    const eng::Vec2 aim = aim_dir();
    spawn_vfx("lightning_cast", muzzle_position(aim), aim.angle(), lerp(0.42f, 0.62f, power));
    const int units = power >= STRONG_POWER ? 2 : damage;
    spawn_projectile(projectile_scene, SHOT_OFFSET, aim, lerp(projectile_speed, CHARGED_SPEED, power), units,
                     lerp(1.12f, 1.52f, power));
}

void StaffLightning::use_ability() {
    const eng::Vec2 aim = aim_dir();
    // The ring has no one direction, so the effect sits on the staff itself, unturned.
    spawn_vfx("lightning_strike", get_global_position(), 0.0f, 0.86f);
    const float speed = projectile_speed * NOVA_SPEED_SHARE;
    // Dividing by the count, not by one less, gives 0, 60 and so on up to 300 degrees; a bolt at
    // 360 would double the first. A count of zero fires nothing.
    for (int i = 0; i < nova_count; ++i)
        spawn_projectile(projectile_scene, NOVA_OFFSET, turned(aim, 360.0f * float(i) / float(nova_count)), speed, damage);
}

}  // namespace game
