#pragma once
// What a hit can call on its target. Every target answers `DamageReceiver::take_damage`; the
// typed intakes and the weapon follow-up effects are separate small interfaces that only some
// targets answer (enemies all of them, breakable props the melee intake). A typed intake returns
// the HP it actually applied (0: immune, dead, blocked or inside the immunity window).
//
// The apply_*_hit helpers hold the hitter's side of the rule: call the typed intake of the
// hit's kind where the target offers it and count what it returns; otherwise call take_damage
// and count units x 10 HP.
#include <string>

#include "engine/core/Node.h"
#include "engine/math/Vec2.h"
#include "scenes/characters/Damage.h"

namespace game {

class DamageReceiver {
public:
    virtual ~DamageReceiver() = default;
    // A plain hit of `units` damage units with knockback `dir` x `force`.
    virtual void take_damage(int units, eng::Vec2 dir = {}, int force = 0) = 0;
};

// A target that keeps the name of what hurt it (the player: the run-over panel names the cause of
// death). Hazards hit through it where the target offers it, and through take_damage otherwise.
class NamedDamageReceiver {
public:
    virtual ~NamedDamageReceiver() = default;
    // The same hit as take_damage; a hit that would bring HP to 0 records `source_name` as its cause.
    virtual void take_named_damage(int units, eng::Vec2 dir, int force, const std::string& source_name) = 0;
};

class MeleeDamageReceiver {
public:
    virtual ~MeleeDamageReceiver() = default;
    virtual int take_melee_damage(int units, eng::Vec2 dir = {}, int force = 0) = 0;
};

class RangedDamageReceiver {
public:
    virtual ~RangedDamageReceiver() = default;
    virtual int take_ranged_damage(int units, eng::Vec2 dir = {}, int force = 0) = 0;
};

class MagicDamageReceiver {
public:
    virtual ~MagicDamageReceiver() = default;
    virtual int take_magic_damage(int units, eng::Vec2 dir = {}, int force = 0,
                                  const std::string& element = "arcane") = 0;
};

// Status effects that the player's weapon traits add after a hit that landed.
class WeaponEffectReceiver {
public:
    virtual ~WeaponEffectReceiver() = default;
    virtual void apply_weapon_bleed(int ticks = 1) = 0;
    virtual void apply_weapon_stun(double duration) = 0;
    virtual void apply_weapon_slow(double multiplier, double duration) = 0;
};

namespace detail {
inline int plain_hit(eng::Node* target, int units, eng::Vec2 dir, int force) {
    auto* r = dynamic_cast<DamageReceiver*>(target);
    if (!r) return 0;
    r->take_damage(units, dir, force);
    return units <= 0 ? 0 : units_to_hp(units);
}
}  // namespace detail

// Each returns the HP to count as dealt; 0 for a target that answers nothing.
inline int apply_melee_hit(eng::Node* target, int units, eng::Vec2 dir = {}, int force = 0) {
    if (auto* m = dynamic_cast<MeleeDamageReceiver*>(target)) return m->take_melee_damage(units, dir, force);
    return detail::plain_hit(target, units, dir, force);
}
inline int apply_ranged_hit(eng::Node* target, int units, eng::Vec2 dir = {}, int force = 0) {
    if (auto* r = dynamic_cast<RangedDamageReceiver*>(target))
        return r->take_ranged_damage(units, dir, force);
    return detail::plain_hit(target, units, dir, force);
}
inline int apply_magic_hit(eng::Node* target, int units, eng::Vec2 dir = {}, int force = 0,
                           const std::string& element = "arcane") {
    if (auto* m = dynamic_cast<MagicDamageReceiver*>(target))
        return m->take_magic_damage(units, dir, force, element);
    return detail::plain_hit(target, units, dir, force);
}

}  // namespace game
