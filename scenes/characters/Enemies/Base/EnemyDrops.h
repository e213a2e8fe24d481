#pragma once
// What a dying enemy drops: its drop class (boss, secret guardian, champion, other elite, any
// other enemy), the class's coins, potion and material chances, the draws in their fixed order,
// and where each drop is asked to land. The draws come from one source that tests can script;
// by default it is the process-wide generator.
#include <array>
#include <string_view>
#include <vector>

#include "engine/math/Vec2.h"

namespace game {

// The uniform draws a death makes.
class EnemyDraws {
public:
    virtual ~EnemyDraws() = default;
    // Uniform in [0, 1].
    virtual double randf() = 0;
    // Uniform whole number in [from, to].
    virtual int randi_range(int from, int to) = 0;
};

// The source every enemy draws from: the one set by a test, else the process-wide generator.
EnemyDraws& enemy_draws();
// Replaces the source (null restores the process-wide generator); the caller keeps it alive.
void set_enemy_draws(EnemyDraws* draws);

enum class DropClass { Boss, SecretGuardian, Champion, Elite, Plain };

struct DropClassRow {
    DropClass cls;
    int coins;
    int gold_per_coin;
    double potion_chance;
    bool any_potion;  // health, haste or power alike; else health only
    double material_chance;
};

inline constexpr std::array<DropClassRow, 5> DROP_CLASSES = {{
    {DropClass::Boss, 6, 2, 0.30, true, 0.50},
    {DropClass::SecretGuardian, 3, 1, 0.14, true, 1.00},
    {DropClass::Champion, 3, 1, 0.14, true, 0.68},
    {DropClass::Elite, 3, 1, 0.14, true, 0.30},
    {DropClass::Plain, 1, 1, 0.055, false, 0.0},
}};

inline constexpr double UPGRADE_POWDER_BELOW = 0.62;
inline constexpr std::string_view UPGRADE_POWDER = "upgrade_powder";
inline constexpr std::string_view RUNIC_CATALYST = "runic_catalyst";
inline constexpr eng::Vec2 POTION_SPOT{0.0f, -8.0f};
inline constexpr eng::Vec2 MATERIAL_SPOT{8.0f, -6.0f};

// Gold and potions go by the boss test and the elite group (the boss test winning); the
// material by the guardian meta, the boss test, the champion meta and the elite group, in that
// order. `SecretGuardian` and `Champion` only ever differ from `Elite` in the material chance.
DropClass gold_class(bool boss, bool elite);
DropClass material_class(bool boss, bool elite, bool guardian, bool champion);
const DropClassRow& drop_class_row(DropClass cls);

struct DropPlan {
    int coins = 0;
    int gold_per_coin = 0;
    int potion_type = -1;             // -1: none; 0 health, 1 haste, 2 power
    std::string_view material;        // empty: none
};

struct DropRoles {
    bool boss = false;
    bool elite = false;     // in the group elite_enemy
    bool guardian = false;  // meta secret_guardian
    bool champion = false;  // meta champion
};

// Makes the draws of one death in their order: potion chance and kind (bosses and elites draw
// the kind), only when a room can take the potion; material chance (guardians, bosses and elites
// only, room or not) and, on success and with a room, its kind. A chance drop happens when the
// draw is not greater than the chance. Without a room nothing drops.
DropPlan plan_drops(const DropRoles& roles, bool room, bool potion_scene, EnemyDraws& draws);

// Coin k of n on its ring: angle 2 pi k / n from +x, radius 6 px for even k, 8 px for odd k.
eng::Vec2 coin_spot(int k, int n);

}  // namespace game
