/*
 * Creates the enemy's projectiles from registered scenes, one at a time, in rings or in fans.
 * Rings and fans are loops over spawn_projectile, which fixes the origin and defers the creation
 * to spawn_projectile_now; the knife skips that path and is made inside the call. Both ways of
 * making a shot tag it with the enemy's name and the projectile group, set its damage values, add
 * it to the scene and then launch it, in that order.
 */
#include "scenes/characters/Enemies/Base/EnemyShots.h"

#include <cmath>
#include <numbers>

#include "engine/core/Object.h"
#include "engine/core/SceneRegistry.h"
#include "engine/core/SceneTree.h"
#include "engine/render/AnimatedSprite2D.h"
#include "scenes/characters/Enemies/Base/EnemyController.h"
#include "scenes/characters/Enemies/Projectiles/HostileShot.h"
#include "scenes/characters/Enemies/Projectiles/HostileShotScenes.h"
#include "scenes/links/InRunScene.h"

namespace game {

namespace {
// A direction without length has no unit vector, so +x stands in and the shot still gets a
// heading.
eng::Vec2 unit_or_right(eng::Vec2 v) {
    const eng::Vec2 d = v.normalized();
    return d.length_squared() > 0.0f ? d : eng::Vec2{1.0f, 0.0f};
}
}  // namespace

// For direction (1, 0) the shot starts at the sprite's position plus (7, -2), or the body's plus
// (5, 0).
eng::Vec2 EnemyShots::projectile_origin(eng::Vec2 dir) const {
    const eng::Vec2 d = unit_or_right(dir);
    if (const eng::AnimatedSprite2D* s = owner_.animated_sprite())
        return s->get_global_position() + d * SPRITE_AHEAD + eng::Vec2{0.0f, SPRITE_RISE};
    return owner_.get_global_position() + d * BODY_AHEAD;
}

void EnemyShots::spawn_projectile(const std::string& scene, eng::Vec2 dir, float speed, int damage,
                                  double scale) {
    eng::SceneTree* tree = owner_.get_tree();
    if (scene.empty() || !eng::SceneRegistry::global().has(scene) || !tree || !tree->current_scene()) return;
    // Worked out now and carried along, so movement before the deferred call does not shift the
    // starting point.
    const eng::Vec2 origin = projectile_origin(dir);
    // The lambda holds a Ref instead of a bare pointer, because the enemy may be freed before the
    // call runs; get() then gives null and the shot is dropped.
    eng::Ref<EnemyController> self(&owner_);
    tree->call_deferred(
        [self, scene, dir, speed, damage, scale, origin] {
            if (EnemyController* e = self.get())
                e->shots.spawn_projectile_now(scene, dir, speed, damage, scale, origin);
        },
        &owner_);
}

void EnemyShots::spawn_projectile_now(const std::string& scene, eng::Vec2 dir, float speed, int damage,
                                      double scale, eng::Vec2 origin) {
    eng::SceneTree* tree = owner_.get_tree();
    eng::Node* root = tree ? tree->current_scene() : nullptr;
    // Checked again, since the tree and current scene may have changed between the request and
    // this call.
    if (!root || !root->is_inside_tree() || !eng::SceneRegistry::global().has(scene)) return;
    std::unique_ptr<eng::Node> made = eng::SceneRegistry::global().instance(scene);
    if (!made) return;
    const eng::Vec2 d = unit_or_right(dir);
    made->set_meta(HostileShot::SOURCE_META, owner_._enemy_display_name());
    made->add_to_group(GROUP);
    // Set before the node joins the scene, so the shot already carries its damage when it enters
    // the tree.
    if (auto* shot = dynamic_cast<HostileShot*>(made.get())) {
        shot->damage = damage;
        shot->damage_multiplier = owner_._floor_damage_multiplier();
    }
    if (auto* body = dynamic_cast<eng::Node2D*>(made.get()))
        body->scale = {static_cast<float>(scale), static_cast<float>(scale)};
    eng::Node* added = links::add_to_scene(&owner_, std::move(made));
    // Ownership has moved into the scene and `made` is empty, so the shot is reached through the
    // returned pointer, which may be null; both casts then fail and nothing is launched.
    if (auto* shot = dynamic_cast<HostileShot*>(added))
        shot->launch_from_spawner(origin, d, speed);
    else if (auto* body = dynamic_cast<eng::Node2D*>(added))
        body->set_global_position(origin + d * PLACE_AHEAD);
}

void EnemyShots::spawn_radial(const std::string& scene, int count, float speed, int damage, double scale) {
    // Keeps the divisor above zero, while the loop runs on `count` itself, so zero or less fires
    // nothing. A count of 4 gives 0, 90, 180 and 270 degrees.
    const int n = std::max(1, count);
    for (int i = 0; i < count; ++i) {
        const float angle = static_cast<float>(2.0 * std::numbers::pi * i / n);
        spawn_projectile(scene, eng::Vec2::from_angle(angle), speed, damage, scale);
    }
}

void EnemyShots::fire_fan(const std::string& scene, eng::Vec2 dir, int count, float spacing, float speed,
                          int damage) {
    // Unlike the ring, a count of zero or less still fires one shot straight ahead.
    if (count <= 1) {
        spawn_projectile(scene, dir, speed, damage);
        return;
    }
    for (int i = 0; i < count; ++i) {
        // Centres the fan on `dir`: with spacing 0.2, three shots turn by -0.2, 0 and 0.2, and
        // four by -0.3, -0.1, 0.1 and 0.3, with none on the aimed line.
        const float turn = (static_cast<float>(i) - static_cast<float>(count - 1) / 2.0f) * spacing;
        spawn_projectile(scene, dir.rotated(turn), speed, damage);
    }
}

void EnemyShots::throw_knife(eng::Vec2 dir, float speed) {
    eng::SceneTree* tree = owner_.get_tree();
    if (!tree || !tree->current_scene() || !eng::SceneRegistry::global().has(THROWABLE_KNIFE_SCENE)) return;
    std::unique_ptr<eng::Node> made = eng::SceneRegistry::global().instance(THROWABLE_KNIFE_SCENE);
    if (!made) return;
    made->set_meta(HostileShot::SOURCE_META, owner_._enemy_display_name());
    made->add_to_group(GROUP);
    if (auto* shot = dynamic_cast<HostileShot*>(made.get()))
        shot->damage_multiplier = owner_._floor_damage_multiplier();
    const eng::Vec2 from = owner_.get_global_position();
    eng::Node* added = links::add_to_scene(&owner_, std::move(made));
    // The fraction of the speed is cut off: 182.7 is launched as 182.
    if (auto* shot = dynamic_cast<HostileShot*>(added))
        shot->launch_from_spawner(from, dir, std::trunc(speed));
}

}  // namespace game
