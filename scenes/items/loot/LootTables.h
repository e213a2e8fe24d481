#pragma once
// What the floor loot is: the potion kinds, the upgrade materials and the chest's three tiers,
// one row per kind, with the lookups the pickups and the chest make of them.
#include <array>
#include <string>

#include "engine/math/Color.h"

namespace game {

// --- potions ---
enum class PotionType : int { HEALTH = 0, HASTE = 1, POWER = 2 };

struct PotionKind {
    const char* id;     // the run record's potion id
    const char* name;   // the toast
    const char* image;  // the still sprite
};

inline constexpr std::array<PotionKind, 3> POTION_KINDS = {{
    {"health", "Health Potion", "assets/sprites/items/potions/red.png"},
    {"haste", "Haste Potion", "assets/sprites/items/potions/green.png"},
    {"power", "Power Potion", "assets/sprites/items/potions/yellow.png"},
}};

// The image of a type, clamped to the known kinds.
const char* potion_image(int type);
// The kind a type is collected as: a type outside the known kinds counts as a health potion.
const PotionKind& potion_collected_as(int type);

// --- upgrade materials ---
struct MaterialKind {
    const char* id;
    const char* name;
    const char* image;
    eng::Color accent;  // the toast and the landing sparks
};

// clang-format off
inline constexpr std::array<MaterialKind, 2> MATERIAL_KINDS = {{
    {"upgrade_powder", "Upgrade Powder", "assets/sprites/items/materials/upgrade_powder.png",
     {0.96f, 0.78f, 0.34f}},
    {"runic_catalyst", "Runic Catalyst", "assets/sprites/items/materials/runic_catalyst.png",
     {0.45f, 0.86f, 0.94f}},
}};
// clang-format on

// How a material id shows: its row, or for an id outside the table no image, a white accent and
// the id with underscores as blanks and every word capitalised ("moon_DUST" -> "Moon Dust").
struct MaterialLook {
    std::string name;
    std::string image;  // "" for none
    eng::Color accent;
};
MaterialLook material_look(const std::string& item_id);

// --- the chest's tiers ---
struct ChestTier {
    const char* rarity;
    int bonus_gold;
    int potions;
    eng::Color tint;
    eng::Color glow;
    const char* sheet;  // 16 x 16 cells from left to right
};

// clang-format off
inline constexpr std::array<ChestTier, 3> CHEST_TIERS = {{
    {"Common", 0, 1, {1.0f, 1.0f, 1.0f}, {1.0f, 0.82f, 0.36f, 0.82f},
     "assets/sprites/variety/final_polish/chest_1.png"},
    {"Rare", 6, 2, {0.82f, 0.94f, 1.12f}, {0.38f, 0.72f, 1.0f, 0.9f},
     "assets/sprites/variety/final_polish/chest_2.png"},
    {"Epic", 14, 2, {1.08f, 0.8f, 1.18f}, {0.8f, 0.42f, 1.0f, 0.94f},
     "assets/sprites/variety/final_polish/chest_2.png"},
}};
// clang-format on

// The chances of a chest that no room marked, on a floor (below 1 counts as 1), in whole per
// cent: a roll r in 0..99 is Epic when r < epic, Rare when r < epic + rare, else Common.
struct ChestChances {
    int epic;
    int rare;
};
ChestChances chest_chances(int floor_number);
// The tier (0 Common, 1 Rare, 2 Epic) a roll in 0..99 gives on a floor.
int chest_tier_for_roll(int floor_number, int roll);

}  // namespace game
