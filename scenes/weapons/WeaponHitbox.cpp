/*
 * Turns the overlaps of a swung weapon into hits. Bodies reach _collide by three routes, the
 * entered callback, the overlap list and a distance test over the enemies group, and the set of
 * struck ids keeps these from adding up to several hits. _collide gathers its units from the
 * player, the run record and the level traits, applies the hit, and hands out bleed, stun or
 * shockwave after it has landed on an enemy. The id set lasts until reset_hits, so a body struck
 * in one swing stays exempt until that is called.
 */
#include "scenes/weapons/WeaponHitbox.h"

#include <cmath>

#include "engine/core/SceneTree.h"
#include "engine/physics/CollisionShape2D.h"
#include "scenes/characters/DamageReceiver.h"
#include "scenes/characters/Player/Player.h"
#include "scenes/links/Player.h"
#include "src/services/SavedData.h"

namespace game {

namespace {

constexpr const char* kEnemies = "enemies";
constexpr const char* kEnemyShots = "enemy_projectile";

bool is_sword(const std::string& key) {
    return key == "Sword" || key == "LegendarySword";
}

}  // namespace

// Below level 2 the defaults stand, so a kind gains nothing. A Sword at level 2 gives 1 bleed tick
// and no extra unit, at level 3 it gives 2 ticks and 1 unit; other kinds keep the defaults at
// every level.
WeaponHitbox::LevelTraits WeaponHitbox::traits_for(const std::string& weapon_key, int level) {
    LevelTraits t;
    if (level < 2) return t;
    if (is_sword(weapon_key)) {
        t.bleed_ticks = level >= 3 ? 2 : 1;
        t.extra_units = level >= 3 ? 1 : 0;
    } else if (weapon_key == "WarHammer") {
        t.stun_seconds = level >= 3 ? 0.34 : 0.22;
        t.shockwave = level >= 3;
    }
    return t;
}

WeaponHitbox::WeaponHitbox(std::string name) : Hitbox(std::move(name)) {
    area_entered.connect([this](eng::Area2D* area) { _on_Hitbox_area_entered(area); }, this);
}

bool WeaponHitbox::has_hit(const eng::Node* body) const {
    return body && hit_bodies_.count(body->get_instance_id().value) > 0;
}

bool WeaponHitbox::is_active() const {
    eng::CollisionShape2D* shape = collision_shape();
    return shape && !shape->is_disabled();
}

void WeaponHitbox::_on_body_entered(eng::Node2D* body) {
    if (is_active()) _collide(body);
}

void WeaponHitbox::_physics_process(double) {
    if (!is_active() || !is_inside_tree()) return;
    for (eng::Node2D* body : get_overlapping_bodies()) _collide(body);
    for (eng::Area2D* area : get_overlapping_areas()) _on_Hitbox_area_entered(area);
    const eng::Vec2 origin = get_global_position();
    // Squared once so the loop can compare squared lengths without a root: a radius of 23 gives
    // 529.
    const float reach2 = fallback_enemy_radius * fallback_enemy_radius;
    for (eng::Node* n : get_tree()->get_nodes_in_group(kEnemies)) {
        auto* enemy = dynamic_cast<eng::Node2D*>(n);
        if (enemy && (enemy->get_global_position() - origin).length_squared() <= reach2) _collide(enemy);
    }
}

void WeaponHitbox::_collide(eng::Node2D* body) {
    if (!body || body->is_queued_for_deletion() || !dynamic_cast<DamageReceiver*>(body)) return;
    // The id is stored before the hit is applied, so a body that takes no damage has still used up
    // its one chance in this swing.
    if (!hit_bodies_.insert(body->get_instance_id().value).second) return;

    // Without a player the hit falls back to the bare damage at level 1, which carries no traits.
    Player* player = links::player(this);
    int units = damage + (player ? player->get_melee_damage_bonus() : 0);
    const std::string key = player ? player->get_current_weapon_key() : "";
    SavedData& record = SavedData::get();
    const int level = key.empty() ? 1 : record.get_weapon_level(key);
    if (player && player->has_meta("dash_melee_crit_ready") && player->get_meta("dash_melee_crit_ready").to_bool()) {
        ++units;
        // The crit is spent on the first body of the swing to get here, whether or not the hit
        // then lands.
        player->set_meta("dash_melee_crit_ready", false);
    }
    const LevelTraits traits = traits_for(key, level);
    units += traits.extra_units;

    const int applied = apply_melee_hit(body, units, knockback_direction, knockback_force);
    if (applied <= 0 || !body->is_in_group(kEnemies)) return;
    record.register_damage_dealt(applied);
    if (auto* effects = dynamic_cast<WeaponEffectReceiver*>(body)) {
        if (traits.bleed_ticks > 0) effects->apply_weapon_bleed(traits.bleed_ticks);
        if (traits.stun_seconds > 0.0) effects->apply_weapon_stun(traits.stun_seconds);
    }
    if (traits.shockwave) shockwave_from(body);
}

void WeaponHitbox::shockwave_from(eng::Node2D* centre_enemy) {
    if (!get_tree()) return;
    const eng::Vec2 centre = centre_enemy->get_global_position();
    int count = 0;
    for (eng::Node* n : get_tree()->get_nodes_in_group(kEnemies)) {
        if (count >= SHOCKWAVE_TARGETS) break;
        auto* other = dynamic_cast<eng::Node2D*>(n);
        // The struck enemy is left out because it has already taken the direct hit. Shockwave
        // targets are not entered in hit_bodies_, so the same swing can still strike them
        // directly.
        if (!other || other == centre_enemy || other->is_queued_for_deletion()) continue;
        if (!dynamic_cast<DamageReceiver*>(other)) continue;
        const eng::Vec2 offset = other->get_global_position() - centre;
        if (offset.length() > SHOCKWAVE_RADIUS) continue;
        const int applied = apply_melee_hit(other, SHOCKWAVE_UNITS, offset.normalized(), SHOCKWAVE_KNOCKBACK);
        if (applied > 0) SavedData::get().register_damage_dealt(applied);
        // Counts targets in range even when they took no damage; the first three in group order
        // are used, not the nearest three.
        ++count;
    }
}

void WeaponHitbox::_on_Hitbox_area_entered(eng::Area2D* area) {
    // The same shot can arrive from the signal and from the per-tick scan; the deletion check
    // makes the second arrival do nothing.
    if (!area || !area->is_in_group(kEnemyShots) || area->is_queued_for_deletion()) return;
    area->set_monitoring_deferred(false);
    area->queue_free();
}

}  // namespace game
