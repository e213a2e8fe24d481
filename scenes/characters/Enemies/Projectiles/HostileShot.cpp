/*
 * Carries a shot from spawn to its end by casting a ray over each tick's step before taking it.
 * Ray hits and area overlaps both go through contact, which asks the virtual meet whether the shot
 * ends. Once end has marked it spent, later contacts and ticks do nothing, even though the node is
 * freed later. Subclasses supply motion and may change meet and after_move.
 */
#include "scenes/characters/Enemies/Projectiles/HostileShot.h"

#include "engine/core/SceneTree.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "scenes/characters/EnemyHit.h"

namespace game {

namespace {
// Each shot takes a name of its own ("EnemyFireball_812"), so adding one under a scene that holds
// many shots never searches for a free name among its siblings.
std::string numbered(std::string name) {
    static uint64_t serial = 0;
    return std::move(name) + "_" + std::to_string(++serial);
}
}  // namespace

HostileShot::HostileShot(std::string name, double life, int force, std::string default_source)
    : Area2D(numbered(std::move(name))),
      knockback_force(force),
      default_source_(std::move(default_source)),
      lifetime(life) {
    read_in_tick(&age_);
    set_collision_layer(LAYER);
    set_collision_mask(HIT_MASK);
    z_index = DRAW_ORDER;
    add_to_group(GROUP);
}

// An empty text in the meta counts as unset and falls back to the default.
std::string HostileShot::source_name() const {
    const eng::Variant meta = get_meta(SOURCE_META);
    std::string text = meta.to_string();
    return text.empty() ? default_source_ : text;
}

void HostileShot::_enter_tree() {
    Area2D::_enter_tree();
    set_collision_mask(HIT_MASK);
    set_monitoring(true);
    // Entering the tree again restores the mask and monitoring but must not connect twice, or each
    // overlap would be reported twice.
    if (connected_) return;
    connected_ = true;
    body_entered.connect([this](eng::Node2D* body) { contact(body); }, this);
}

eng::Vec2 HostileShot::hit_direction() const {
    const eng::Vec2 m = motion();
    return m.length_squared() > 0.0f ? m.normalized() : eng::Vec2{1.0f, 0.0f};
}

void HostileShot::hurt_if_player(eng::Node* body) const {
    if (!body || !body->is_in_group(PLAYER_GROUP)) return;
    hit_player_body(body, damage, hit_direction(), knockback_force, damage_multiplier, source_name());
}

bool HostileShot::meet(eng::Node* body) {
    hurt_if_player(body);
    return true;
}

void HostileShot::contact(eng::Node* body) {
    if (spent_ || is_queued_for_deletion()) return;
    if (meet(body)) end();
}

void HostileShot::end() {
    // Set first, because the two calls below take effect later and another contact may arrive on
    // the same tick.
    spent_ = true;
    set_monitoring_deferred(false);
    queue_free();
}

void HostileShot::_physics_process(double delta) {
    if (spent_) return;
    age_ += delta;
    // Age is tested before the move, so the tick that reaches the lifetime neither moves nor hits.
    if (age_ >= lifetime) {
        end();
        return;
    }
    const eng::Vec2 from = get_global_position();
    // At 120 px/s and a tick of 1/60 s the ray is 2 px long, and a faster shot casts a longer one,
    // so it can't skip a thin body.
    const eng::Vec2 to = from + motion() * static_cast<float>(delta);
    if (eng::PhysicsWorld2D* world = eng::PhysicsWorld2D::of(get_tree())) {
        eng::RayQuery q(from, to, HIT_MASK);
        q.collide_with_bodies = true;
        q.collide_with_areas = false;
        q.hit_from_inside = true;
        if (std::optional<eng::RayHit> hit = world->intersect_ray(q)) {
            eng::Node* met = dynamic_cast<eng::Node*>(eng::object_from_id(hit->collider_id));
            if (met)
                contact(met);
            else if (meet_nothing())
                end();
            // The step is dropped even when meet returned false, which is how a shot is held
            // against a body without passing through it.
            return;
        }
    }
    set_global_position(to);
    after_move();
}

}  // namespace game
