#pragma once
// What every weapon the player carries answers. Weapons are 2D nodes under the player's
// "Weapons" container that also derive from this interface; the player finds it with
// dynamic_cast and skips a node that does not answer it.
#include <string>

#include "engine/math/Vec2.h"
#include "engine/render/Texture.h"

namespace game {

class HeldWeapon {
public:
    virtual ~HeldWeapon() = default;

    // True while the weapon lies on the floor as a pick-up.
    bool on_floor = false;

    // Each physics tick while the player may act: attack and ability input.
    virtual void get_input() = 0;
    // Every frame: turn toward the aim (a unit vector).
    virtual void move(eng::Vec2 aim) = 0;
    // Held: no floor pick-up and `on_floor` false; not held: a floor pick-up again.
    virtual void set_held_state(bool held) = 0;
    // Stops every attack, charge and their effects at once.
    virtual void cancel_attack() = 0;
    // True while an attack or charge runs (switch, drop and equip wait for it).
    virtual bool is_busy() const = 0;
    // After a drop: fly from where the weapon stands to `target` (world position), then become
    // a floor pick-up after its own grace time.
    virtual void drop_at_global(eng::Vec2 target) = 0;

    virtual eng::TextureRef get_texture() const = 0;
    virtual std::string get_display_name() const = 0;
    // "" for a weapon without an active ability.
    virtual std::string get_ability_name() const = 0;
    virtual eng::TextureRef get_ability_icon_texture() const = 0;
};

}  // namespace game
