#pragma once
// The item tables of the pause menu: the pictures, names and descriptions of the potions, the
// upgrade materials, the silver key, the relics' pictures and the weapons' descriptions. The
// inventory page shows them and the field guide reads them too.
//
// Every relic shows its own picture, the one the boss reward offers it with.
#include <array>
#include <string_view>

namespace game::items {

struct ItemRow {
    std::string_view id;
    std::string_view name;
    std::string_view icon;
    std::string_view description;
};

inline constexpr std::array<ItemRow, 3> POTIONS = {{
    {"health", "Health Potion", "assets/sprites/items/potions/red.png", "Restores 25 HP."},
    {"haste", "Haste Potion", "assets/sprites/items/potions/green.png",
     "Raises your movement speed by 25% for 10 seconds."},
    {"power", "Power Potion", "assets/sprites/items/potions/yellow.png",
     "Adds 1 damage to every hit you deal for 10 seconds."},
}};

inline constexpr std::array<ItemRow, 2> MATERIALS = {{
    {"upgrade_powder", "Upgrade Powder", "assets/sprites/items/materials/upgrade_powder.png",
     "Raises your equipped weapon by one level, up to Level 3."},
    {"runic_catalyst", "Runic Catalyst", "assets/sprites/items/materials/runic_catalyst.png",
     "Reforges your equipped weapon into a new trait other than Standard."},
}};

inline constexpr std::string_view MATERIAL_NOTE = "Rare drop from elite enemies.";

inline constexpr ItemRow SILVER_KEY = {
    "silver_key", "Silver Key", "assets/sprites/items/keys/silver.png",
    "Spent on its own wherever a locked way or a locked treasure needs one."};

struct RelicIcon {
    std::string_view id;
    std::string_view icon;
};
inline constexpr std::array<RelicIcon, 15> RELIC_ICONS = {{
    {"slime_core", "assets/sprites/items/relics/slime_core.png"},
    {"minotaur_horn", "assets/sprites/items/relics/minotaur_horn.png"},
    {"stone_heart", "assets/sprites/items/relics/stone_heart.png"},
    {"ancient_seed", "assets/sprites/items/relics/ancient_seed.png"},
    {"cyclops_eye", "assets/sprites/items/relics/cyclops_eye.png"},
    {"iron_edge", "assets/sprites/items/relics/iron_edge.png"},
    {"swift_boots", "assets/sprites/items/relics/swift_boots.png"},
    {"blink_feather", "assets/sprites/items/relics/blink_feather.png"},
    {"arcane_clock", "assets/sprites/items/relics/arcane_clock.png"},
    {"lucky_coin", "assets/sprites/items/relics/lucky_coin.png"},
    {"warlord_emblem", "assets/sprites/items/relics/warlord_emblem.png"},
    {"blood_moon_fang", "assets/sprites/items/relics/blood_moon_fang.png"},
    {"lich_phylactery", "assets/sprites/items/relics/lich_phylactery.png"},
    {"thorn_scale", "assets/sprites/items/relics/thorn_scale.png"},
    {"abyss_ember", "assets/sprites/items/relics/abyss_ember.png"},
}};

inline constexpr std::string_view RELIC_NOTE = "Passive — always active while carried.";

struct WeaponText {
    std::string_view name;  // the weapon's display name
    std::string_view description;
};
inline constexpr std::array<WeaponText, 9> WEAPON_DESCRIPTIONS = {{
    {"Sword",
     "A balanced blade: quick cuts on a tap, a heavier slash when charged. Its skill is Dash "
     "Slash."},
    {"Legendary Sword",
     "An ancient, shining blade that cuts harder than the common sword. Its skill is "
     "Radiant Dash."},
    {"Battle Axe",
     "A heavy axe whose wide swings catch several foes at once. Whirlwind spins it all around "
     "you."},
    {"War Hammer",
     "A slow, crushing hammer. Its skill, Quake Slam, shakes the ground and hurls back every foe "
     "close around you."},
    {"Crossbow",
     "Fires bolts from a safe distance, three at once with Triple Shot. Aim for exposed weak points "
     "such as the Cyclops eye."},
    {"Fire Staff",
     "Hurls fireballs; a long charge makes them faster and harder. Flame Burst sprays five in a "
     "fan."},
    {"Water Staff",
     "Looses water bubbles, three from a charged cast, and Water Wave sends four at once. Its "
     "best target is the Stone Golem."},
    {"Earth Staff",
     "Throws stone shards, three from a charged cast. Stone Barrage looses four in quick "
     "succession."},
    {"Lightning Staff",
     "Fires swift bolts that leap from foe to foe. Lightning Nova sends six out in every "
     "direction."},
}};

inline constexpr std::string_view GENERIC_STAFF_DESCRIPTION =
    "A magic weapon for range: tap to cast, hold to charge a stronger shot, and an active spell of its own.";
inline constexpr std::string_view GENERIC_WEAPON_DESCRIPTION = "A weapon you carry into the dungeon.";

// The rows by id; null for an id outside the table.
const ItemRow* find_potion(std::string_view id);
const ItemRow* find_material(std::string_view id);
// The relic's picture, or "" for an id outside the table.
std::string_view relic_icon(std::string_view relic_id);

// The description of a weapon by its display name: its own row; else, by the words of the name
// in lower case, the water, fire, earth or lightning staff's (each with "staff"); else the
// generic staff line for a name holding "staff"; else the generic weapon line.
std::string_view weapon_description(std::string_view display_name);

}  // namespace game::items
