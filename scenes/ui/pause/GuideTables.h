#pragma once
// What the field guide and the codex show, apart from their layout: the guide's own enemy names,
// the drop labels and matchup notes of the enemy entries, the enemy picture chain, the 31 item
// entries with their names, type labels, statuses, descriptions, sources and icons, and the
// codex's badge and opening page. The prose (the enemies' notes, the codex bodies, the utility
// items' descriptions and the source sentences) lives in GuideProse.
//
// The enemy list is FIELD_GUIDE_IDS of the discovery tables (the same list the lore scroll
// reveals from); the codex pages are LORE_PAGES there, in the run record's page order.
#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "scenes/rooms/variety/DiscoveryTables.h"
#include "scenes/ui/Theme.h"

namespace game {
class SavedData;
}

namespace game::guide {

inline constexpr int ENEMY_COUNT = int(FIELD_GUIDE_IDS.size());
// What an entry of either page reads before it is found.
inline constexpr const char* UNKNOWN_ENTRY = "???";

// The 13 enemies the guide names in words of its own; every other id shows its words
// capitalised. These are neither the lore scroll's names nor the names shown in fights.
inline constexpr std::array<NamedId, 13> FIELD_GUIDE_NAMES = {{
    {"flying_creature", "Cave Bat"},
    {"forest_bear", "Terror Bear"},
    {"slime_boss", "Mother Slime"},
    {"green_slime_boss", "Green Mother Slime"},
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

// What an enemy entry says it drops: a fixed label by kind, whatever the run.
inline constexpr std::string_view DROPS_BOSS = "Gold - boss relic - rare material chance";
inline constexpr std::string_view DROPS_HEAVY = "Extra gold - potion - rare material";
inline constexpr std::string_view DROPS_COMMON = "Gold - rare potion";
inline constexpr std::array<std::string_view, 8> HEAVY_DROP_IDS = {
    "goblin_king", "stone_sentinel", "elite_orc",           "armored_skeleton",
    "armored_orc", "armored_axeman", "greatsword_skeleton", "knight_templar"};

// A matchup note's items, each in its colour (markup digits); at most two per note.
struct NoteItem {
    std::string_view text;
    std::string_view color_html;  // from the theme
};
struct MatchupNote {
    std::string_view id;
    std::array<NoteItem, 2> items;  // an empty text ends the note
};
inline constexpr std::array<MatchupNote, 3> MATCHUP_NOTES = {{
    {"cyclops_boss",
     {{{"Weakness  Crossbow", theme::GUIDE_GREEN_HTML}, {"Resists  Magic", theme::GUIDE_RED_HTML}}}},
    {"stone_golem_boss",
     {{{"Weakness  Water", theme::GUIDE_GREEN_HTML}, {"Resists  Magic", theme::GUIDE_RED_HTML}}}},
    {"minotaur_boss", {{{"Opening  after charge recovery", theme::GUIDE_YELLOW_HTML}, {"", ""}}}},
}};

// The guide's name of an enemy id.
std::string enemy_name(std::string_view enemy_id);
// The drop label of an enemy id.
std::string_view drop_text(std::string_view enemy_id);
// The matchup note of an enemy id as markup, its items three spaces apart; "" for most ids.
std::string matchup_note_markup(std::string_view enemy_id);

// Whether a resource path exists (the content tree, or a stand-in in tests).
using ResourceExists = std::function<bool(const std::string& path)>;
// The enemy's picture: under the folder of its visual kind (BOSS_VISUAL_KINDS, else the id),
// the first of "portrait.png", "idle_00.png", "move_00.png" and "wake_00.png" that exists; ""
// when none does. Without a checker the content tree is asked.
std::string enemy_picture_path(std::string_view enemy_id, const ResourceExists& exists = {});

// --- the items ---

inline constexpr std::array<std::string_view, 31> ITEM_GUIDE_IDS = {
    "weapon:Sword",
    "weapon:LegendarySword",
    "weapon:BattleAxe",
    "weapon:WarHammer",
    "weapon:Crossbow",
    "weapon:StaffFire",
    "weapon:StaffWater",
    "weapon:StaffEarth",
    "weapon:StaffLightning",
    "potion:health",
    "potion:haste",
    "potion:power",
    "material:upgrade_powder",
    "material:runic_catalyst",
    "relic:slime_core",
    "relic:minotaur_horn",
    "relic:stone_heart",
    "relic:ancient_seed",
    "relic:cyclops_eye",
    "relic:iron_edge",
    "relic:swift_boots",
    "relic:blink_feather",
    "relic:arcane_clock",
    "relic:lucky_coin",
    "relic:warlord_emblem",
    "relic:blood_moon_fang",
    "relic:lich_phylactery",
    "relic:thorn_scale",
    "relic:abyss_ember",
    "utility:silver_key",
    "utility:lore_scroll",
};
inline constexpr int ITEM_COUNT = int(ITEM_GUIDE_IDS.size());

// The weapons by key: their names in the guide and their icons (the four staffs share one).
struct WeaponEntry {
    std::string_view key;
    std::string_view name;
    std::string_view icon;
};
inline constexpr std::array<WeaponEntry, 9> ITEM_GUIDE_WEAPONS = {{
    {"Sword", "Sword", "assets/sprites/weapons/melee/sword.png"},
    {"LegendarySword", "Legendary Sword", "assets/sprites/weapons/melee/legendary_sword.png"},
    {"BattleAxe", "Battle Axe", "assets/sprites/weapons/melee/battle_axe.png"},
    {"WarHammer", "War Hammer", "assets/sprites/weapons/melee/war_hammer.png"},
    {"Crossbow", "Crossbow", "assets/sprites/weapons/ranged/crossbow.png"},
    {"StaffFire", "Fire Staff", "assets/sprites/weapons/ranged/staff.png"},
    {"StaffWater", "Water Staff", "assets/sprites/weapons/ranged/staff.png"},
    {"StaffEarth", "Earth Staff", "assets/sprites/weapons/ranged/staff.png"},
    {"StaffLightning", "Lightning Staff", "assets/sprites/weapons/ranged/staff.png"},
}};
inline constexpr std::array<NamedId, 2> ITEM_GUIDE_UTILITY_ICONS = {{
    {"silver_key", "assets/sprites/items/keys/silver.png"},
    {"lore_scroll", "assets/sprites/variety/scroll_loot.png"},
}};

// An item id split at its colon: "relic:iron_edge" is the category "relic" and the key
// "iron_edge"; an id without a colon is all key.
struct ItemId {
    std::string_view category;
    std::string_view key;
};
ItemId split_item_id(std::string_view item_id);

// The texts of an item entry. The name and description of a relic, and every status, are read
// from the run record.
std::string item_name(std::string_view item_id, const SavedData& record);
std::string_view item_type_label(std::string_view item_id);
std::string item_description(std::string_view item_id, const SavedData& record);
std::string item_status(std::string_view item_id, const SavedData& record);
std::string_view item_source(std::string_view item_id);
std::string_view item_icon(std::string_view item_id);

// --- the codex ---

inline constexpr int CODEX_PAGE_COUNT = int(LORE_PAGES.size());
// The codex button's label: "Codex", or "Codex  -  %d NEW" with the unread pages.
std::string codex_badge(int unread);
// The page the codex opens on: the lowest unlocked unread page, else 0 whatever its state.
int codex_opening_index(const SavedData& record);

}  // namespace game::guide
