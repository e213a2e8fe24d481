#pragma once
// PlayerWeapons: the weapons the player carries, a part of `Player` (which keeps the operations
// others call and forwards them here). The container child "Weapons" holds them in inventory
// order: child 0 is the starter the player's scene brings, never stored and never dropped;
// children 1 onward mirror the run record's stored weapons, child i for stored entry i - 1.
//
// It restores the container at every floor start, switches (wheel), equips (HUD strip, pause
// menu), picks up floor weapons (a second one of a kind becomes a copy), drops the equipped one
// in front of the player, builds the pause menu's inventory entries, merges copies, and tells
// the HUD through the player's signals `weapon_switched`, `weapon_picked_up`, `weapon_dropped`.
//
// Sections: restore; inputs, switching and equipping; pick-up; drop; entries and queries.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Vec2.h"
#include "engine/render/Texture.h"
#include "scenes/characters/Player/WeaponInventoryEntry.h"

namespace eng {
class Node;
class Node2D;
}  // namespace eng

namespace game {

class HeldWeapon;
class Player;

class PlayerWeapons {
public:
    enum class Switch { Up, Down };  // Up: the previous weapon; Down: the next

    static constexpr double INPUT_DEBOUNCE = 0.08;
    static constexpr uint32_t WORLD_COLLISION_MASK = 1;
    static constexpr float THROW_START = 14.0f;     // px ahead of the player
    static constexpr float THROW_DISTANCE = 70.0f;  // px from the throw start
    static constexpr float WALL_GAP = 8.0f;         // px short of a wall the ray meets
    static constexpr float ROOM_MARGIN = 8.0f;      // px inside the room's rectangle
    static constexpr const char* MERGE_HINT_ID = "weapon_merge";
    static constexpr const char* MERGE_HINT_TEXT = "Duplicate weapons can be merged in Inventory.";
    static constexpr const char* EMPTY_CONTAINER_ERROR = "[Player] No weapon exists in the Weapons container.";

    explicit PlayerWeapons(Player& owner);
    PlayerWeapons(const PlayerWeapons&) = delete;
    PlayerWeapons& operator=(const PlayerWeapons&) = delete;

    // --- restore (once the player is ready, after its HP) ---
    void restore();

    // --- inputs, switching and equipping ---
    // Every frame: the input lock counts down.
    void count_down(double delta);
    // Inside the player's per-tick input: previous, next, throw.
    void read_input();
    void switch_weapon(Switch direction);
    // Shared by switch, drop, HUD and pause: hides the old weapon, shows the new one, saves and
    // announces (previous, index).
    void equip(int index, int previous = -1);
    void equip_from_ui(int index);
    void equip_from_pause(int index);

    // --- pick-up and drop ---
    void pick_up(eng::Node* weapon);
    void drop();
    // Where a weapon thrown from `start` along `direction` lands: `distance` on, 8 px short of a
    // wall in between, clamped into the player's room (less 8 px).
    eng::Vec2 drop_spot(eng::Vec2 start, eng::Vec2 direction, float distance = THROW_DISTANCE) const;

    // --- entries and queries ---
    std::vector<WeaponInventoryEntry> entries() const;
    int merge(const std::string& weapon_key);
    std::string current_name() const;
    std::string current_ability_name() const;
    eng::TextureRef current_ability_icon() const;

    eng::Node2D* container() const;
    eng::Node* current_node() const { return current_.get(); }
    HeldWeapon* current() const;
    // Container index of the equipped weapon; -1 when none is equipped or it left the container.
    int equipped_index() const;
    double input_lock() const { return lock_; }
    bool busy() const { return busy_; }

private:
    int count() const;
    eng::Node* child(int index) const;
    bool carries_kind(const std::string& key, const eng::Node* except) const;
    void announce_picked_up(eng::Node* weapon);
    void hide_current();

    Player& player_;
    eng::Ref<eng::Node> current_;
    double lock_ = 0.0;
    bool busy_ = false;
};

}  // namespace game
