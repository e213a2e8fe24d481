/*
 * Answers what the field guide, the item entries and the codex show by searching small constant
 * tables, and asks the run record for relic texts, statuses and codex pages. The item functions
 * share one path: split the id at its colon, branch on the category, then look up the key. Nothing
 * is cached or changed here, so a status or badge is as fresh as the call that made it. An id the
 * tables do not know ends in a fallback, a capitalised name, a general label or an empty text, so
 * callers must be ready for an empty result.
 */
#include "scenes/ui/pause/GuideTables.h"

#include <algorithm>
#include <cstdio>

#include "engine/io/Resources.h"
#include "scenes/DialogRules.h"
#include "scenes/characters/Enemies/Base/EnemyArchetypes.h"
#include "scenes/ui/pause/GuideProse.h"
#include "scenes/ui/pause/ItemTables.h"
#include "src/services/SavedData.h"

namespace game::guide {

namespace {

constexpr std::string_view BOSS_SUFFIX = "_boss";
// The frame files tried after the portrait, in order.
constexpr std::string_view PICTURE_FRAMES[] = {"idle", "move", "wake"};

// Matches the key exactly, case included. The pointer leads into the constant table, so it stays
// valid after the call; null means no such weapon.
const WeaponEntry* find_weapon(std::string_view key) {
    for (const WeaponEntry& w : ITEM_GUIDE_WEAPONS)
        if (w.key == key) return &w;
    return nullptr;
}

std::string_view utility_icon(std::string_view key) {
    for (const NamedId& u : ITEM_GUIDE_UTILITY_ICONS)
        if (u.id == key) return u.name;
    return {};
}

std::string_view source_of(std::string_view kind) {
    for (const SourceLine& s : ITEM_SOURCES)
        if (s.kind == kind) return s.sentence;
    return {};
}

// The format may take one or two ints: with a single %d the second argument is simply ignored.
// Output beyond 63 bytes is cut off, which matters if a longer label is added.
std::string formatted(const char* format, int a, int b = 0) {
    char buf[64];
    std::snprintf(buf, sizeof buf, format, a, b);
    return buf;
}

}  // namespace

std::string enemy_name(std::string_view enemy_id) {
    for (const NamedId& n : FIELD_GUIDE_NAMES)
        if (n.id == enemy_id) return std::string(n.name);
    return capitalize_id(enemy_id);
}

std::string_view drop_text(std::string_view enemy_id) {
    // The length is compared first because the subtraction is unsigned: for a three-letter id, 3 -
    // 5 would wrap to a huge position and substr would throw. Bosses are settled before the heavy
    // list is searched.
    if (enemy_id.size() >= BOSS_SUFFIX.size() &&
        enemy_id.substr(enemy_id.size() - BOSS_SUFFIX.size()) == BOSS_SUFFIX)
        return DROPS_BOSS;
    if (std::find(HEAVY_DROP_IDS.begin(), HEAVY_DROP_IDS.end(), enemy_id) != HEAVY_DROP_IDS.end())
        return DROPS_HEAVY;
    return DROPS_COMMON;
}

std::string matchup_note_markup(std::string_view enemy_id) {
    std::string out;
    for (const MatchupNote& note : MATCHUP_NOTES) {
        if (note.id != enemy_id) continue;
        for (const NoteItem& item : note.items) {
            // The minotaur's second item is empty, so its note stops after one. The spaces go in
            // only when something is already written, so a note never starts or ends with them.
            if (item.text.empty()) break;
            if (!out.empty()) out += "   ";
            out += "[color=" + std::string(item.color_html) + "]" + std::string(item.text) + "[/color]";
        }
    }
    return out;
}

std::string enemy_picture_path(std::string_view enemy_id, const ResourceExists& exists) {
    const std::string folder = "assets/sprites/enemies/" + std::string(visual_kind(enemy_id)) + "/";
    // An empty std::function tests false, and calling it would throw; that is why a missing
    // checker falls through to the content tree.
    auto there = [&exists](const std::string& path) {
        return exists ? exists(path) : eng::resource_exists(path);
    };
    if (const std::string portrait = folder + "portrait.png"; there(portrait)) return portrait;
    for (std::string_view anim : PICTURE_FRAMES)
        if (const std::string frame = folder + std::string(anim) + "_00.png"; there(frame)) return frame;
    return {};
}

// --- the items ---

ItemId split_item_id(std::string_view item_id) {
    // Only the first colon splits, so "a:b:c" gives "a" and "b:c". Both parts are views into the
    // caller's text and must not outlive it.
    const size_t colon = item_id.find(':');
    if (colon == std::string_view::npos) return {{}, item_id};
    return {item_id.substr(0, colon), item_id.substr(colon + 1)};
}

// An unknown key in a known category drops out of the chain and reaches the capitalised key at the
// end. Relics do not: their answer is whatever the record returns.
std::string item_name(std::string_view item_id, const SavedData& record) {
    const auto [category, key] = split_item_id(item_id);
    if (category == "weapon") {
        if (const WeaponEntry* w = find_weapon(key)) return std::string(w->name);
    } else if (category == "potion") {
        if (const items::ItemRow* p = items::find_potion(key)) return std::string(p->name);
    } else if (category == "material") {
        if (const items::ItemRow* m = items::find_material(key)) return std::string(m->name);
    } else if (category == "relic") {
        return record.get_relic_name(std::string(key));
    } else if (category == "utility") {
        if (key == "silver_key") return std::string(items::SILVER_KEY.name);
        if (key == "lore_scroll") return "Ancient Scroll";
    }
    return capitalize_id(key);
}

std::string_view item_type_label(std::string_view item_id) {
    const std::string_view category = split_item_id(item_id).category;
    if (category == "weapon") return "WEAPON";
    if (category == "potion") return "POTION";
    if (category == "material") return "UPGRADE MATERIAL";
    if (category == "relic") return "RELIC";
    if (category == "utility") return "DUNGEON ITEM";
    return "ITEM";
}

std::string item_description(std::string_view item_id, const SavedData& record) {
    const auto [category, key] = split_item_id(item_id);
    // Weapon descriptions are looked up by shown name, not by key: "weapon:StaffFire" asks for
    // "Fire Staff". Renaming a weapon in ITEM_GUIDE_WEAPONS therefore affects its description too.
    if (category == "weapon") return std::string(items::weapon_description(item_name(item_id, record)));
    if (category == "potion") {
        const items::ItemRow* p = items::find_potion(key);
        return p ? std::string(p->description) : std::string();
    }
    if (category == "material") {
        const items::ItemRow* m = items::find_material(key);
        return m ? std::string(m->description) : std::string();
    }
    if (category == "relic") return record.get_relic_description(std::string(key));
    // From here the category is no longer checked, so a bare "silver_key" gets its description as
    // well, whereas item_name and item_icon want the "utility" category.
    if (key == "silver_key") return std::string(SILVER_KEY_DESCRIPTION);
    if (key == "lore_scroll") return std::string(LORE_SCROLL_DESCRIPTION);
    return {};
}

std::string item_status(std::string_view item_id, const SavedData& record) {
    const auto [category, k] = split_item_id(item_id);
    const std::string key(k);
    if (category == "weapon")
        return formatted("Lv%d  •  Copies %d", record.get_weapon_level(key),
                         record.get_weapon_copy_count(key));
    if (category == "potion") return formatted("Owned %d", record.get_potion_count(key));
    if (category == "material") return formatted("Owned %d", record.get_material_count(key));
    // A relic has no count. One the run does not hold reads "Discovered", without a check that it
    // was ever found; that is left to the caller.
    if (category == "relic") return record.has_relic(key) ? "Acquired" : "Discovered";
    if (key == "silver_key") return formatted("Owned %d", record.keys);
    if (key == "lore_scroll")
        return formatted("Pages %d / %d", int(record.lore_pages.size()),
                         int(SavedData::LORE_PAGE_IDS.size()));
    return {};
}

std::string_view item_source(std::string_view item_id) {
    const auto [category, key] = split_item_id(item_id);
    // The two utility items have a sentence each, so they are looked up by key:
    // "utility:silver_key" asks for "silver_key", while "relic:iron_edge" asks for "relic".
    return source_of(category == "utility" ? key : category);
}

std::string_view item_icon(std::string_view item_id) {
    const auto [category, key] = split_item_id(item_id);
    if (category == "weapon") {
        const WeaponEntry* w = find_weapon(key);
        return w ? w->icon : std::string_view{};
    }
    if (category == "potion") {
        const items::ItemRow* p = items::find_potion(key);
        return p ? p->icon : std::string_view{};
    }
    if (category == "material") {
        const items::ItemRow* m = items::find_material(key);
        return m ? m->icon : std::string_view{};
    }
    if (category == "relic") return items::relic_icon(key);
    if (category == "utility") return utility_icon(key);
    return {};
}

// --- the codex ---

std::string codex_badge(int unread) {
    return unread <= 0 ? std::string("Codex") : formatted("Codex  -  %d NEW", unread);
}

int codex_opening_index(const SavedData& record) {
    // Runs upwards and returns at the first hit, which makes it the lowest page. A page must be
    // both unlocked and unread to count.
    for (int i = 0; i < CODEX_PAGE_COUNT; ++i) {
        const std::string id(LORE_PAGES[size_t(i)].id);
        if (record.has_lore_page(id) && record.is_lore_unread(id)) return i;
    }
    return 0;
}

}  // namespace game::guide
