/*
 * Finds item texts and pictures by searching the constant tables from front to back. The results
 * point into those tables, which live as long as the program, so callers may keep them.
 */
#include "scenes/ui/pause/ItemTables.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace game::items {

namespace {

template <size_t N>
const ItemRow* find_row(const std::array<ItemRow, N>& rows, std::string_view id) {
    for (const ItemRow& r : rows)
        if (r.id == id) return &r;
    return nullptr;
}

std::string_view own_description(std::string_view name) {
    for (const WeaponText& w : WEAPON_DESCRIPTIONS)
        if (w.name == name) return w.description;
    return {};
}

}  // namespace

const ItemRow* find_potion(std::string_view id) {
    return find_row(POTIONS, id);
}

const ItemRow* find_material(std::string_view id) {
    return find_row(MATERIALS, id);
}

std::string_view relic_icon(std::string_view relic_id) {
    for (const RelicIcon& r : RELIC_ICONS)
        if (r.id == relic_id) return r.icon;
    return {};
}

std::string_view weapon_description(std::string_view display_name) {
    // The exact, case-sensitive name wins; an empty result means no row matched.
    if (std::string_view own = own_description(display_name); !own.empty()) return own;
    std::string lower(display_name);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    // Every fallback but the last needs this word: "Fire Sword" gets the generic weapon line.
    const bool staff = lower.find("staff") != std::string::npos;
    if (staff) {
        // The first element found in this order decides, so a staff naming both fire and water
        // gets the water text.
        for (const char* element : {"water", "fire", "earth", "lightning"}) {
            if (lower.find(element) == std::string::npos) continue;
            // Rebuilds the table's spelling: "fire" becomes "F" + "ire" + " Staff". The returned
            // view points into the table, not into this local string.
            std::string row(1, char(std::toupper(static_cast<unsigned char>(element[0]))));
            row += std::string(element + 1) + " Staff";
            return own_description(row);
        }
        return GENERIC_STAFF_DESCRIPTION;
    }
    return GENERIC_WEAPON_DESCRIPTION;
}

}  // namespace game::items
