#pragma once
// BreakableProp: a crate, barrel, explosive barrel or pot standing on a room's floor. Every hit
// costs it one hit point whatever its damage; at zero it breaks, pays a chance of gold or a
// potion straight into the run record, and an explosive barrel blasts the enemies and the player
// around it. Placers add the body to the room (or a group node in it) and then call `setup`.
//
// It lies on collision value 4 (what the player's weapons and shots find) and detects nothing.
#include <array>
#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/physics/StaticBody2D.h"
#include "scenes/characters/DamageReceiver.h"

namespace eng {
class CollisionShape2D;
class Sprite2D;
class Tween;
}  // namespace eng

namespace game {

// One row per prop kind.
struct BreakableKind {
    std::string_view kind;
    int hit_points;
    eng::Vec2 collision_size;  // px
    const char* texture;
    float sprite_scale;
    eng::Color tint;  // the sprite's colour multiplier (white: none)
    bool explosive;   // warning stripe, and a blast when it breaks
};

inline constexpr const char* CRATE_TEXTURE = "assets/sprites/variety/crate.png";
inline constexpr const char* BARREL_TEXTURE = "assets/sprites/variety/barrel.png";

inline constexpr std::array<BreakableKind, 4> BREAKABLE_KINDS = {{
    {"crate", 3, {14.0f, 13.0f}, CRATE_TEXTURE, 1.12f, {1.0f, 1.0f, 1.0f, 1.0f}, false},
    {"barrel", 2, {12.0f, 13.0f}, BARREL_TEXTURE, 1.12f, {1.0f, 1.0f, 1.0f, 1.0f}, false},
    {"explosive", 2, {12.0f, 13.0f}, BARREL_TEXTURE, 1.12f, {1.26f, 0.54f, 0.36f, 1.0f}, true},
    {"pot", 1, {10.0f, 10.0f}, CRATE_TEXTURE, 0.72f, {0.78f, 0.72f, 0.62f, 1.0f}, false},
}};

// The row of a kind; a kind outside the table is a crate.
const BreakableKind& breakable_kind(std::string_view kind);

class BreakableProp : public eng::StaticBody2D, public DamageReceiver, public MeleeDamageReceiver {
public:
    static constexpr uint32_t COLLISION_LAYER = 4;
    static constexpr int DRAW_ORDER = 8;
    // The hit: kick, flash and how long both take to fade.
    static constexpr float KICK_PX = 1.8f;
    static constexpr eng::Vec2 STILL_KICK{1.4f, -0.8f};
    static constexpr eng::Color HIT_FLASH{1.35f, 1.18f, 0.92f, 1.0f};
    static constexpr double HIT_FADE_SECONDS = 0.1;
    static constexpr double HIT_SHAKE = 0.55;
    // The break: squash and fade.
    static constexpr eng::Vec2 BREAK_SCALE{1.4f, 0.45f};
    static constexpr double BREAK_SQUASH_SECONDS = 0.1;
    static constexpr double BREAK_FADE_SECONDS = 0.12;
    // The drop roll out of 100: gold below 52, a potion below 62, else nothing.
    static constexpr int GOLD_BELOW = 52;
    static constexpr int POTION_BELOW = 62;
    static constexpr std::array<const char*, 3> POTION_IDS = {"health", "haste", "power"};
    static constexpr eng::Color GOLD_TOAST_COLOR{1.0f, 0.82f, 0.34f, 1.0f};
    static constexpr eng::Color POTION_TOAST_COLOR{0.58f, 0.82f, 1.0f, 1.0f};
    // The explosive barrel's blast (reaches inclusive).
    static constexpr float BLAST_ENEMY_REACH = 52.0f;
    static constexpr int BLAST_ENEMY_UNITS = 2;
    static constexpr int BLAST_ENEMY_FORCE = 180;
    static constexpr float BLAST_PLAYER_REACH = 46.0f;
    static constexpr int BLAST_PLAYER_UNITS = 1;
    static constexpr int BLAST_PLAYER_FORCE = 150;
    static constexpr const char* BLAST_SOURCE = "Explosive Barrel";
    // The warning stripe of the explosive barrel, around its centre.
    static constexpr eng::Color STRIPE_COLOR{0.92f, 0.18f, 0.1f, 0.92f};

    explicit BreakableProp(std::string name = "BreakableProp");

    // Kind, hit points, collision rectangle, sprite and (explosive) the stripe.
    void setup(const std::string& kind = "crate");

    void take_damage(int units, eng::Vec2 dir = {}, int force = 0) override;
    // The same hit; always 0, so the hitter counts no damage and adds no weapon status.
    int take_melee_damage(int units, eng::Vec2 dir = {}, int force = 0) override;

    const std::string& prop_kind() const { return prop_kind_; }
    int hp() const { return hp_; }
    bool is_broken() const { return broken_; }
    eng::Sprite2D* sprite() const { return sprite_; }
    eng::Node2D* warning_stripe() const { return stripe_; }
    eng::CollisionShape2D* shape() const { return shape_; }

private:
    void _hit(eng::Vec2 dir);
    void _hit_feedback(eng::Vec2 dir);
    void _break();
    void _drop_reward();
    void _explode();

    std::string prop_kind_ = "crate";
    int hp_ = 3;
    bool broken_ = false;
    eng::Sprite2D* sprite_ = nullptr;
    eng::Node2D* stripe_ = nullptr;
    eng::CollisionShape2D* shape_ = nullptr;
    eng::Ref<eng::Tween> hit_tween_;
};

}  // namespace game
