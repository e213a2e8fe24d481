#pragma once
// The fixed tables of the run record: relics and their effects, the relics offered by boss
// rewards and shops, each boss's signature relic, the codex pages, and the stock ids.
#include <array>
#include <string_view>

namespace game {

struct RelicEffect {
    std::string_view key;
    double value = 0.0;
};

struct RelicDefinition {
    std::string_view id;
    std::string_view name;
    std::string_view description;
    std::array<RelicEffect, 2> effects{};
    int effect_count = 1;

    // The effect's value, or nothing when the relic lacks it.
    const RelicEffect* find_effect(std::string_view key) const {
        for (int i = 0; i < effect_count; ++i)
            if (effects[i].key == key) return &effects[i];
        return nullptr;
    }
};

// Effect keys: whole-number sums max_hp, melee_damage, ranged_damage, all_damage (damage
// units), room_clear_heal (HP); real products move_speed_mult, dash_cd_mult, skill_cd_mult,
// gold_mult (and damage_taken_mult, which no relic carries).
inline constexpr std::array<RelicDefinition, 15> RELICS = {{
    {"slime_core", "Slime Core", "+15 max HP", {{{"max_hp", 15}}}, 1},
    {"minotaur_horn", "Minotaur Horn", "+1 melee damage", {{{"melee_damage", 1}}}, 1},
    {"stone_heart", "Stone Heart", "+25 max HP", {{{"max_hp", 25}}}, 1},
    {"ancient_seed", "Ancient Seed", "Heal 5 HP after clearing a room", {{{"room_clear_heal", 5}}}, 1},
    {"cyclops_eye", "Cyclops Eye", "+1 ranged and magic damage", {{{"ranged_damage", 1}}}, 1},
    {"iron_edge", "Iron Edge", "+1 damage with every weapon", {{{"all_damage", 1}}}, 1},
    {"swift_boots", "Swift Boots", "+12% movement speed", {{{"move_speed_mult", 1.12}}}, 1},
    {"blink_feather", "Blink Feather", "Dash cooldown reduced by 20%", {{{"dash_cd_mult", 0.8}}}, 1},
    {"arcane_clock", "Arcane Clock", "Active skill cooldowns reduced by 15%", {{{"skill_cd_mult", 0.85}}}, 1},
    {"lucky_coin", "Lucky Coin", "+35% gold from enemies", {{{"gold_mult", 1.35}}}, 1},
    {"warlord_emblem", "Warlord Emblem", "+20% gold from enemies", {{{"gold_mult", 1.2}}}, 1},
    {"blood_moon_fang",
     "Blood Moon Fang",
     "+8% move speed and +1 melee damage",
     {{{"move_speed_mult", 1.08}, {"melee_damage", 1}}},
     2},
    {"lich_phylactery",
     "Lich Phylactery",
     "Active skill cooldowns reduced by 10%",
     {{{"skill_cd_mult", 0.9}}},
     1},
    {"thorn_scale",
     "Thorn Scale",
     "+18 max HP and heal 2 HP after clearing a room",
     {{{"max_hp", 18}, {"room_clear_heal", 2}}},
     2},
    {"abyss_ember", "Abyss Ember", "+1 damage with every weapon", {{{"all_damage", 1}}}, 1},
}};

// Relics offered by boss rewards, the merchant and run events, in offer order.
inline constexpr std::array<std::string_view, 5> GENERAL_RELIC_IDS = {
    "iron_edge", "swift_boots", "blink_feather", "arcane_clock", "lucky_coin"};

struct BossSignatureRelic {
    std::string_view boss_kind;
    std::string_view relic_id;
};
inline constexpr std::array<BossSignatureRelic, 11> BOSS_SIGNATURE_RELICS = {{
    {"slime_boss", "slime_core"},
    {"green_slime_boss", "slime_core"},
    {"minotaur_boss", "minotaur_horn"},
    {"stone_golem_boss", "stone_heart"},
    {"forest_guardian_boss", "ancient_seed"},
    {"cyclops_boss", "cyclops_eye"},
    {"goblin_warlord_boss", "warlord_emblem"},
    {"dire_werewolf_boss", "blood_moon_fang"},
    {"grave_lich_boss", "lich_phylactery"},
    {"thorn_dragon_boss", "thorn_scale"},
    {"abyss_demon_boss", "abyss_ember"},
}};

// The codex pages, in codex order.
inline constexpr std::array<std::string_view, 10> LORE_PAGE_IDS = {
    "slime_warrens", "beast_warrens", "stone_crypt", "enchanted_grove", "ancient_depths",
    "shrines",       "rune_doors",    "mimics",      "elite_marks",     "weapon_traits"};

// The only ids of the stock maps.
inline constexpr std::array<std::string_view, 3> POTION_IDS = {"health", "haste", "power"};
inline constexpr std::array<std::string_view, 2> MATERIAL_IDS = {"upgrade_powder", "runic_catalyst"};

// Table lookups; null / false for ids outside the tables.
const RelicDefinition* find_relic(std::string_view relic_id);
inline bool is_relic_id(std::string_view id) {
    return find_relic(id) != nullptr;
}
bool is_lore_page_id(std::string_view id);
bool is_potion_id(std::string_view id);
bool is_material_id(std::string_view id);

}  // namespace game
