#pragma once
// The behaviour arms of the regular enemies: one row per enemy id, a movement pattern with its
// numbers and, for four ids, an extra attack tried after the pattern on the same tick without a
// windup. Chasers and shooters move at the speed of their row, whatever their `move_speed`;
// lungers and ghosts move at `move_speed`. `goblin` and any id without a row run DEFAULT_ARM.
//
// A pattern's windup sets no cooldown until its attack fires, so an extra attack whose condition
// holds fires on the tick its pattern's windup starts and sets the cooldown first (the abyss
// reaver then seldom lunges; the sporeling's ring comes before its bite).
#include <array>
#include <optional>
#include <string_view>
#include <variant>

#include "engine/math/Vec2.h"

namespace game {

class EnemyController;

enum class ShotKind { Arrow, DarkBolt, Fireball, Knife };
// Single: one shot along the aim; Fan: `count` spread by `spacing`; Ring: `count` from +x; Pair:
// two shots, turned by -spacing then +spacing.
enum class Volley { Single, Fan, Ring, Pair };

// What an attack fires. Each shot carries 1 damage unit (a single knife keeps its scene's).
struct ArmShot {
    ShotKind kind;
    Volley volley;
    int count;
    float spacing;
    float speed;
    double scale;
    std::string_view effect;  // a spell effect at the enemy; empty: none
    double effect_scale;
    bool attack_animation;  // the attack animation starts once more as it fires
};

struct ChaserArm {
    float attack_range;
    float speed;
    int damage;
    double cooldown;
};

struct LungerArm {
    float hit_range;
    float trigger_range;
    float dash_speed;
    double dash_time;
    int damage;
    double cooldown;
};

struct ShooterArm {
    float keep_min;
    float keep_max;
    float speed;
    float shot_range;
    double windup;
    ArmShot shot;
    double cooldown;
};

struct GhostArm {};

// Fires when min_dist < distance <= max_dist, the cooldown is 0 and, when asked, the player is in
// sight.
struct ExtraAttack {
    float min_dist;
    float max_dist;
    bool needs_sight;
    ArmShot shot;
    double cooldown;
};

using ArmPattern = std::variant<ChaserArm, LungerArm, ShooterArm, GhostArm>;

struct EnemyArm {
    std::string_view id;
    ArmPattern pattern;
    std::optional<ExtraAttack> extra;
};

namespace arm_detail {
constexpr ArmShot one(ShotKind k, float speed, double scale = 1.0, std::string_view fx = {},
                      double fx_scale = 0, bool anim = false) {
    return {k, Volley::Single, 1, 0.0f, speed, scale, fx, fx_scale, anim};
}
constexpr ArmShot fan(ShotKind k, int n, float spacing, float speed, std::string_view fx = {},
                      double fx_scale = 0, bool anim = false) {
    return {k, Volley::Fan, n, spacing, speed, 1.0, fx, fx_scale, anim};
}
constexpr ArmShot ring(ShotKind k, int n, float speed, double scale) {
    return {k, Volley::Ring, n, 0.0f, speed, scale, {}, 0, false};
}
}  // namespace arm_detail

// clang-format off
inline constexpr std::array<EnemyArm, 51> ENEMY_ARMS = [] {
    using namespace arm_detail;
    using K = ShotKind;
    return std::array<EnemyArm, 51>{{
        // chasers: attack range, speed, damage, cooldown
        {"armored_axeman",   ChaserArm{36, 30, 3, 2.05}, {}},
        {"knight_templar",   ChaserArm{37, 35, 2, 1.7}, {}},
        {"soldier",          ChaserArm{34, 39, 1, 1.55}, {}},
        {"armored_skeleton", ChaserArm{32, 34, 2, 1.85}, {}},
        {"troll",            ChaserArm{31, 31, 2, 1.75}, {}},
        {"forest_bear",      ChaserArm{32, 34, 2, 1.65}, {}},
        {"stone_sentinel",   ChaserArm{34, 25, 2, 1.85}, {}},
        {"forest_mushroom",  ChaserArm{25, 29, 1, 1.25}, {}},
        {"slime",            ChaserArm{25, 36, 1, 1.15}, {}},
        {"green_slime",      ChaserArm{27, 32, 1, 1.05}, {}},
        {"sporeling",        ChaserArm{28, 35, 1, 1.2}, ExtraAttack{-1, 72, false, ring(K::DarkBolt, 6, 95, 0.58), 3.1}},
        {"void_sentinel",    ChaserArm{36, 27, 2, 1.9}, ExtraAttack{-1, 120, false, ring(K::DarkBolt, 8, 105, 0.65), 3.25}},
        // lungers: hit range, trigger range, dash speed, dash time, damage, cooldown
        {"armored_orc",         LungerArm{39, 138, 200, 0.25, 2, 2.05}, {}},
        {"greatsword_skeleton", LungerArm{40, 145, 205, 0.24, 2, 1.95}, {}},
        {"knight",              LungerArm{36, 142, 198, 0.22, 2, 1.9}, {}},
        {"lancer",              LungerArm{45, 160, 225, 0.25, 2, 1.85}, {}},
        {"swordsman",           LungerArm{35, 152, 210, 0.2, 1, 1.45}, {}},
        {"werewolf",            LungerArm{31, 170, 232, 0.18, 2, 1.52}, {}},
        {"elite_orc",           LungerArm{36, 155, 215, 0.24, 2, 1.95}, {}},
        {"orc_rider",           LungerArm{38, 185, 245, 0.26, 2, 1.85}, {}},
        {"orc",                 LungerArm{42, 150, 205, 0.24, 1, 2.15}, {}},
        {"wolf",                LungerArm{27, 140, 190, 0.18, 1, 1.55}, {}},
        {"forest_wolf",         LungerArm{27, 140, 190, 0.18, 1, 1.55}, {}},
        {"warg",                LungerArm{30, 160, 220, 0.2, 1, 1.7}, {}},
        {"centaur",             LungerArm{34, 175, 225, 0.24, 1, 1.9}, {}},
        {"gnoll_brute",         LungerArm{34, 145, 195, 0.22, 2, 2.0}, {}},
        {"bloodfang",           LungerArm{32, 188, 255, 0.18, 2, 1.4}, {}},
        {"bone_warden",         LungerArm{38, 132, 190, 0.25, 2, 1.85}, {}},
        {"blue_slime",          LungerArm{24, 105, 150, 0.18, 1, 1.45}, {}},
        {"slimeball",           LungerArm{22, 105, 180, 0.2, 1, 1.45}, {}},
        {"flying_creature",     LungerArm{25, 96, 165, 0.13, 1, 1.95}, {}},
        {"mimic",               LungerArm{34, 158, 218, 0.2, 2, 1.45}, {}},
        {"abyss_reaver",        LungerArm{34, 182, 248, 0.2, 2, 1.55}, ExtraAttack{80, 250, true, one(K::Fireball, 175, 0.75), 2.2}},
        // shooters: keep min, keep max, speed, shot range, windup, shot, cooldown
        {"archer",          ShooterArm{106, 178, 46, 285, 0.58, one(K::Arrow, 215, 0.9), 1.9}, {}},
        {"skeleton_archer", ShooterArm{105, 175, 43, 280, 0.58, one(K::Arrow, 205, 0.9), 2.05}, {}},
        {"priest",          ShooterArm{105, 175, 42, 270, 0.3, one(K::DarkBolt, 150, 0.85, "warlock_cast", 0.58, true), 2.25}, {}},
        {"wizard",          ShooterArm{105, 175, 45, 270, 0.3, fan(K::DarkBolt, 3, 0.16f, 165, "warlock_cast", 0.72, true), 2.35}, {}},
        {"warlock",         ShooterArm{100, 160, 50, 260, 0.22, fan(K::DarkBolt, 3, 0.15f, 180, "warlock_cast", 0.76), 2.0}, {}},
        {"necromancer",     ShooterArm{110, 175, 42, 275, 0.38, fan(K::DarkBolt, 3, 0.34f, 125, "necro_cast", 0.82), 2.7}, {}},
        {"gnoll_shaman",    ShooterArm{96, 160, 45, 245, 0.28, fan(K::DarkBolt, 3, 0.18f, 145), 2.45}, {}},
        {"thorn_witch",     ShooterArm{105, 168, 42, 270, 0.34, fan(K::DarkBolt, 5, 0.14f, 142), 2.6}, {}},
        {"beast_shaman",    ShooterArm{95, 160, 44, 255, 0.3, ring(K::DarkBolt, 6, 112, 0.72), 2.85}, {}},
        {"acid_slime",      ShooterArm{70, 125, 34, 215, 0.26, one(K::Fireball, 135, 0.68), 1.75}, {}},
        {"goblin_bomber",   ShooterArm{88, 145, 48, 245, 0.34, fan(K::Fireball, 3, 0.24f, 128), 2.55}, {}},
        {"dragon",          ShooterArm{72, 150, 52, 245, 0.32, fan(K::Fireball, 3, 0.22f, 150, {}, 0, true), 2.4}, {}},
        {"goblin_king",     ShooterArm{88, 150, 48, 255, 0.34, fan(K::Fireball, 5, 0.16f, 175), 2.7}, {}},
        {"demon",           ShooterArm{92, 145, 55, 235, 0.24, ArmShot{K::Fireball, Volley::Pair, 2, 0.12f, 175, 0.9, {}, 0, false}, 2.0}, {}},
        {"gnoll_scout",     ShooterArm{82, 145, 54, 225, 0.2, one(K::Knife, 185), 1.85}, {}},
        {"skeleton",        ShooterArm{92, 150, 44, 235, 0.24, one(K::Knife, 165), 2.1}, {}},
        // ghosts
        {"ghost",           GhostArm{}, {}},
        {"crypt_shade",     GhostArm{}, ExtraAttack{-1, 220, true, one(K::DarkBolt, 175, 0.75), 2.1}},
    }};
}();
// clang-format on

// The goblin's arm, and that of every id without a row: keeps 72 to 118 px away and throws a
// knife at 190 px/s after a 0.18 s windup.
inline constexpr ShooterArm DEFAULT_ARM{72, 118, 62, 215, 0.18, arm_detail::one(ShotKind::Knife, 190), 1.65};

// The row of an id; null for `goblin` and every id without one.
const EnemyArm* find_arm(std::string_view id);
// The scene of a kind of shot.
const char* shot_scene(ShotKind kind);

// The enemy's arm (`arm` is its row, null for the default arm), with this tick's direction to the
// player and distance (step 17 of the tick).
void run_arm(EnemyController& enemy, const EnemyArm* arm, eng::Vec2 dir, float dist);
// Fires what `shot` describes along `dir` (animation, effect, then the shots).
void fire_arm_shot(EnemyController& enemy, const ArmShot& shot, eng::Vec2 dir);

}  // namespace game
