#pragma once
// Character: the base of the player and of every enemy. A kinematic body with slide movement
// and friction that owns hit points and the damage intake: the immunity window on the
// millisecond wall clock, the hit effect, the floating number, sounds, screen shake, and the
// switch to "hurt" or "dead" with knockback. A character named "Player" also stores its HP in
// the run record and, at 0 HP, starts the run-over flow.
//
// Every character has a FiniteStateMachine child named "FiniteStateMachine" that registers the
// states "hurt" and "dead", and an animated sprite child.
#include <cstdint>
#include <string>

#include "engine/core/Signal.h"
#include "engine/physics/CharacterBody2D.h"
#include "scenes/characters/Damage.h"
#include "scenes/characters/DamageReceiver.h"

namespace eng {
class AnimatedSprite2D;
}

namespace game {

class FiniteStateMachine;

class Character : public eng::CharacterBody2D, public DamageReceiver {
public:
    static constexpr float FRICTION = 0.15f;
    static constexpr const char* PLAYER_NODE_NAME = "Player";
    // The start value of the last accepted hit time: the first hit is never inside the window.
    static constexpr int64_t NEVER_HIT_MSEC = -100000;

    explicit Character(std::string name = "Character");

    // --- scene-settable fields ---
    int max_hp = 2;
    int acceleration = 40;
    int max_speed = 100;
    bool flying = false;
    double damage_immunity_seconds = 0.14;

    // Wanted direction of movement.
    eng::Vec2 mov_direction;

    // Emitted by every write of hp, after clamping (an unchanged value included).
    eng::Signal<int> hp_changed;

    int get_hp() const { return hp_; }
    // hp = new_hp clamped to 0..max_hp, then hp_changed.
    virtual void set_hp(int new_hp);

    // Base movement: normalise mov_direction, add it x acceleration, cap the speed at max_speed.
    virtual void move();
    // A plain hit in damage units (spikes, bleed ticks, every hitter's fallback).
    void take_damage(int dam, eng::Vec2 dir = {}, int force = 0) override;
    // The one place where hits lower HP. Returns the HP actually lost; 0 when nothing happened
    // (no state machine, dead, or inside the immunity window).
    virtual int take_hp_damage(int amount_hp, eng::Vec2 dir = {}, int force = 0);

    // The node name tells the player apart from every other character.
    bool is_player() const { return get_name() == PLAYER_NODE_NAME; }
    FiniteStateMachine* state_machine() const;
    eng::AnimatedSprite2D* animated_sprite() const;
    int64_t last_hit_msec() const { return last_hit_msec_; }

    // Shake strength for a hit of `applied` HP: the player 2.3; others 1.4 from 20 HP, else 0.65.
    static double hit_shake_strength(bool player, int applied);

    // Slide along the velocity, then pull it toward zero (x 0.85). Runs before the state
    // machine child's tick, so a velocity the machine sets is slid on in the next tick.
    void _physics_process(double delta) override;

protected:
    // Called once when a hit brings HP to 0, after its feedback and before "dead" is entered.
    virtual void on_death() {}

private:
    int hp_ = 2;
    int64_t last_hit_msec_ = NEVER_HIT_MSEC;
    // Looked up on first use (and again once freed), so subclasses have no set-up to call.
    mutable eng::Ref<FiniteStateMachine> state_machine_;
    mutable eng::Ref<eng::AnimatedSprite2D> animated_sprite_;
};

// The character at or above a node, if any (a hit on a character's part lands on the character).
Character* character_of(eng::Node* n);

}  // namespace game
