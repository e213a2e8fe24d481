#pragma once
// Player: the hero, a Character named "Player" in the group "player", driven by PlayerFSM.
// Movement with acceleration and a speed cap, the dash with its cooldown on the wall clock,
// aim (pointer, or the touch stick with aim assist) and facing, timed boosts counted in frame
// time, the damage bonus sums the player's weapons add to their hits, the HP operations that
// rooms, events, shops and potions call, the intake of enemy hits, and the relic-driven
// progression. HP is restored from the run record at start and written back on every change.
//
// The carried weapons are the part PlayerWeapons; the player keeps the operations others call
// and forwards them there.
//
// Sections: constants and fields; per-tick operations; HP operations; boosts and bonus sums;
// carried weapons; weapon progression; dash and aim queries; state for the HUD and tests.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Signal.h"
#include "engine/render/Texture.h"
#include "scenes/characters/Character.h"
#include "scenes/characters/Player/PlayerAnswers.h"
#include "scenes/characters/Player/WeaponInventoryEntry.h"

namespace eng {
class Node2D;
}

namespace game {

class HeldWeapon;
class PlayerWeapons;

class Player : public Character, public DashCooldownSource, public HealTarget, public NamedDamageReceiver {
public:
    static constexpr const char* SCENE_PATH = "scenes/characters/Player/Player";
    static constexpr const char* DUST_SCENE = "scenes/characters/Player/Dust";
    static constexpr const char* GROUP = "player";
    static constexpr uint32_t BODY_COLLISION_LAYER = 2;
    // The body meets the world and layer 4 (props and enemies; enemies, on mask 1, pass through
    // it). It is never trapped: it walks out of any layer-4 body it finds itself inside.
    static constexpr uint32_t BODY_COLLISION_MASK = 1 | 4;
    static constexpr uint32_t PASS_OUT_LAYERS = 4;
    static constexpr double WEAPON_INPUT_DEBOUNCE = 0.08;
    // Aim assist: reach, cone half-angle, score weight and the blend toward the target.
    static constexpr float AIM_ASSIST_REACH = 175.0f;
    static constexpr double AIM_ASSIST_CONE_DEGREES = 38.0;
    static constexpr float AIM_ASSIST_SCORE_WEIGHT = 1.35f;
    static constexpr float AIM_ASSIST_BLEND = 0.62f;
    static constexpr const char* HEALING_BLOCKED_TOAST = "Healing blocked in this room";

    Player();
    ~Player() override;

    // --- scene-settable fields ---
    double dash_speed = 320.0;
    double dash_duration = 0.12;
    double dash_cooldown = 1.35;
    double acceleration_force = 900.0;

    // Timed damage boost (power potion), in damage units.
    int damage_bonus = 0;

    eng::Signal<int, int> weapon_switched;          // prev_index, new_index
    eng::Signal<eng::TextureRef> weapon_picked_up;  // weapon_texture
    eng::Signal<int> weapon_dropped;                // index

    // --- per physics tick in idle and move (called by PlayerFSM) ---
    void get_input();
    // While a dash runs: velocity = dash direction x dash_speed; otherwise accelerate toward
    // mov_direction by acceleration_force and cap the speed at max_speed.
    void move() override;
    // Calls cancel_attack on the equipped weapon.
    void cancel_attack();

    // --- HP operations (amounts in HP) ---
    // An enemy hit: units x 10 x max(0.1, damage_multiplier) x the chaos factor, rounded, at
    // least 1. A hit that would bring HP to 0 records source_name as the cause of death.
    int take_enemy_damage(int base_damage_units, eng::Vec2 dir = {}, int force = 0,
                          double damage_multiplier = 1.0, const std::string& source_name = "Enemy attack");
    // A hazard's hit (spikes): take_damage's units x 10 HP, naming the hazard as the cause of a
    // lethal hit.
    void take_named_damage(int units, eng::Vec2 dir, int force, const std::string& source_name) override;
    // Nothing for amount <= 0; refused with a toast while the meta `no_healing` is true.
    void heal(int amount) override;
    // Returns the HP spent; never starts the defeat path.
    int spend_hp(int amount, bool leave_one = true);
    void refresh_progression_effects(bool heal_new_hp = true);

    // --- boosts and bonus sums ---
    void apply_speed_boost(double duration = 10.0, double multiplier = 1.25);
    void apply_damage_boost(double duration = 10.0, int bonus = 1);
    void apply_floor_damage_bonus(int units = 1);
    int get_damage_bonus() const;
    int get_melee_damage_bonus() const;
    int get_ranged_damage_bonus() const;
    int get_current_weapon_upgrade_bonus() const;
    double get_current_weapon_cooldown_multiplier() const;

    // --- carried weapons (PlayerWeapons) ---
    // A floor weapon the player reached: a new kind joins the container, a carried one is a copy.
    void pick_up_weapon(eng::Node* weapon);
    std::vector<WeaponInventoryEntry> get_inventory_weapon_entries() const;
    int merge_weapon_from_inventory(const std::string& weapon_key);
    void equip_weapon_index_from_ui(int index);
    void equip_weapon_index_from_pause(int index);
    // "" with nothing equipped; "<name> - Level <n>" above level 1.
    std::string get_current_weapon_name() const;
    std::string get_current_ability_name() const;
    eng::TextureRef get_current_ability_icon_texture() const;
    // While > 0, weapon switch, drop and HUD equip are refused; counts down every frame.
    double weapon_input_lock() const;
    PlayerWeapons& inventory() const { return *inventory_; }

    // --- weapon progression of the equipped weapon ---
    std::string get_current_weapon_key() const;
    int upgrade_current_weapon();
    bool can_upgrade_current_weapon() const;
    std::string reroll_current_weapon_trait();

    // --- dash and aim ---
    double get_dash_cooldown_ratio() const override;
    bool is_dash_ready() const;
    void spawn_dust();
    // The aim as a unit vector: the touch aim stick (with aim assist where enabled), else the
    // pointer; the last non-zero aim when neither gives one ((1, 0) at start).
    eng::Vec2 get_aim_direction();
    // Bends a unit aim direction toward the best-scoring enemy position within reach and cone.
    static eng::Vec2 aim_assist(eng::Vec2 raw, eng::Vec2 from, const std::vector<eng::Vec2>& enemy_positions);

    // --- state ---
    bool is_dashing() const { return dash_time_left_ > 0.0; }
    double dash_time_left() const { return dash_time_left_; }
    eng::Vec2 dash_direction() const { return dash_direction_; }
    // Seconds until the next dash on the millisecond clock (0 before the first dash).
    double dash_cooldown_remaining() const;
    eng::Vec2 last_aim_direction() const { return last_aim_; }
    int base_max_speed() const { return base_max_speed_; }
    int effective_base_speed() const;
    double speed_boost_time_left() const { return speed_boost_left_; }
    double damage_boost_time_left() const { return damage_boost_left_; }
    int floor_damage_bonus() const { return floor_damage_bonus_; }

    // The container child "Weapons"; its child order is the inventory order.
    eng::Node2D* weapons() const;
    eng::Node2D* dust_position() const;
    HeldWeapon* current_weapon() const;
    // Container index of the equipped weapon; -1 when none is equipped.
    int get_equipped_weapon_index() const;
    // The weapon kind of a weapon node (scenes/weapons/WeaponKey.h).
    static std::string weapon_key_for_node(const eng::Node* weapon);

    void _ready() override;
    // Frame-time counters, boosts, aim, facing and the weapon's aim (stops while paused).
    void _process(double delta) override;

private:
    void apply_progression(bool heal_new_hp, bool write_record);
    void restore_hp_from_record();
    void end_run_restored_at_zero_hp();
    // A hit of hp_amount that would bring HP to 0 names source_name as the cause of death ("Enemy
    // attack" when empty); a body that is already dead keeps the cause of the hit that killed it.
    void record_cause_if_lethal(int hp_amount, const std::string& source_name);
    void store_hp();
    eng::Vec2 move_input();
    bool try_dash(eng::Vec2 input);

    double dash_time_left_ = 0.0;
    int64_t dash_ready_msec_ = 0;  // 0 = never dashed
    eng::Vec2 dash_direction_;
    eng::Vec2 last_aim_{1.0f, 0.0f};
    int base_max_speed_ = 100;
    double speed_boost_left_ = 0.0;
    double damage_boost_left_ = 0.0;
    int floor_damage_bonus_ = 0;
    std::unique_ptr<PlayerWeapons> inventory_;
};

}  // namespace game
