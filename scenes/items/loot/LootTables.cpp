/*
 * Turns types, ids and rolls into table rows, with a fallback for values outside the tables. It
 * keeps no state and draws no random numbers.
 */
#include "scenes/items/loot/LootTables.h"

#include <algorithm>
#include <cctype>

namespace game {

const char* potion_image(int type) {
    return POTION_KINDS[size_t(std::clamp(type, 0, int(POTION_KINDS.size()) - 1))].image;
}

const PotionKind& potion_collected_as(int type) {
    if (type < 0 || type >= int(POTION_KINDS.size())) return POTION_KINDS[size_t(PotionType::HEALTH)];
    return POTION_KINDS[size_t(type)];
}

MaterialLook material_look(const std::string& item_id) {
    for (const MaterialKind& m : MATERIAL_KINDS)
        if (item_id == m.id) return {m.name, m.image, m.accent};
    std::string name;
    bool word_start = true;
    for (char c : item_id) {
        if (c == '_') c = ' ';
        // toupper and tolower are undefined for negative values, which a plain char may hold.
        const auto u = static_cast<unsigned char>(c);
        name += char(word_start ? std::toupper(u) : std::tolower(u));
        word_start = c == ' ';
    }
    return {name, "", eng::colors::white};
}

ChestChances chest_chances(int floor_number) {
    const int f = std::max(1, floor_number);
    // Epic gains 1 every third floor up to 12 at floor 24, Rare 1 per floor up to 34 at floor 14.
    return {std::clamp(4 + f / 3, 4, 12), std::clamp(20 + f, 20, 34)};
}

int chest_tier_for_roll(int floor_number, int roll) {
    const ChestChances c = chest_chances(floor_number);
    // Floor 6 has 6 and 26: rolls 0 to 5 are Epic, 6 to 31 Rare, the rest Common.
    if (roll < c.epic) return 2;
    if (roll < c.epic + c.rare) return 1;
    return 0;
}

}  // namespace game
