/*
 * Flies the crossbow's shot and settles what it does on contact. launch must come first, as it
 * reads the weapon level and fills the pierce and ricochet counts. Each physics step then sweeps a
 * ray ahead and, if the way is clear, moves and checks for overlaps; both routes and the
 * body_entered signal end in handle. There an enemy hit spends a pierce first, then a ricochet,
 * and with neither left the shot ends.
 */
#include "scenes/weapons/projectiles/PlayerArrow.h"

#include "engine/core/SceneTree.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "scenes/characters/Character.h"
#include "scenes/characters/DamageReceiver.h"
#include "src/services/SavedData.h"

namespace game {

PlayerArrow::PlayerArrow() : eng::Area2D("Arrow") {}

void PlayerArrow::_ready() {
    set_collision_layer(COLLISION_LAYER);
    set_collision_mask(HIT_MASK);
    if (linked_) return;
    linked_ = true;
    body_entered.connect([this](eng::Node2D* body) { handle(body); }, this);
}

bool PlayerArrow::has_hit(const eng::Node* character) const {
    return character && hit_.count(character->get_instance_id().value) > 0;
}

void PlayerArrow::face(eng::Vec2 dir) {
    rotation = dir.angle();
}

void PlayerArrow::launch(eng::Vec2 origin, eng::Vec2 dir, int speed) {
    set_global_position(origin);
    reset_interpolation();
    // direction must stay a unit vector, because the step length and the pierce offset are
    // multiplied by it.
    direction = dir.length_squared() > 0.0f ? dir.normalized() : eng::Vec2{1.0f, 0.0f};
    projectile_speed = static_cast<float>(speed);
    life_ = 0.0;
    face(direction);
    set_collision_mask(HIT_MASK);
    set_monitoring(true);
    const int level = SavedData::get().get_weapon_level("Crossbow");
    // Level 1 gives neither, level 2 one pierce, level 3 one of each, so a level 3 bolt can hit
    // three enemies: through the first, off the second, into the third.
    pierces_left_ = level >= 2 ? 1 : 0;
    ricochets_left_ = level >= 3 ? 1 : 0;
    // Clearing the hit record and ended_ resets the shot's state for a new launch.
    hit_.clear();
    ended_ = false;
    set_physics_process(true);
}

void PlayerArrow::end() {
    ended_ = true;
    set_monitoring_deferred(false);
    queue_free();
}

void PlayerArrow::_physics_process(double delta) {
    if (ended_) return;
    life_ += delta;
    if (life_ >= lifetime) {
        end();
        return;
    }
    const eng::Vec2 from = get_global_position();
    // At 400 px/s a step of 1/60 s covers about 6.7 px.
    const eng::Vec2 to = from + direction * projectile_speed * static_cast<float>(delta);
    if (eng::PhysicsWorld2D* world = eng::PhysicsWorld2D::of(get_tree())) {
        eng::RayQuery ray(from, to, HIT_MASK);
        ray.hit_from_inside = true;
        // The enemies it already went through are behind it, whatever the ray starts inside.
        for (uint64_t id : hit_) ray.exclude.push_back(eng::ObjectId{id});
        if (auto hit = world->intersect_ray(ray)) {
            handle(hit->collider);
            // The move to `to` is left out after any ray hit, since handle has already set the
            // position of a bolt that flies on.
            return;
        }
    }
    set_global_position(to);
    const auto bodies = get_overlapping_bodies();
    if (!bodies.empty()) handle(bodies.front());
}

void PlayerArrow::handle(eng::Node* met) {
    if (!met || ended_) return;
    Character* character = character_of(met);
    if (character && !character->is_in_group("player")) {
        if (has_hit(character)) return;
        hit_.insert(character->get_instance_id().value);
        const int applied = apply_ranged_hit(character, damage, direction, knockback_force);
        if (applied > 0) SavedData::get().register_damage_dealt(applied);
        // The pierce is spent even when the hit did no damage.
        if (pierces_left_ > 0) {
            --pierces_left_;
            set_global_position(get_global_position() + direction * PIERCE_STEP);
            return;
        }
        if (ricochets_left_ > 0) {
            if (eng::Node2D* target = ricochet_target(character)) {
                const eng::Vec2 dir = (target->get_global_position() - get_global_position()).normalized();
                // A target exactly at the bolt's position gives no direction; the ricochet is then
                // not taken and the bolt ends.
                if (dir.length_squared() > 0.0f) {
                    --ricochets_left_;
                    direction = dir;
                    face(dir);
                    set_global_position(get_global_position() + dir * RICOCHET_STEP);
                    return;
                }
            }
        }
        end();
        return;
    }
    // Whatever is not an enemy stops the bolt; one that can take damage is struck first.
    if (auto* receiver = dynamic_cast<DamageReceiver*>(met)) receiver->take_damage(damage, direction, knockback_force);
    end();
}

eng::Node2D* PlayerArrow::ricochet_target(const eng::Node* just_hit) const {
    if (!get_tree()) return nullptr;
    eng::Node2D* best = nullptr;
    float best_distance = RICOCHET_RANGE;
    const eng::Vec2 at = get_global_position();
    for (eng::Node* n : get_tree()->get_nodes_in_group("enemies")) {
        auto* enemy = dynamic_cast<eng::Node2D*>(n);
        if (!enemy || enemy == just_hit || enemy->is_queued_for_deletion()) continue;
        // A group member may be a node belonging to a character, so the character behind it is
        // compared as well as the node itself.
        Character* c = character_of(enemy);
        if (!c || c == just_hit || has_hit(c)) continue;
        const float d = (enemy->get_global_position() - at).length();
        if (d < best_distance) {
            best_distance = d;
            best = enemy;
        }
    }
    return best;
}

}  // namespace game
