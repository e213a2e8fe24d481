/*
 * Moves a fighter and turns hits into lost HP, feedback and a change of state. take_damage
 * converts units to HP and passes them to take_hp_damage, which rejects or scales the hit, lowers
 * HP through set_hp and then picks "hurt" or "dead". Movement and knockback share velocity: move
 * and hits add to it, and _physics_process slides along it and damps it.
 */
#include "scenes/characters/Character.h"

#include <algorithm>

#include "engine/core/SceneRegistry.h"
#include "engine/core/SceneTree.h"
#include "engine/math/MathUtil.h"
#include "engine/os/OS.h"
#include "engine/render/AnimatedSprite2D.h"
#include "scenes/characters/DamageNumber.h"
#include "scenes/characters/FSM.h"
#include "scenes/characters/HitEffect.h"
#include "scenes/links/InRunScene.h"
#include "scenes/links/Sounds.h"
#include "scenes/links/TouchControls.h"
#include "src/services/SavedData.h"

namespace game {

Character* character_of(eng::Node* n) {
    for (; n; n = n->get_parent())
        if (auto* c = dynamic_cast<Character*>(n)) return c;
    return nullptr;
}

Character::Character(std::string name) : eng::CharacterBody2D(std::move(name)) {}

void Character::set_hp(int new_hp) {
    // The inner max keeps the upper bound from falling below 0, since std::clamp is undefined for
    // crossed bounds. A negative max_hp therefore gives 0 HP.
    hp_ = std::clamp(new_hp, 0, std::max(0, max_hp));
    hp_changed.emit(hp_);
}

void Character::move() {
    mov_direction = mov_direction.normalized();
    velocity += mov_direction * static_cast<float>(acceleration);
    // Caps the whole velocity, knockback included, so a push beyond max_speed lasts only until the
    // next call.
    velocity = velocity.limit_length(static_cast<float>(max_speed));
}

void Character::take_damage(int dam, eng::Vec2 dir, int force) {
    take_hp_damage(units_to_hp(dam), dir, force);
}

double Character::hit_shake_strength(bool player, int applied) {
    if (player) return 2.3;
    return applied >= DamageNumber::HEAVY_HIT_HP ? 1.4 : 0.65;
}

FiniteStateMachine* Character::state_machine() const {
    if (!state_machine_) state_machine_ = get_node_as<FiniteStateMachine>(FiniteStateMachine::NODE_NAME);
    return state_machine_.get();
}

eng::AnimatedSprite2D* Character::animated_sprite() const {
    if (!animated_sprite_)
        for (const auto& c : children())
            if (auto* s = dynamic_cast<eng::AnimatedSprite2D*>(c.get())) {
                animated_sprite_ = s;
                break;
            }
    return animated_sprite_.get();
}

void Character::_physics_process(double delta) {
    move_and_slide(delta);
    velocity *= 1.0f - FRICTION;
}

int Character::take_hp_damage(int amount_hp, eng::Vec2 dir, int force) {
    FiniteStateMachine* fsm = state_machine();
    if (!fsm || fsm->is_in("dead")) return 0;
    const bool player = is_player();
    SavedData& record = SavedData::get();

    int applied = std::max(1, amount_hp);
    if (player) {
        // Half points round away from zero: a hit of 25 at a multiplier of 0.5 gives 12.5, so 13.
        // The limit is tested while still a double, because casting an out-of-range double to int
        // is undefined.
        double scaled = eng::round_half_away(applied * record.get_relic_multiplier("damage_taken_mult"));
        applied = scaled >= 2147483647.0 ? 2147483647 : std::max(1, static_cast<int>(scaled));
    }

    // The window is measured on the wall clock: it runs on through pause and hit stop.
    const int64_t now = static_cast<int64_t>(eng::OS::get().ticks_msec());
    // A rejected hit returns before the time is stamped, so a stream of hits can't prolong the
    // window. At 0.14 seconds, a hit 139 ms after the last accepted one is dropped and one at 140
    // ms counts.
    if (static_cast<double>(now - last_hit_msec_) / 1000.0 < damage_immunity_seconds) return 0;
    last_hit_msec_ = now;

    if (eng::AnimatedSprite2D* sprite = animated_sprite()) sprite->show();

    const int before = hp_;
    if (eng::SceneRegistry::global().has(HitEffect::SCENE_PATH))
        if (auto effect = eng::SceneRegistry::global().instance(HitEffect::SCENE_PATH))
            add_child(std::move(effect));
    DamageNumber::spawn(this, get_global_position(), applied, player);
    set_hp(hp_ - applied);
    // Measured from HP, not taken from the hit: 30 damage at 10 HP shows 30 but returns 10.
    const int actual = std::max(0, before - hp_);

    if (actual > 0) {
        links::play_sfx(this, player ? "player_hit" : "enemy_hit");
        if (!player && hp_ == 0) links::play_sfx(this, "enemy_death");
    }
    links::impact_feedback(this, hit_shake_strength(player, applied));

    if (player) {
        links::touch_vibrate_damage(this);
        // Copied after set_hp and before the save, so the slot stores the HP left by this hit.
        record.hp = hp_;
        record.save_current_slot();
        if (hp_ == 0) links::defer_player_defeated(this);
    }

    if (hp_ > 0) {
        fsm->set_state_by_name("hurt");
        velocity += dir * static_cast<float>(force);
    } else {
        on_death();
        fsm->set_state_by_name("dead");
        velocity += dir * static_cast<float>(force) * 2.0f;
    }
    return actual;
}

}  // namespace game
