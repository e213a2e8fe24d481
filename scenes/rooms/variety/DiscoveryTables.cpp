/*
 * Finds display names by scanning small constant tables from the front; an unlisted lore id comes
 * back unchanged, an unlisted enemy id goes through capitalize_id.
 */
#include "scenes/rooms/variety/DiscoveryTables.h"

#include "scenes/DialogRules.h"

namespace game {

std::string lore_page_title(std::string_view lore_id) {
    for (const NamedId& page : LORE_PAGES)
        if (page.id == lore_id) return std::string(page.name);
    return std::string(lore_id);
}

std::string scroll_enemy_name(std::string_view enemy_id) {
    for (const NamedId& named : SCROLL_ENEMY_NAMES)
        if (named.id == enemy_id) return std::string(named.name);
    return capitalize_id(enemy_id);
}

}  // namespace game
