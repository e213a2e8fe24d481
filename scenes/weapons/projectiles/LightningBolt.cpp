/*
 * Flies a lightning shot that leaps between enemies. Each physics step casts a ray over the
 * stretch to be flown, then moves and looks at the overlapping bodies; the body_entered signal
 * reports to the same handle. handle decides whether to pass, hit or end, and a hit that did
 * damage goes on to chain_from, which re-aims the bolt or ends it. hit_ and ended_ keep these
 * several routes from hitting one character twice or acting after the end.
 */
#include "scenes/weapons/projectiles/LightningBolt.h"

#include <memory>
#include <vector>

#include "engine/core/SceneTree.h"
#include "engine/core/Tween.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/render/Line2D.h"
#include "engine/tiles/TileMap.h"
#include "scenes/characters/Character.h"
#include "scenes/characters/DamageReceiver.h"
#include "scenes/links/InRunScene.h"
#include "src/services/SavedData.h"

namespace game {

LightningBolt::LightningBolt() : eng::Area2D("LightningBolt") {
    set_collision_layer(COLLISION_LAYER);
    set_collision_mask(HIT_MASK);
}

void LightningBolt::_ready() {
    set_collision_mask(HIT_MASK);
    // max_chains is read here, so a change made later has no effect on the jumps left.
    chains_left_ = max_chains;
    // Guards against a second connection should _ready run again.
    if (linked_) return;
    linked_ = true;
    body_entered.connect([this](eng::Node2D* body) { handle(body); }, this);
}

bool LightningBolt::has_hit(const eng::Node* character) const {
    return character && hit_.count(character->get_instance_id().value) > 0;
}

void LightningBolt::set_shooter(eng::Node* shooter_node) {
    shooter_ = shooter_node;
}

void LightningBolt::face() {
    if (velocity_.length_squared() > 0.0f) rotation = velocity_.angle();
}

void LightningBolt::launch(eng::Vec2 origin, eng::Vec2 direction, float projectile_speed, int projectile_damage,
                           eng::Node* shooter_node) {
    set_global_position(origin);
    reset_interpolation();
    // A zero direction has no unit vector, so such a shot flies along +x.
    const eng::Vec2 unit = direction.length_squared() > 0.0f ? direction.normalized() : eng::Vec2{1.0f, 0.0f};
    speed = projectile_speed;
    damage = projectile_damage;
    velocity_ = unit * speed;
    shooter_ = shooter_node;
    face();
    set_collision_mask(HIT_MASK);
    set_monitoring(true);
    set_physics_process(true);
}

void LightningBolt::end() {
    // The node outlives queue_free for a while, so ended_ is what stops further hits. Monitoring
    // is switched off deferred because this can run inside the body_entered signal.
    if (ended_) return;
    ended_ = true;
    set_monitoring_deferred(false);
    queue_free();
}

void LightningBolt::_physics_process(double delta) {
    if (ended_) return;
    age_ += delta;
    if (age_ >= lifetime) {
        end();
        return;
    }
    const eng::Vec2 from = get_global_position();
    const eng::Vec2 to = from + velocity_ * static_cast<float>(delta);
    if (eng::PhysicsWorld2D* world = eng::PhysicsWorld2D::of(get_tree())) {
        eng::RayQuery ray(from, to, HIT_MASK);
        // A ray that starts within a shape still reports it, so an enemy touching the muzzle is
        // not skipped. At 330 px/s a step of 1/60 s sweeps 5.5 px.
        ray.hit_from_inside = true;
        if (auto* body = dynamic_cast<eng::CollisionObject2D*>(shooter_.get())) ray.exclude.push_back(body->get_instance_id());
        // When handle takes the tick the move to `to` is skipped: a jump has already placed the
        // bolt elsewhere, and the move would undo it.
        if (auto hit = world->intersect_ray(ray))
            if (handle(hit->collider)) return;
    }
    if (ended_) return;
    set_global_position(to);
    face();
    for (eng::Node2D* body : get_overlapping_bodies())
        if (ended_ || handle(body)) return;
}

bool LightningBolt::handle(eng::Node* met) {
    if (!met || ended_) return false;
    eng::Node* own = shooter_.get();
    if (own && (met == own || own->is_ancestor_of(met))) return false;
    if (Character* character = character_of(met)) {
        if (character->is_in_group("player") || has_hit(character)) return false;
        // Recorded before the damage and whatever its result, so a target that took nothing is
        // passed from the next step on.
        hit_.insert(character->get_instance_id().value);
        const eng::Vec2 unit = velocity_.normalized();
        const int applied = apply_magic_hit(character, damage, unit, knockback, "lightning");
        links::spawn_one_shot_effect(this, STRIKE_EFFECT, character->get_global_position(), 0.0f, STRIKE_SCALE, false);
        if (applied > 0) {
            SavedData::get().register_damage_dealt(applied);
            chain_from(character);
        }
        return true;
    }
    const auto* object = dynamic_cast<eng::CollisionObject2D*>(met);
    // Areas that belong to no character fall through to the false below and are flown past.
    if ((object && object->is_body()) || dynamic_cast<eng::TileMap*>(met)) {
        end();
        return true;
    }
    return false;
}

Character* LightningBolt::chain_target(const Character* from) const {
    if (!get_tree() || !from) return nullptr;
    Character* best = nullptr;
    // Starting at the radius with a strict comparison makes one test serve both range and nearest:
    // of enemies 90, 50 and 120 px away the one at 50 wins, and 120 alone gives null.
    float best_distance = chain_radius;
    const eng::Vec2 at = from->get_global_position();
    for (eng::Node* member : get_tree()->get_nodes_in_group("enemies")) {
        auto* node = dynamic_cast<eng::Node2D*>(member);
        if (!node || node->is_queued_for_deletion()) continue;
        Character* c = character_of(node);
        if (!c || c == from || has_hit(c)) continue;
        const float d = (node->get_global_position() - at).length();
        if (d < best_distance) {
            best_distance = d;
            best = c;
        }
    }
    return best;
}

void LightningBolt::chain_from(Character* hit) {
    // With max_chains at 2 the first and second damaging hits each spend a jump, and the third
    // finds none left and ends the bolt, so at most three enemies are hurt.
    if (!hit || hit->is_queued_for_deletion() || chains_left_ <= 0) {
        end();
        return;
    }
    --chains_left_;
    Character* target = chain_target(hit);
    if (!target) {
        end();
        return;
    }
    const eng::Vec2 at = hit->get_global_position();
    const eng::Vec2 to = target->get_global_position();
    zap(at, to);
    eng::Vec2 dir = (to - at).normalized();
    // Two enemies on the same spot give no direction, and a zero velocity would leave the bolt
    // hanging.
    if (dir.length_squared() == 0.0f) dir = {1.0f, 0.0f};
    // Measured from the enemy, not from the bolt: a jump from (100, 50) towards (160, 50) restarts
    // at (108, 50).
    set_global_position(at + dir * JUMP_STEP);
    reset_interpolation();
    velocity_ = dir * speed;
    face();
}

void LightningBolt::zap(eng::Vec2 from, eng::Vec2 to) {
    auto line = std::make_unique<eng::Line2D>("Zap");
    line->set_points({from, to});
    line->set_width(ZAP_WIDTH);
    line->set_default_color(ZAP_COLOUR);
    line->z_index = ZAP_DRAW_ORDER;
    // Added to the scene so that the line can finish fading when the bolt is already gone.
    auto* placed = dynamic_cast<eng::Line2D*>(links::add_to_scene(this, std::move(line)));
    if (!placed || !placed->get_tree()) return;
    eng::Tween* fade = placed->get_tree()->create_tween(placed);
    fade->tween_property_from<float>(placed, [placed](float a) { placed->modulate.a = a; }, 1.0f, 0.0f, ZAP_SECONDS);
    fade->tween_callback([placed] { placed->queue_free(); });
}

}  // namespace game
