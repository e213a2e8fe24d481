#pragma once
// Weapon kinds and their per-run progression texts: the nine weapon keys with their scene
// paths, the random weapon traits, and the level traits gained at levels 2 and 3. The rules
// that change levels, copies and traits are operations of SavedData.
#include <array>
#include <string>
#include <string_view>

namespace game {

inline constexpr int WEAPON_MAX_LEVEL = 3;

struct WeaponKind {
    std::string_view key;         // base name of the scene
    std::string_view scene_path;  // resource path of the weapon scene
};

// The only weapon scenes a slot file may name.
inline constexpr std::array<WeaponKind, 9> WEAPON_KINDS = {{
    {"Sword", "scenes/weapons/melee/Sword"},
    {"LegendarySword", "scenes/weapons/melee/LegendarySword"},
    {"BattleAxe", "scenes/weapons/melee/BattleAxe"},
    {"WarHammer", "scenes/weapons/melee/WarHammer"},
    {"Crossbow", "scenes/weapons/ranged/Crossbow"},
    {"StaffFire", "scenes/weapons/ranged/StaffFire"},
    {"StaffWater", "scenes/weapons/ranged/StaffWater"},
    {"StaffEarth", "scenes/weapons/ranged/StaffEarth"},
    {"StaffLightning", "scenes/weapons/ranged/StaffLightning"},
}};

// The scene path of a weapon key; "" for anything else.
std::string weapon_scene_path_for_key(std::string_view key);
// The canonical weapon scene path that `path` names ("res://" prefix and ".tscn" suffix
// allowed), or "" when it names none of the nine weapon scenes.
std::string canonical_weapon_scene_path(const std::string& path);
// Base name of a path: the file name without folder and extension.
std::string path_base_name(std::string_view path);

struct WeaponTrait {
    std::string_view id;
    int roll_min;  // inclusive range of the 0..99 roll
    int roll_max;
    std::string_view name;
    std::string_view rarity;
    std::string_view description;
    int damage_bonus;  // damage units
    double cooldown_multiplier;
};

inline constexpr std::array<WeaponTrait, 4> WEAPON_TRAITS = {{
    {"standard", 0, 54, "Standard", "Common", "No modifier", 0, 1.0},
    {"keen", 55, 77, "Keen", "Rare", "+10 damage", 1, 1.0},
    {"swift", 78, 93, "Swift", "Rare", "Active skill cooldown -15%", 0, 0.85},
    {"brutal", 94, 99, "Brutal", "Epic", "+20 damage", 2, 1.0},
}};

// The trait row of an id; the "standard" row for an unknown id.
const WeaponTrait& weapon_trait_row(std::string_view trait_id);
bool is_weapon_trait_id(std::string_view id);
// The trait whose roll range holds `roll` (0..99; values outside are clamped).
std::string_view weapon_trait_for_roll(int roll);

inline constexpr std::string_view LEVEL_ONE_TRAIT_DESCRIPTION =
    "Merge duplicates to unlock a combat trait at Lv2/Lv3.";

// Level-trait texts of a weapon key: "" at level 1 for the name.
std::string weapon_level_trait_name(std::string_view weapon_key, int level);
std::string weapon_level_trait_description(std::string_view weapon_key, int level);

}  // namespace game
