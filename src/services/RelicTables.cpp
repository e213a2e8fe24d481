/*
 * Looks up ids in the fixed tables by a linear search, which suits their small size.
 */
#include "src/services/RelicTables.h"

#include <algorithm>

namespace game {

// The pointer leads into the constant table, so it stays valid for the whole run and must not be
// freed.
const RelicDefinition* find_relic(std::string_view relic_id) {
    for (const auto& r : RELICS)
        if (r.id == relic_id) return &r;
    return nullptr;
}

namespace {
template <class A>
bool contains(const A& table, std::string_view id) {
    return std::find(table.begin(), table.end(), id) != table.end();
}
}  // namespace

bool is_lore_page_id(std::string_view id) {
    return contains(LORE_PAGE_IDS, id);
}
bool is_potion_id(std::string_view id) {
    return contains(POTION_IDS, id);
}
bool is_material_id(std::string_view id) {
    return contains(MATERIAL_IDS, id);
}

}  // namespace game
