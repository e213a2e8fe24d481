#pragma once
// StaffBase: what the four elemental staffs share, as the player carries them or as they lie on
// a room's floor. Held: a tap of the attack fires the staff's tap shot; holding it charges (the
// picture glows from 0.162 s on) and the release fires the charged shot with power = held time /
// 0.9 s, at most 1; the ability (key or icon) runs on its own countdown, shown on the staff's
// icon. On the floor: the staff hovers and is taken when the player comes within
// `pickup_radius` or touches its detector; thrown, it lands at most 140 px away and cannot be
// taken for 0.55 s.
//
// The scene holds: "Holder" (turned toward the aim) with the picture "Sprite"; the layer "UI"
// (WeaponUI) with "AbilityIcon"; the area "PlayerDetector". A staff without one of them works
// without what that part serves. The node's name is its kind.
//
// Sections: kinds; settings and state; held-weapon operations; frame and input; shots; floor.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "engine/core/Object.h"
#include "engine/core/Tween.h"
#include "engine/render/Node2D.h"
#include "scenes/characters/HeldWeapon.h"

namespace eng {
class Area2D;
class Sprite2D;
class TextureProgressBar;
}  // namespace eng

namespace game {

class Player;
class WeaponUI;

class StaffBase : public eng::Node2D, public HeldWeapon {
public:
    // --- kinds, by weapon key ---
    struct Kind {
        std::string_view key;
        std::string_view display_name;
        std::string_view ability_name;
        std::string_view shot_scene;
        float projectile_speed;  // px/s
        int damage;              // units
        double cooldown;         // s between two shots
        double ability_cooldown; // s, before relics and traits
        std::string_view icon;   // file in ICON_FOLDER
    };
    static constexpr const char* ICON_FOLDER = "assets/sprites/ui/icons/abilities/";
    static constexpr std::array<Kind, 4> KINDS = {{
        {"StaffEarth", "Earth Staff", "Stone Barrage", "scenes/weapons/projectiles/EarthShard", 220.0f, 1, 0.38, 7.5,
         "magicB.png"},
        {"StaffFire", "Fire Staff", "Flame Burst", "scenes/weapons/projectiles/Fireball", 270.0f, 1, 0.32, 6.5,
         "fireB.png"},
        {"StaffLightning", "Lightning Staff", "Lightning Nova", "scenes/weapons/projectiles/LightningBolt", 330.0f, 1,
         0.36, 7.0, "lightningB.png"},
        {"StaffWater", "Water Staff", "Water Wave", "scenes/weapons/projectiles/WaterBubble", 245.0f, 1, 0.34, 6.5,
         "iceB.png"},
    }};
    static constexpr std::string_view OTHER_DISPLAY_NAME = "Staff";
    static constexpr std::string_view OTHER_ABILITY_NAME = "Arcane Burst";
    static const Kind* kind_for(std::string_view key);

    static constexpr double CHARGE_MIN = 0.18;  // share of a full charge from which a release is charged
    static constexpr double CHARGE_MAX = 0.9;   // s of holding for a full charge
    static constexpr double HOVER_RATE = 3.2;   // rad/s
    static constexpr float HOVER_HEIGHT = 1.8f; // px
    static constexpr double PICKUP_GRACE = 0.25;  // s after a pick-up
    static constexpr double THROW_GRACE = 0.55;   // s after a throw
    static constexpr double THROW_SECONDS = 0.28;
    static constexpr float THROW_REACH = 140.0f;  // px at most from where the staff is
    static constexpr float MAX_SPAWN_OFFSET = 5.0f;  // px a shot starts ahead of the staff
    static constexpr double ICON_STEP = 0.5;
    static constexpr float ICON_VEIL_ALPHA = 0.72f;
    static constexpr uint32_t PLAYER_LAYER = 2;
    static constexpr int FLOOR_DRAW_ORDER = 3;
    // The level scale of every shot: level 2, level 3, any other.
    static constexpr float LEVEL2_SCALE = 0.58f;
    static constexpr float LEVEL3_SCALE = 0.70f;
    static constexpr float LEVEL1_SCALE = 0.46f;

    // `kind` (null for a plain staff) gives the shot and the numbers the staff sets.
    explicit StaffBase(std::string name = "Staff", const Kind* kind = nullptr);

    // --- settings (each staff sets the first three as it enters the tree) ---
    double cooldown = 0.25;
    double ability_cooldown = 6.0;
    std::string ability_icon_texture;
    float pickup_radius = 22.0f;
    std::string projectile_scene;
    float projectile_speed = 0.0f;  // px/s
    int damage = 1;                 // units

    // --- held-weapon operations ---
    void get_input() override;
    void move(eng::Vec2 dir) override;
    void set_held_state(bool held) override;
    void cancel_attack() override;
    bool is_busy() const override;
    void drop_at_global(eng::Vec2 target) override;
    void interpolate_pos(eng::Vec2 from, eng::Vec2 to);
    eng::TextureRef get_texture() const override;
    std::string get_display_name() const override;
    std::string get_ability_name() const override;
    eng::TextureRef get_ability_icon_texture() const override;

    // The staff's key: the base name of its scene, else of its meta `source_scene_path`, else its
    // node name as it stands.
    std::string weapon_key() const;
    // The ability, from the key or the icon; nothing on the floor or while it counts down.
    void try_use_ability();
    // The countdown a use starts: base x relic "skill_cd_mult" x the player's trait factor, at
    // least 0.01 s.
    double ability_total_now() const;
    // The scale every shot of this staff is drawn at, by its level.
    float level_scale() const;

    // --- state ---
    double shot_cooldown_left() const { return shot_cooldown_left_; }
    double ability_left() const { return ability_left_; }
    double ability_total() const { return ability_total_; }
    bool charging() const { return charging_; }
    double charge() const { return charge_; }
    bool charge_effect_on() const { return charge_effect_on_; }
    double drop_grace() const { return drop_grace_; }

    // --- parts of the scene ---
    eng::Node2D* holder() const;
    eng::Sprite2D* sprite() const;
    eng::TextureProgressBar* ability_icon() const;
    WeaponUI* ability_ui() const;
    eng::Area2D* player_detector() const;

    // --- aim and muzzle ---
    // The aim: +x turned by the holder's global rotation.
    eng::Vec2 aim_dir() const;
    // Where shots leave from: the sprite, else the holder, else the player, else (0, 0).
    eng::Vec2 shot_origin() const;
    eng::Vec2 muzzle_position(eng::Vec2 dir, float forward_offset = 6.0f) const;

    void _enter_tree() override;
    void _ready() override;
    void _process(double delta) override;
    void _physics_process(double delta) override;

    // --- what each staff defines ---
    virtual void attack_tap() {}
    virtual void attack_charged(double power) {}
    virtual void use_ability() {}

    // A real number multiplies the shot's scale; a node replaces its shooter.
    using SpawnExtra = std::variant<std::monostate, float, eng::Node*>;
    // One shot of `scene` from the staff, `offset_px` ahead (at most 5), along `dir`, with the
    // player's ranged bonus added to `dmg`; the shot made, or null.
    eng::Node* spawn_projectile(std::string_view scene, float offset_px, eng::Vec2 dir, float spd, int dmg,
                                SpawnExtra extra = {});
    void spawn_vfx(const std::string& key, eng::Vec2 at, float rotation = 0.0f, float scale = 1.0f);

protected:
    // Runs `shot(i)` for i = 0 .. count - 1, waiting `step` seconds of game time after each but
    // the last; a wait that ends with the staff out of the scene stops the burst.
    void burst(int count, double step, std::function<void(int)> shot);

private:
    void fire_from_charge();
    void refresh_icon();
    void style_icon();
    void set_charge_effect(bool on);
    void offer_to(eng::Node* body);
    // The player, looked up again when the cached one is gone.
    Player* find_player() const;
    bool in_weapons_container() const;

    const Kind* kind_ = nullptr;
    double shot_cooldown_left_ = 0.0;
    double ability_left_ = 0.0;
    double ability_total_ = 0.0;
    bool charging_ = false;
    double charge_ = 0.0;
    bool charge_effect_on_ = false;
    double drop_grace_ = 0.0;
    double hover_phase_ = 0.0;
    bool linked_ = false;
    mutable eng::Ref<eng::Node> player_;
    eng::Ref<eng::Tween> throw_tween_;
};

}  // namespace game
