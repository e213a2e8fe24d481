/*
 * Common ground for zones that hurt what they overlap. A zone asks overlapping for the colliders,
 * turns each into a target with fighter_of or group_target, and strikes it through hit, with
 * outward giving the push. Both target lookups leave out the shooter.
 */
#include "scenes/weapons/abilities/ElementZone.h"

#include <algorithm>

#include "engine/core/SceneTree.h"
#include "engine/physics/CollisionShape2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "scenes/characters/Character.h"
#include "scenes/characters/DamageReceiver.h"

namespace game {

ElementZone::ElementZone(std::string name, uint32_t mask) : eng::Area2D(std::move(name)) {
    set_collision_layer(0);
    set_collision_mask(mask);
}

std::vector<eng::Node2D*> ElementZone::overlapping(bool areas) const {
    std::vector<eng::Node2D*> out;
    // Asks the physics world directly instead of relying on entered signals. Without a world the
    // result is empty.
    eng::PhysicsWorld2D* world = eng::PhysicsWorld2D::of(get_tree());
    if (!world) return out;
    eng::OverlapQuery q;
    q.collision_mask = get_collision_mask();
    q.collide_with_areas = areas;
    q.collide_with_bodies = !areas;
    q.exclude.push_back(get_instance_id());
    for (eng::CollisionShape2D* shape : get_shapes())
        for (const eng::OverlapHit& h : world->intersect_shape(shape->get_shape(), shape->get_global_transform(), q))
            if (h.collider && std::find(out.begin(), out.end(), h.collider) == out.end()) out.push_back(h.collider);
    return out;
}

Character* ElementZone::fighter_of(eng::Node* n) const {
    const eng::Node* own = shooter_.get();
    for (; n; n = n->get_parent()) {
        // Tested before the Character cast, so the shooter and any node beneath it, such as its
        // own areas, yield no fighter.
        if (own && n == own) return nullptr;
        if (auto* c = dynamic_cast<Character*>(n)) return c;
    }
    return nullptr;
}

eng::Node2D* ElementZone::group_target(eng::Node2D* n, bool is_area, const std::string& group) const {
    if (!n) return nullptr;
    eng::Node2D* target = n;
    // An area that cannot take damage itself stands for its parent, as with a hurt area under an
    // enemy.
    if (is_area && !dynamic_cast<DamageReceiver*>(n)) target = n->parent_2d();
    if (!target || !target->is_in_group(group) || !dynamic_cast<DamageReceiver*>(target)) return nullptr;
    if (target == shooter_.get() || target->is_in_group("player")) return nullptr;
    return target;
}

void ElementZone::hit(eng::Node* target, int units, eng::Vec2 dir, int knockback, const std::string& element) {
    apply_magic_hit(target, units, dir, knockback, element);
}

eng::Vec2 ElementZone::outward(eng::Vec2 at) const {
    const eng::Vec2 d = at - get_global_position();
    // A target exactly on the centre has no direction, so it is pushed along +x. An offset of (3,
    // 4) gives (0.6, 0.8).
    return d.length_squared() > 0.0f ? d.normalized() : eng::Vec2{1.0f, 0.0f};
}

}  // namespace game
