#pragma once
// What a run can discover: the enemy kinds in field-guide order, the codex pages with their
// titles, and the names a lore scroll announces enemies by. The field guide and the codex read
// the same tables.
#include <array>
#include <string>
#include <string_view>

namespace game {

// Every enemy id, in field-guide order: the 52 regular kinds, then the 11 bosses.
inline constexpr std::array<std::string_view, 63> FIELD_GUIDE_IDS = {
    "slime",          "blue_slime",       "green_slime",          "slimeball",           "mimic",
    "goblin",         "soldier",          "swordsman",            "archer",              "skeleton",
    "skeleton_archer", "armored_skeleton", "greatsword_skeleton", "orc",                 "elite_orc",
    "armored_orc",    "armored_axeman",   "orc_rider",            "lancer",              "werewolf",
    "forest_bear",    "knight",           "knight_templar",       "priest",              "wizard",
    "necromancer",    "demon",            "ghost",                "warlock",             "dragon",
    "flying_creature", "wolf",            "warg",                 "troll",               "centaur",
    "forest_wolf",    "forest_mushroom",  "gnoll_scout",          "gnoll_shaman",        "gnoll_brute",
    "goblin_king",    "stone_sentinel",   "acid_slime",           "goblin_bomber",       "bloodfang",
    "beast_shaman",   "bone_warden",      "crypt_shade",          "thorn_witch",         "sporeling",
    "abyss_reaver",   "void_sentinel",
    // the bosses
    "slime_boss",     "green_slime_boss", "minotaur_boss",        "stone_golem_boss",    "forest_guardian_boss",
    "cyclops_boss",   "goblin_warlord_boss", "dire_werewolf_boss", "grave_lich_boss",    "thorn_dragon_boss",
    "abyss_demon_boss",
};
inline constexpr size_t FIELD_GUIDE_REGULAR_COUNT = 52;

struct NamedId {
    std::string_view id;
    std::string_view name;
};

// The codex pages in codex order with their titles (the run record's page ids, in its order).
inline constexpr std::array<NamedId, 10> LORE_PAGES = {{
    {"slime_warrens", "The Slime Warrens"},
    {"beast_warrens", "The Beast Warrens"},
    {"stone_crypt", "The Stone Crypt"},
    {"enchanted_grove", "The Enchanted Grove"},
    {"ancient_depths", "The Ancient Depths"},
    {"shrines", "Shrines & Bargains"},
    {"rune_doors", "Runes & Seals"},
    {"mimics", "False Treasure"},
    {"elite_marks", "Elite Marks"},
    {"weapon_traits", "Weapon Traits"},
}};

// The enemies a lore scroll announces by a name of their own; every other id is shown
// capitalized ("orc_rider": "Orc Rider"). These are the scroll's names, not the field guide's.
inline constexpr std::array<NamedId, 13> SCROLL_ENEMY_NAMES = {{
    {"flying_creature", "Cave Bat"},
    {"forest_bear", "Terror Bear"},
    {"slime_boss", "Mother Slime"},
    {"green_slime_boss", "Ancient Slime"},
    {"minotaur_boss", "Minotaur"},
    {"stone_golem_boss", "Mecha Stone Golem"},
    {"forest_guardian_boss", "Forest Guardian"},
    {"cyclops_boss", "Cyclops"},
    {"goblin_warlord_boss", "Goblin Warlord"},
    {"dire_werewolf_boss", "Dire Werewolf"},
    {"grave_lich_boss", "Grave Lich"},
    {"thorn_dragon_boss", "Thorn Dragon"},
    {"abyss_demon_boss", "Abyss Demon"},
}};

// A codex page's title; the id itself for an id outside the table.
std::string lore_page_title(std::string_view lore_id);
// The name a lore scroll gives an enemy id.
std::string scroll_enemy_name(std::string_view enemy_id);

}  // namespace game
