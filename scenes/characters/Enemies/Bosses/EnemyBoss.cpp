/*
 * Carries the state and the building blocks that the boss cycles share, and runs the cycle found
 * for the owner's kind. The phase check, the hazards and the cycle are separate entry points for
 * the owner's tick; a cycle sets actions, velocity and shots through the helpers here. Damage to
 * the player from hazards and the beam goes through the owner, while projectiles are launched as
 * nodes of their own. Drawing reads the state that the ticks left behind.
 */
#include "scenes/characters/Enemies/Bosses/EnemyBoss.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/SceneRegistry.h"
#include "engine/core/SceneTree.h"
#include "engine/core/Tween.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "scenes/characters/Enemies/Base/EnemyController.h"
#include "scenes/characters/Enemies/Base/EnemyDeath.h"
#include "scenes/characters/Enemies/Base/EnemyShots.h"
#include "scenes/characters/Enemies/Bosses/BossCycles.h"
#include "scenes/characters/Enemies/Bosses/BossPhases.h"
#include "scenes/characters/Enemies/Bosses/Projectiles/BossProjectile.h"
#include "scenes/characters/Enemies/Projectiles/HostileShot.h"
#include "scenes/characters/Enemies/Projectiles/HostileShotScenes.h"
#include "scenes/links/InRunScene.h"
#include "scenes/links/Room.h"

namespace game {

namespace {
// Normalizing a zero vector gives zero, which would leave a shot without a direction, so +x stands
// in.
eng::Vec2 unit_or_right(eng::Vec2 v) {
    const eng::Vec2 d = v.normalized();
    return d.length_squared() > 0.0f ? d : eng::Vec2{1.0f, 0.0f};
}
}  // namespace

// Looked up on first use. The separate flag lets a null result be remembered too, so a kind
// without a cycle is not searched for again on every tick.
const BossCycle* EnemyBoss::cycle() {
    if (!cycle_resolved_) {
        cycle_ = find_boss_cycle(owner_.kind());
        cycle_resolved_ = true;
    }
    return cycle_;
}

// ---------------------------------------------------------------- the tick

void EnemyBoss::update_phase_state() {
    EnemyController& e = owner_;
    if (phase_two || e.get_hp() <= 0 || e.max_hp <= 0) return;
    if (e.get_hp() > phase_two_hp(e.max_hp)) return;
    // Set before the row lookup, so a boss without a row also enters phase II, just without caps,
    // speed-up or banner. It also guards the speed multiplication below, which would otherwise
    // compound each tick.
    phase_two = true;
    const BossPhaseRow* row = find_boss_phase(e.kind());
    if (!row) return;
    // A negative cap means the cooldown is left alone. The minimum can only shorten a wait: with a
    // cap of 1.4, 3.0 becomes 1.4 and 0.5 stays.
    if (row->ability_cap >= 0.0) e._ability_cd = std::min(e._ability_cd, row->ability_cap);
    if (row->summon_cap >= 0.0) e._boss_summon_cd = std::min(e._boss_summon_cd, row->summon_cap);
    e.move_speed *= static_cast<float>(row->speed_factor);
    links::show_boss_phase(&e, std::string(row->title), std::string(row->subtitle));
    flare();
}

void EnemyBoss::flare() {
    EnemyController& e = owner_;
    eng::SceneTree* tree = e.get_tree();
    if (!tree) return;
    eng::Tween* t = tree->create_tween(&e);
    std::function<eng::Color()> get = [&e] { return e.self_modulate; };
    std::function<void(eng::Color)> set = [&e](eng::Color c) { e.self_modulate = c; };
    t->tween_property(&e, get, set, PHASE_TINT, PHASE_TINT_IN);
    // Ends at plain white, whatever tint the boss had before the flare.
    t->tween_property(&e, get, set, eng::Color{1, 1, 1, 1}, PHASE_TINT_OUT);
}

void EnemyBoss::update_hazards(double delta) {
    // Going backwards, an erase shifts only entries already visited, so none is skipped. The
    // decrement inside the test keeps the unsigned index from wrapping below zero.
    for (size_t i = hazards.size(); i-- > 0;) {
        hazards[i].time -= delta;
        if (hazards[i].time > 0.0) continue;
        // Copied because the erase invalidates the element; the hazard has already left the list
        // when it goes off.
        const BossHazard spent = hazards[i];
        hazards.erase(hazards.begin() + static_cast<std::ptrdiff_t>(i));
        go_off(spent);
    }
    owner_.queue_redraw();
}

void EnemyBoss::go_off(const BossHazard& h) {
    eng::Node2D* player = owner_.refresh_player();
    if (!player) return;
    const eng::Vec2 away = player->get_global_position() - h.pos;
    // The blast reaches past the drawn disc: 14 + 7 = 21 px from the centre to the player's
    // position.
    const float reach = h.radius + HAZARD_REACH_EXTRA;
    if (away.length_squared() > reach * reach) return;
    // A player exactly on the centre has no direction away from it, so a fixed one is used for the
    // push.
    const eng::Vec2 dir = away.length_squared() > 0.0f ? away.normalized() : eng::Vec2{0.0f, -1.0f};
    owner_._damage_player(HAZARD_DAMAGE, dir, HAZARD_FORCE);
}

void EnemyBoss::physics(double delta, eng::Vec2 dir, float dist) {
    EnemyController& e = owner_;
    const BossCycle* c = cycle();
    if (!c) {  // a boss without a cycle of its own brakes and stands
        e.velocity =
            e.velocity.move_toward({}, static_cast<float>(EnemyController::BRAKE_PER_SECOND * delta));
        e.move_and_slide(delta);
        e._set_locomotion(e.velocity.length_squared() > EnemyBehaviour::MOVING_SPEED_SQUARED);
        return;
    }
    c->run(e, delta, dir, dist);
    // For cycles that set a velocity but do not move themselves. A cycle that already calls
    // usual_move must not have this flag, or the boss would slide twice in a tick.
    if (c->moved_after) usual_move(delta);
}

// ---------------------------------------------------------------- shots

void EnemyBoss::spawn_boss_projectile(eng::Vec2 dir, float speed, int damage, const std::string& variant) {
    EnemyController& e = owner_;
    eng::SceneTree* tree = e.get_tree();
    if (!tree || !tree->current_scene()) return;
    const eng::SceneRegistry& scenes = eng::SceneRegistry::global();
    if (!scenes.has(BOSS_PROJECTILE_SCENE)) return;
    std::unique_ptr<eng::Node> made = scenes.instance(BOSS_PROJECTILE_SCENE);
    if (!made) return;
    // The source name and the group are set while the node is still owned here; the move below
    // empties the pointer.
    made->set_meta(HostileShot::SOURCE_META, e._enemy_display_name());
    made->add_to_group(EnemyShots::GROUP);
    const eng::Vec2 d = unit_or_right(dir);
    const eng::Vec2 origin = e.get_global_position() + d * SHOT_AHEAD;
    eng::Node* added = links::add_to_scene(&e, std::move(made));
    if (auto* shot = dynamic_cast<BossProjectile*>(added))
        shot->launch(origin, d, speed, damage, variant, e._floor_damage_multiplier());
}

void EnemyBoss::spawn_radial_projectiles(int count, float speed, int damage, const std::string& variant) {
    for (int i = 0; i < count; ++i) {
        // The product is formed in double before dividing, so no integer division occurs: with 8
        // shots, shot 2 flies at pi / 2.
        const float angle = static_cast<float>(2.0 * std::numbers::pi * i / count);
        spawn_boss_projectile(eng::Vec2::from_angle(angle), speed, damage, variant);
    }
}

void EnemyBoss::spawn_boss_fan(eng::Vec2 dir, int count, float spacing, float speed, int damage,
                               const std::string& variant) {
    for (int i = 0; i < count; ++i) {
        // Centres the fan on dir: 5 shots at 0.16 turn by -0.32, -0.16, 0, 0.16 and 0.32. The
        // float division matters for even counts, where 4 shots need a middle of 1.5.
        const float turn = (static_cast<float>(i) - static_cast<float>(count - 1) / 2.0f) * spacing;
        spawn_boss_projectile(dir.rotated(turn), speed, damage, variant);
    }
}

// ---------------------------------------------------------------- hazards, beam, summons

void EnemyBoss::spawn_root_pattern() {
    eng::Node2D* player = owner_.refresh_player();
    if (!player) return;
    // Taken once, so the hazards stay where the player stood and do not follow.
    const eng::Vec2 centre = player->get_global_position();
    for (eng::Vec2 offset : ROOT_OFFSETS) hazards.push_back({centre + offset, HAZARD_FUSE, HAZARD_RADIUS});
    owner_.queue_redraw();
}

float EnemyBoss::beam_length() const {
    const EnemyController& e = owner_;
    if (action_dir.length_squared() <= 0.0f) return BEAM_LENGTH;
    eng::PhysicsWorld2D* world = eng::PhysicsWorld2D::of(e.get_tree());
    if (!world) return BEAM_LENGTH;
    const eng::Vec2 from = e.get_global_position();
    eng::RayQuery q(from, from + action_dir.normalized() * BEAM_LENGTH, BEAM_MASK);
    // The ray starts at the boss's own position and could otherwise stop at its own body.
    q.exclude.push_back(e.get_instance_id());
    q.collide_with_bodies = true;
    q.collide_with_areas = false;
    const std::optional<eng::RayHit> hit = world->intersect_ray(q);
    return hit ? from.distance_to(hit->position) : BEAM_LENGTH;
}

void EnemyBoss::laser_damage_player() {
    EnemyController& e = owner_;
    eng::Node2D* player = e.refresh_player();
    if (!player) return;
    // Measured afresh rather than read from the cache, so the hit test does not depend on the
    // caller having refreshed it. A beam blocked at its very start hurts nobody.
    const float length = beam_length();
    if (length < BEAM_SHORTEST) return;
    const eng::Vec2 d = unit_or_right(action_dir);
    const eng::Vec2 from = e.get_global_position();
    const eng::Vec2 p = player->get_global_position();
    // Projects the player onto the beam and clamps to its ends, giving the nearest point on it.
    // For a beam of 250 along +x, a player at (255, 8) from the boss is compared with (250, 0),
    // about 9.4 px away, and is hit.
    const float along = std::clamp((p - from).dot(d), 0.0f, length);
    if ((from + d * along).distance_squared_to(p) > BEAM_BAND * BEAM_BAND) return;
    e._damage_player(BEAM_DAMAGE, d, BEAM_FORCE);
}

eng::Node* EnemyBoss::spawn_themed_minion(const std::string& scene_path, eng::Vec2 offset) {
    EnemyController& e = owner_;
    const eng::SceneRegistry& scenes = eng::SceneRegistry::global();
    eng::Node* parent = e.get_parent();
    if (!parent || !scenes.has(scene_path)) return nullptr;
    std::unique_ptr<eng::Node> minion = scenes.instance(scene_path);
    if (!minion) return nullptr;
    minion->add_to_group(BOSS_MINION_GROUP);
    const eng::Vec2 at = e.get_global_position() + offset;
    auto* body = dynamic_cast<eng::Node2D*>(minion.get());
    if (body) {
        const auto* parent2d = dynamic_cast<const eng::Node2D*>(parent);
        // A node's position is relative to its parent, so the world point is converted before the
        // minion is added.
        body->position = parent2d ? parent2d->to_local(at) : at;
    }
    eng::Node* added = parent->add_child(std::move(minion));
    links::register_dynamic_enemy(added);
    return added;
}

// ---------------------------------------------------------------- moves

void EnemyBoss::usual_move(double delta) {
    EnemyController& e = owner_;
    e.steering.apply_walkable_steering();
    e.move_and_slide(delta);
    e._flip_for_velocity();
    e._set_locomotion(e.velocity.length_squared() > EnemyBehaviour::MOVING_SPEED_SQUARED);
}

void EnemyBoss::stand() {
    owner_.velocity = {};
    owner_._set_locomotion(false);
}

// The gap between near and far keeps the boss from jittering between advance and retreat at a
// single distance.
void EnemyBoss::keep_range(eng::Vec2 dir, float dist, float near, float far, float away_factor) {
    EnemyController& e = owner_;
    if (dist > far)
        e.velocity = dir * e.move_speed;
    else if (dist < near)
        e.velocity = dir * (-e.move_speed * away_factor);
    else
        e.velocity = {};
}

// An empty name with time 0 frees the boss to choose again. The direction is left untouched, so a
// charge or laser inherits the telegraph's aim.
void EnemyBoss::start_action(const std::string& name, double time) {
    action = name;
    action_time = time;
}

bool EnemyBoss::count_down(double delta) {
    // Stops at zero: with 0.01 s left and a tick of 0.016 s the action ends now, and the excess is
    // not carried into the next one.
    action_time = std::max(0.0, action_time - delta);
    return action_time <= 0.0;
}

// ---------------------------------------------------------------- drawing

void EnemyBoss::draw() {
    EnemyController& e = owner_;
    if (!e._is_boss_kind()) return;
    if (const BossCycle* c = cycle(); c && c->draw) c->draw(e);
    for (const BossHazard& h : hazards) {
        // Hazards are kept in world coordinates, so they are converted on each draw; otherwise
        // they would move along with the boss.
        const eng::Vec2 at = e.to_local(h.pos);
        eng::Color fill = HAZARD_FILL;
        // The fuse minus the time left is the time elapsed: alpha starts at 0.34, reaches 0.84
        // after 0.5 s and holds there for the last 0.32 s.
        fill.a = static_cast<float>(HAZARD_FILL.a + std::clamp(HAZARD_FUSE - h.time, 0.0, HAZARD_ALPHA_RISE));
        e.draw_circle(at, h.radius, fill);
        e.draw_arc(at, h.radius, 0.0f, static_cast<float>(2.0 * std::numbers::pi), HAZARD_RING_SEGMENTS + 1,
                   HAZARD_RING, 1.0f);
    }
}

}  // namespace game
