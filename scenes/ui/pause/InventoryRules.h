#pragma once
// The inventory page's texts, worked out from plain values: the header, a slot's badge, the
// merge caption, a weapon's details and its compare line against the equipped weapon. The page
// (InventoryPage.h) puts them on screen.
#include <optional>
#include <string>
#include <vector>

#include "scenes/characters/Player/WeaponInventoryEntry.h"

namespace game::inventory {

// The separator of the parts of one details line.
inline constexpr const char* DOT = "  ·  ";
inline constexpr int SMALL_FONT_SIZE = 7;
inline constexpr float TITLE_LIGHTEN = 0.18f;

// "GOLD  <b>12</b>     KEYS  <b>1</b>     RELICS  <b>2</b>", centred, each pair in its colour.
std::string header_markup(int gold, int keys, int relics);

// "✓" on the equipped slot, then "x<copies>" above one copy, joined by a space.
std::string slot_badge(bool equipped, int copies);

// "Merge → Lv.<next>", the next level never above 3.
std::string merge_caption(int level);

// An entry with the defaults the details fall back on: name "Weapon", level and copies at
// least 1, a merge need of at least 0, trait "Standard", rarity "Common", "No modifier".
WeaponInventoryEntry with_defaults(const WeaponInventoryEntry& entry);

// "<name>\nLevel <level>".
std::string weapon_title(const WeaponInventoryEntry& entry);

// What the compare line measures against: the player's fresh entries and its equipped index.
struct Carried {
    std::vector<WeaponInventoryEntry> entries;
    int equipped_index = -1;
};

// The compare line of slot `index` (small type): empty without `carried` or when the equipped
// index is not one of its entries; "Equipped" for the equipped slot; else the level difference
// and the trait rarity against the equipped entry, joined by DOT.
std::string compare_markup(const std::optional<Carried>& carried, int index,
                           const WeaponInventoryEntry& entry);

// The weapon's details text: its description, the skill line, the trait line, an empty line,
// the compare line and the merge progress.
std::string weapon_details_markup(const WeaponInventoryEntry& entry, const std::string& compare);

// A potion's or material's title: "<name>\nx<count>".
std::string counted_title(std::string_view name, int count);

// A description followed by a grey note line.
std::string with_note(std::string_view description, std::string_view note);

}  // namespace game::inventory
