/*
 * Turns plain values into the marked-up strings of the inventory page, keeping no state, so the
 * functions can be called in any order. The small helpers wrap text in colour and size tags, and
 * the public functions join those pieces into whole lines. For a weapon, the line built by
 * compare_markup is handed to weapon_details_markup, which sets it between the trait and the merge
 * progress. Missing fields get their fallbacks here, so callers can pass entries as they hold
 * them.
 */
#include "scenes/ui/pause/InventoryRules.h"

#include <algorithm>

#include "scenes/ui/Theme.h"
#include "scenes/ui/pause/ItemTables.h"

namespace game::inventory {

namespace {

std::string colored(std::string_view html, std::string_view text) {
    return "[color=" + std::string(html) + "]" + std::string(text) + "[/color]";
}

std::string small(const std::string& text) {
    return "[font_size=" + std::to_string(SMALL_FONT_SIZE) + "]" + text + "[/font_size]";
}

std::string header_pair(const char* label, int value, const char* html) {
    return colored(html, std::string(label) + "  [b]" + std::to_string(value) + "[/b]");
}

}  // namespace

std::string header_markup(int gold, int keys, int relics) {
    return "[center]" + header_pair("GOLD", gold, theme::INVENTORY_GOLD_HTML) + "     " +
           header_pair("KEYS", keys, theme::INVENTORY_KEYS_HTML) + "     " +
           header_pair("RELICS", relics, theme::INVENTORY_RELICS_HTML) + "[/center]";
}

// Counts of 1 or less add nothing, so an unequipped single copy gives an empty badge. Equipped
// with 3 copies gives "✓ x3".
std::string slot_badge(bool equipped, int copies) {
    std::string badge = equipped ? "✓" : "";
    if (std::max(1, copies) > 1) {
        if (!badge.empty()) badge += " ";
        badge += "x" + std::to_string(copies);
    }
    return badge;
}

std::string merge_caption(int level) {
    // Level 2 gives "Lv.3", and level 3 gives "Lv.3" again because of the cap.
    return "Merge → Lv." + std::to_string(std::min(3, level + 1));
}

// Works on a copy, so the caller's entry keeps its raw values.
WeaponInventoryEntry with_defaults(const WeaponInventoryEntry& entry) {
    WeaponInventoryEntry e = entry;
    if (e.name.empty()) e.name = "Weapon";
    e.level = std::max(1, e.level);
    e.copies = std::max(1, e.copies);
    // Zero has a meaning of its own: the details then read "Max merge level", and a negative need
    // ends up there too.
    e.merge_required = std::max(0, e.merge_required);
    if (e.trait_name.empty()) e.trait_name = "Standard";
    if (e.trait_rarity.empty()) e.trait_rarity = "Common";
    if (e.trait_desc.empty()) e.trait_desc = "No modifier";
    return e;
}

std::string weapon_title(const WeaponInventoryEntry& entry) {
    const WeaponInventoryEntry e = with_defaults(entry);
    return e.name + "\nLevel " + std::to_string(e.level);
}

std::string compare_markup(const std::optional<Carried>& carried, int index,
                           const WeaponInventoryEntry& entry) {
    if (!carried) return "";
    const int at = carried->equipped_index;
    // This check must come before the lookup below, which indexes the entries without one.
    if (at < 0 || at >= int(carried->entries.size())) return "";
    if (index == at) return small(colored(theme::COMPARE_BETTER_HTML, "Equipped"));

    const WeaponInventoryEntry& equipped = carried->entries[size_t(at)];
    // Both levels are raised to at least 1 first, so level 0 against level 1 counts as the same.
    // Level 3 against 1 gives 2, shown as "+2"; a negative difference brings its own minus sign.
    const int d = std::max(1, entry.level) - std::max(1, equipped.level);
    std::string level;
    if (d == 0)
        level = colored(theme::COMPARE_EVEN_HTML, "Same level");
    else
        level = colored(d > 0 ? theme::COMPARE_BETTER_HTML : theme::COMPARE_WORSE_HTML,
                        "Level " + std::string(d > 0 ? "+" : "") + std::to_string(d));

    // The same fallback as in with_defaults, so this line and the trait line name the same rarity.
    const std::string mine = entry.trait_rarity.empty() ? "Common" : entry.trait_rarity;
    const std::string theirs = equipped.trait_rarity.empty() ? "Common" : equipped.trait_rarity;
    const int rank_d = theme::rarity_rank(mine) - theme::rarity_rank(theirs);
    std::string trait;
    if (rank_d == 0)
        trait = colored(theme::COMPARE_EVEN_HTML, "Trait " + mine);
    else
        trait = colored(rank_d > 0 ? theme::COMPARE_BETTER_HTML : theme::COMPARE_WORSE_HTML,
                        "Trait " + mine + " vs " + theirs);
    return small(level + DOT + trait);
}

std::string weapon_details_markup(const WeaponInventoryEntry& entry, const std::string& compare) {
    const WeaponInventoryEntry e = with_defaults(entry);
    std::string text(items::weapon_description(e.name));
    if (!e.ability.empty()) text += "\n" + small(colored(theme::INVENTORY_SKILL_HTML, "Skill  " + e.ability));
    const std::string rarity_html = "#" + theme::rarity_hex(e.trait_rarity);
    text += "\n" + small(colored(rarity_html, e.trait_rarity + " " + e.trait_name + DOT + e.trait_desc));
    // An empty compare text still keeps its line, so the merge progress follows after a wider gap.
    text += "\n\n" + compare + "\n";
    if (e.merge_required == 0)
        text += colored(theme::INVENTORY_NOTE_HTML, "Max merge level");
    else
        text += colored(theme::INVENTORY_NOTE_HTML, "Merge progress: " + std::to_string(e.copies) + " / " +
                                                        std::to_string(e.merge_required) + " copies");
    return text;
}

std::string counted_title(std::string_view name, int count) {
    return std::string(name) + "\nx" + std::to_string(count);
}

std::string with_note(std::string_view description, std::string_view note) {
    return std::string(description) + "\n" + colored(theme::INVENTORY_NOTE_HTML, note);
}

}  // namespace game::inventory
