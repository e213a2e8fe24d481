/*
 * Carries a staff shot from launch to despawn and settles what it hits. Each physics step sweeps a
 * ray along the path, then checks overlaps, while the body_entered signal can report a touch as
 * well; all three go through resolve_collision, whose true result ends the flight. A hit that
 * deals damage is added to the run record and may set off the element's level trait. The
 * despawning_ flag stops a spent shot from hitting again, and flight_ tells a reused shot's
 * launches apart.
 */
#include "src/misc/ProjectileBase.h"

#include "engine/core/SceneTree.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/tiles/TileMap.h"
#include "scenes/characters/Character.h"
#include "scenes/characters/DamageReceiver.h"
#include "src/misc/ProjectileSource.h"
#include "src/services/SavedData.h"

namespace game {

namespace {

// A collision object counts only if it says it is a body, which leaves plain areas out; a tile map
// is recognised by its type instead.
bool is_solid(eng::Node* n) {
    if (auto* o = dynamic_cast<eng::CollisionObject2D*>(n)) return o->is_body();
    return dynamic_cast<eng::TileMap*>(n) != nullptr;
}

// Targets that take no weapon effects are passed over. What a and b mean depends on the effect:
// bleed cuts a down to a whole number, slow uses both, stun only a.
void apply_step(Character* target, const StaffLevelTrait::Step& step) {
    auto* fx = dynamic_cast<WeaponEffectReceiver*>(target);
    if (!fx) return;
    switch (step.effect) {
        case StaffLevelTrait::Effect::Bleed: fx->apply_weapon_bleed(static_cast<int>(step.a)); break;
        case StaffLevelTrait::Effect::Slow: fx->apply_weapon_slow(step.a, step.b); break;
        case StaffLevelTrait::Effect::Stun: fx->apply_weapon_stun(step.a); break;
    }
}

}  // namespace

// Returns a pointer into STAFF_LEVEL_TRAITS, not to be freed, or null for an element without a
// trait, which callers must test for.
const StaffLevelTrait* staff_level_trait_for(std::string_view element) {
    for (const StaffLevelTrait& t : STAFF_LEVEL_TRAITS)
        if (t.element == element) return &t;
    return nullptr;
}

ProjectileBase::ProjectileBase(std::string name) : eng::Area2D(std::move(name)) {
    set_collision_layer(PROJECTILE_LAYER);
    set_collision_mask(HIT_MASK);
}

// ---------------------------------------------------------------------------------------------
// Flight

void ProjectileBase::_ready() {
    set_collision_mask(HIT_MASK);
    set_monitoring(true);
    set_physics_process(true);
    // The settings above are repeated on each call, but the signal is linked once, or each touch
    // would be handled twice.
    if (linked_) return;
    linked_ = true;
    body_entered.connect([this](eng::Node2D* body) { on_body_entered(body); }, this);
}

void ProjectileBase::set_shooter(eng::Node* s) {
    shooter_ = s;
}

// Starts a new flight on a new or a reused shot, undoing what despawn switched off. A speed or
// damage of zero or less, or a null shooter, keeps the value already held, and a zero direction
// becomes +x so that the shot still moves. Raising flight_ makes a despawn still waiting from the
// last flight give up.
void ProjectileBase::launch(eng::Vec2 origin, eng::Vec2 direction, float p_speed, int p_damage, eng::Node* p_shooter) {
    despawning_ = false;
    ++flight_;
    life_ = 0.0;
    set_global_position(origin);
    // Without this, a reused shot could be drawn sliding from its old resting place to the new
    // origin.
    reset_interpolation();
    dir = direction.length_squared() > 0.0f ? direction.normalized() : eng::Vec2{1.0f, 0.0f};
    if (p_speed > 0.0f) speed = p_speed;
    if (p_damage > 0) damage = p_damage;
    if (p_shooter) shooter_ = p_shooter;
    set_collision_layer(PROJECTILE_LAYER);
    set_collision_mask(HIT_MASK);
    set_monitoring(true);
    set_monitorable(true);
    show();
    // A shot its pool put to rest flies again.
    if (get_process_mode() == eng::ProcessMode::Disabled) set_process_mode(eng::ProcessMode::Inherit);
    set_physics_process(true);
}

void ProjectileBase::_physics_process(double delta) {
    if (despawning_) return;
    life_ += delta;
    if (life_ >= lifetime) {
        despawn();
        return;
    }
    const eng::Vec2 from = get_global_position();
    const eng::Vec2 next = from + dir * speed * static_cast<float>(delta);
    if (eng::PhysicsWorld2D* world = eng::PhysicsWorld2D::of(get_tree())) {
        // Sweeping the whole step catches thin targets that lie between the two positions. At
        // speed 495 and a step of 1/60 s, for example, the shot jumps 8.25 units at a time.
        eng::RayQuery ray(from, next, HIT_MASK);
        // Counts a shape that already holds the starting point, so a shot launched inside a wall
        // still meets it.
        ray.hit_from_inside = true;
        // The ray gives one hit, so the shooter's own body must not take it and hide what lies
        // beyond.
        if (auto* body = dynamic_cast<eng::CollisionObject2D*>(shooter_.get())) ray.exclude.push_back(body->get_instance_id());
        if (auto hit = world->intersect_ray(ray)) {
            const eng::Vec2 at = hit->position;
            // A hit that resolve_collision turns down does not stop the shot, which moves on to
            // the overlap check.
            if (resolve_collision(hit->collider)) {
                set_global_position(at);
                despawn();
                return;
            }
        }
    }
    set_global_position(next);
    for (eng::Node2D* body : get_overlapping_bodies()) {
        if (despawning_) return;
        if (resolve_collision(body)) {
            despawn();
            return;
        }
    }
}

void ProjectileBase::on_body_entered(eng::Node2D* body) {
    if (despawning_) return;
    // The sweep may have dealt with this same body already; the flag test above lets only the
    // first report count.
    if (resolve_collision(body)) despawn();
}

// ---------------------------------------------------------------------------------------------
// Hits

bool ProjectileBase::resolve_collision(eng::Node* met) {
    // True means the shot is used up, false that it flies on. The shooter with its child nodes and
    // anyone in the player group are passed through. Characters are tried before plain damage
    // receivers because only their branch applies the element and level trait.
    if (!met) return false;
    eng::Node* from = shooter_.get();
    if (from && (met == from || from->is_ancestor_of(met))) return false;
    if (Character* character = character_of(met)) {
        if (character->is_in_group("player")) return false;
        const int applied = apply_magic_hit(character, damage, dir, knockback, magic_element);
        if (applied > 0) {
            SavedData::get().register_damage_dealt(applied);
            apply_staff_level_trait(character);
        }
        // The shot ends on the character even if no damage was applied, but then there is no
        // record entry and no trait.
        return true;
    }
    if (auto* receiver = dynamic_cast<DamageReceiver*>(met)) {
        receiver->take_damage(damage, dir, knockback);
        return true;
    }
    return is_solid(met);
}

// ---------------------------------------------------------------------------------------------
// Level traits

void ProjectileBase::apply_staff_level_trait(Character* target) {
    const StaffLevelTrait* trait = staff_level_trait_for(magic_element);
    if (!trait || !target) return;
    const int level = SavedData::get().get_weapon_level(std::string(trait->staff_key));
    if (level < 2) return;
    // Level 1 has left by now. Level 2 gets its own step and stops after it; level 3 and above get
    // the stronger row's step and then the follow-up on a second enemy.
    apply_step(target, level >= 3 ? trait->level3 : trait->level2);
    if (level < 3 || trait->follow == StaffLevelTrait::Follow::None) return;
    Character* other = nearest_trait_target(target, trait->radius);
    if (!other) return;
    if (trait->follow == StaffLevelTrait::Follow::BleedSpread) {
        if (auto* fx = dynamic_cast<WeaponEffectReceiver*>(other)) fx->apply_weapon_bleed(1);
        return;
    }
    eng::Vec2 towards = (other->get_global_position() - target->get_global_position()).normalized();
    // Calling apply_magic_hit directly, not resolve_collision, keeps the jump to a single link:
    // the second enemy sets off no trait of its own. The push points away from the first target.
    const int applied = apply_magic_hit(other, CHAIN_UNITS, towards, CHAIN_KNOCKBACK, "lightning");
    if (applied > 0) SavedData::get().register_damage_dealt(applied);
}

// Starting from the radius with a strict comparison does two jobs: an enemy exactly at the radius
// is left out, and of two equally near the first found wins. With a radius of 80 and enemies at 80
// and 50, the one at 50 is returned. Gives null if none is nearer than the radius.
Character* ProjectileBase::nearest_trait_target(const Character* excluded, float radius) const {
    if (!get_tree() || !excluded) return nullptr;
    Character* best = nullptr;
    float best_distance = radius;
    const eng::Vec2 at = excluded->get_global_position();
    for (eng::Node* member : get_tree()->get_nodes_in_group("enemies")) {
        Character* c = character_of(member);
        if (!c || c == excluded || c->is_queued_for_deletion()) continue;
        const float d = (c->get_global_position() - at).length();
        if (d < best_distance) {
            best_distance = d;
            best = c;
        }
    }
    return best;
}

// ---------------------------------------------------------------------------------------------
// Despawn

void ProjectileBase::despawn() {
    if (despawning_) return;
    despawning_ = true;
    hide();
    // Collision flags change only at the end of the step: the shot may be inside a notification.
    const uint64_t flight = flight_;
    // If flight 4 despawns and launch starts flight 5 before this runs, 4 no longer matches and
    // the new flight keeps its collision settings.
    call_deferred([this, flight] {
        if (flight != flight_) return;  // launched again within the step
        set_monitoring(false);
        set_monitorable(false);
        set_collision_layer(0);
        set_collision_mask(0);
        finish_despawn();
    });
}

// A shot whose parent is a recycler goes back to it for reuse; any other is freed. Processing
// stops first, so a resting shot does not move until launch turns physics on again.
void ProjectileBase::finish_despawn() {
    set_physics_process(false);
    set_process(false);
    if (auto* pool = dynamic_cast<ProjectileRecycler*>(get_parent())) {
        pool->recycle(eng::Ref<eng::Node2D>(this));
        return;
    }
    queue_free();
}

}  // namespace game
