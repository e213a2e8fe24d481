/*
 * Carries a shot from launch to impact on top of ProjectileBase. Launching and each physics step
 * turn the node to `dir`, and despawning leaves the kind's effect at the current position and
 * angle before the base class ends the shot.
 */
#include "scenes/weapons/projectiles/StaffShot.h"

#include "scenes/links/InRunScene.h"

namespace game {

StaffShot::StaffShot(const StaffShotKind& kind) : ProjectileBase(std::string(kind.name)), kind_(kind) {}

void StaffShot::_ready() {
    magic_element = std::string(kind_.element);
    knockback = kind_.knockback;
    lifetime = kind_.lifetime;
    ProjectileBase::_ready();
}

void StaffShot::face() {
    rotation = dir.angle();
}

void StaffShot::launch(eng::Vec2 origin, eng::Vec2 direction, float p_speed, int p_damage, eng::Node* p_shooter) {
    // Cleared on each launch, so a shot launched again can leave its effect again.
    impact_spawned_ = false;
    on_launch();
    ProjectileBase::launch(origin, direction, p_speed, p_damage, p_shooter);
    face();
    reset_interpolation();
}

void StaffShot::_physics_process(double delta) {
    ProjectileBase::_physics_process(delta);
    // The base step may have ended the flight; no turn or after_step then.
    if (is_despawning()) return;
    face();
    after_step(delta);
}

void StaffShot::despawn() {
    if (!is_despawning() && !impact_spawned_) {
        impact_spawned_ = true;
        links::spawn_one_shot_effect(this, std::string(kind_.impact_effect), get_global_position(), get_global_rotation(),
                                     kind_.impact_scale, false);
    }
    ProjectileBase::despawn();
}

}  // namespace game
