#pragma once
// Weapon: one melee weapon (Sword, LegendarySword, BattleAxe, WarHammer) as the player carries
// it or as it lies on a room's floor, and the base of the Crossbow. Held, it turns input into
// its scene's animations (a quick attack, a charge, a strong attack, the active ability), places
// slash effects, runs the ability's cooldown and icon, and for the War Hammer performs the quake.
// On the floor it hovers, shows the ring of its trait's rarity and offers itself to the player.
// Damage of a swing is its damage area's (WeaponHitbox); the timing lives in the animations.
//
// The scene holds: "AnimationPlayer" with "attack", "charge", "strong_attack", "RESET" and, for
// an ability other than the quake, "active_ability"; the visual root "Visual" with the picture
// "Sprite", which holds "Hitbox" (a WeaponHitbox) and "ChargeParticles"; the area
// "PlayerDetector"; the one-shot "CoolDownTimer" whose wait is the ability's base cooldown; the
// layer "UI" (WeaponUI); optionally the marker "SlashSprite". The node's name is its kind.
//
// Sections: kinds; settings and state; held-weapon operations; floor; input and slashes;
// the ability.
#include <array>
#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/core/Tween.h"
#include "engine/math/Color.h"
#include "engine/render/Node2D.h"
#include "scenes/characters/HeldWeapon.h"

namespace eng {
class AnimationPlayer;
class Area2D;
class CPUParticles2D;
class Sprite2D;
class Timer;
}  // namespace eng

namespace game {

class Player;
class WeaponHitbox;
class WeaponUI;

class Weapon : public eng::Node2D, public HeldWeapon {
public:
    // --- kinds, by node name ---
    struct Kind {
        std::string_view name;
        std::string_view display_name;
        std::string_view ability_name;
        std::string_view slash_effect;  // "" without a slash
        float slash_scale = 1.0f;
        double quick_delay = 0.0;   // s, quick attack and ability
        double strong_delay = 0.0;  // s, strong attack
    };
    static constexpr std::array<Kind, 5> KINDS = {{
        {"Sword", "Sword", "Dash Slash", "sword_slash", 1.0f, 0.04, 0.06},
        {"LegendarySword", "Legendary Sword", "Radiant Dash", "legendary_slash", 1.0f, 0.04, 0.06},
        {"BattleAxe", "Battle Axe", "Whirlwind", "axe_slash", 1.0f, 0.05, 0.08},
        {"WarHammer", "War Hammer", "Quake Slam", "hammer_impact", 0.5f, 0.13, 0.16},
        {"Crossbow", "Crossbow", "Triple Shot", "", 1.0f, 0.0, 0.0},
    }};
    static constexpr std::string_view OTHER_ABILITY_NAME = "Active Skill";
    // The row of a node name; null for any other name.
    static const Kind* kind_for(std::string_view node_name);

    static constexpr double HOVER_RATE = 3.2;     // rad/s
    static constexpr float HOVER_HEIGHT = 1.8f;   // px
    static constexpr double OFFER_LOCK = 0.25;    // s after offering itself to the player
    static constexpr double THROW_LOCK = 0.55;    // s after a throw
    static constexpr double THROW_SECONDS = 0.28;
    static constexpr float SWORD_TIP = 18.0f;     // px past the damage area's shape
    static constexpr float AXE_TIP = 10.0f;
    static constexpr float HAMMER_HEAD = 6.0f;
    static constexpr uint32_t PLAYER_LAYER = 2;
    // The quake.
    static constexpr float QUAKE_RADIUS = 62.0f;   // px from the weapon's origin (the hand)
    static constexpr int QUAKE_UNITS = 2;          // plus the melee bonus
    static constexpr int QUAKE_KNOCKBACK = 360;
    static constexpr float QUAKE_EFFECT_SCALE = 1.15f;
    static constexpr double QUAKE_SHAKE = 3.8;
    static constexpr int QUAKE_RING_SEGMENTS = 24;
    static constexpr float QUAKE_RING_RADIUS = 18.0f;
    static constexpr float QUAKE_RING_WIDTH = 2.0f;
    static constexpr eng::Color QUAKE_RING_COLOUR{0.95f, 0.78f, 0.42f, 0.85f};
    static constexpr float QUAKE_RING_GROWTH = 2.8f;
    static constexpr double QUAKE_RING_SECONDS = 0.22;
    // On the floor a weapon draws over the floor tiles, so its ring (just beneath it) shows.
    static constexpr int FLOOR_DRAW_ORDER = 3;

    explicit Weapon(std::string name = "Weapon");

    // --- settings a scene may change ---
    bool ranged_weapon = false;
    int rotation_offset = 0;  // degrees, added to a ranged weapon's aim
    double melee_attack_speed = 2.2;
    float pickup_radius = 24.0f;

    // --- state ---
    bool can_active_ability = true;
    bool has_active_ability = false;

    // --- held-weapon operations ---
    void get_input() override;
    void move(eng::Vec2 aim) override;
    void set_held_state(bool held) override;
    void cancel_attack() override;
    bool is_busy() const override;
    void drop_at_global(eng::Vec2 target) override;
    eng::TextureRef get_texture() const override;
    std::string get_display_name() const override;
    std::string get_ability_name() const override;
    eng::TextureRef get_ability_icon_texture() const override;

    // --- the ability (key or icon) ---
    void trigger_ability();
    // The cooldown one use starts: base x relic "skill_cd_mult" x the player's trait factor.
    double ability_cooldown() const;
    double base_cooldown() const { return base_cooldown_; }

    // --- parts of the scene ---
    eng::AnimationPlayer* animation_player() const;
    eng::Node2D* visual() const;
    eng::Sprite2D* sprite() const;
    WeaponHitbox* hitbox() const;
    eng::CPUParticles2D* charge_particles() const;
    eng::Area2D* player_detector() const;
    eng::Timer* cooldown_timer() const;
    WeaponUI* ability_ui() const;

    // --- where effects go ---
    eng::Vec2 hitbox_tip(float extra) const;
    eng::Vec2 hammer_head() const;
    double pickup_lock_left() const { return pickup_lock_left_; }
    int slash_ticket() const { return slash_ticket_; }

    void _ready() override;
    void _process(double delta) override;

protected:
    const Kind* kind() const { return kind_for(get_name()); }
    // Forgets the damage area's hits and, for a held melee weapon, asks for the slash.
    void prepare_hitbox(const std::string& animation);
    virtual void quake();

private:
    void sync_icon();
    void rebuild_ring();
    void offer_to(eng::Node2D* body);
    void request_slash(const std::string& animation);
    void place_slash();
    bool animation_playing(const std::string& name) const;
    void play(const std::string& name, double speed = 1.0);

    double base_cooldown_ = 0.0;
    double pickup_lock_left_ = 0.0;
    double hover_phase_ = 0.0;
    int slash_ticket_ = 0;
    bool watching_visibility_ = false;
    eng::Ref<eng::Node> ring_;
    eng::Ref<eng::Tween> throw_tween_;
};

}  // namespace game
