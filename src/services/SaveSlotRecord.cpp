/*
 * Converts a slot record to JSON text and back, and condenses a parsed slot file into the few
 * values a slot button shows. Writing copies the fields one to one, while reading turns a missing,
 * mistyped or out-of-range value into a usable one, so the caller gets a complete record. The full
 * reader and the summary share one hit point migration and therefore agree on old files. No state
 * is kept between calls: the parsed root and the current time come from the caller. A new stored
 * field needs the same key in both the writer and the reader.
 */
#include "src/services/SaveSlotRecord.h"

#include <algorithm>

#include "engine/math/MathUtil.h"
#include "src/services/RelicTables.h"
#include "src/services/SaveJson.h"
#include "src/services/WeaponProgression.h"

namespace game {

using savejson::Json;

// Puts a zero under every id of the table, so a fresh record already has a key for each potion.
// read_stock relies on this, because it fills existing keys and never adds one.
std::map<std::string, int> default_potion_counts() {
    std::map<std::string, int> m;
    for (auto id : POTION_IDS) m[std::string(id)] = 0;
    return m;
}

// Works like the potion counts: an id added to MATERIAL_IDS shows up in fresh records and is then
// also read from files.
std::map<std::string, int> default_material_counts() {
    std::map<std::string, int> m;
    for (auto id : MATERIAL_IDS) m[std::string(id)] = 0;
    return m;
}

// --- writer ---

Json slot_record_to_json(const SaveSlotRecord& r) {
    Json j = Json::object();
    // Written as the record holds it. The number tells migrate_slot_hp which scale `hp` is on, so
    // the two must match when a record is written.
    j["version"] = r.version;
    j["num_floor"] = r.num_floor;
    j["last_spawn_room_index"] = r.last_spawn_room_index;
    j["floor_seed"] = r.floor_seed;
    j["hp"] = r.hp;
    j["equipped_weapon_index"] = r.equipped_weapon_index;
    j["keys"] = r.keys;
    j["floor_key_collected"] = r.floor_key_collected;
    j["floor_chest_opened"] = r.floor_chest_opened;
    j["floor_shop_used"] = r.floor_shop_used;
    j["potion_counts"] = r.potion_counts;
    j["material_counts"] = r.material_counts;
    j["gold"] = r.gold;
    j["relic_ids"] = r.relic_ids;
    // String-keyed maps become JSON objects, and an empty one becomes {} rather than null. The
    // reader accepts only objects under these keys.
    j["weapon_levels"] = Json(r.weapon_levels);
    j["weapon_copies"] = Json(r.weapon_copies);
    j["weapon_traits"] = Json(r.weapon_traits);
    j["run_kills"] = r.run_kills;
    j["run_elites"] = r.run_elites;
    j["run_bosses"] = r.run_bosses;
    j["run_damage"] = r.run_damage;
    j["run_rooms"] = r.run_rooms;
    j["run_secrets"] = r.run_secrets;
    j["run_chests"] = r.run_chests;
    j["run_gold_gained"] = r.run_gold_gained;
    j["run_codex_discoveries"] = r.run_codex_discoveries;
    j["run_started_unix"] = r.run_started_unix;
    j["enemy_kill_counts"] = Json(r.enemy_kill_counts);
    j["enemy_discovered"] = Json(r.enemy_discovered);
    j["item_discovered"] = Json(r.item_discovered);
    j["tutorial_hints_seen"] = Json(r.tutorial_hints_seen);
    j["lore_pages"] = r.lore_pages;
    j["lore_unread"] = r.lore_unread;
    j["floor_mission"] = floor_mission_to_json(r.floor_mission);
    j["run_log"] = r.run_log;
    j["weapon_paths"] = r.weapon_paths;
    j["saved_unix"] = r.saved_unix;
    return j;
}

std::string slot_record_to_text(const SaveSlotRecord& r) {
    return savejson::to_text(slot_record_to_json(r)) + "\n";
}

// --- reader ---

namespace {

// A negative number becomes 0, as does a missing or mistyped one.
int read_non_negative(const Json& root, const char* key) {
    return std::max(0, savejson::read_int(root, key, 0));
}

// Walks the ids already in `stock`, not those in the file, so unknown ids in the file are ignored.
// If the whole member is missing or no object, the stock keeps what it held.
void read_stock(const Json& root, const char* key, std::map<std::string, int>& stock) {
    const Json* obj = savejson::object_member(root, key);
    if (!obj) return;
    // `count` refers into the map, so this assigns in place. An id the file lacks, or a stored -2,
    // ends up as 0.
    for (auto& [id, count] : stock) count = std::max(0, savejson::read_int(*obj, id.c_str(), 0));
}

// Each number entry of an object member, converted by `fix`; other entries are dropped.
template <class Fix>
std::map<std::string, int> read_number_map(const Json& root, const char* key, Fix fix) {
    std::map<std::string, int> out;
    const Json* obj = savejson::object_member(root, key);
    if (!obj) return out;
    // The value is cut to a whole number and narrowed to int before `fix` sees it: 2.9 arrives as
    // 2, and 5000000000 as the largest int. The keys are not checked against any table.
    for (auto it = obj->begin(); it != obj->end(); ++it)
        if (auto n = savejson::whole(it.value())) out[it.key()] = fix(savejson::clamp_to_int(*n));
    return out;
}

// Keeps only entries holding the boolean true; false, 1 or "true" are dropped. An absent key
// therefore means the same as false.
std::map<std::string, bool> read_true_map(const Json& root, const char* key) {
    std::map<std::string, bool> out;
    const Json* obj = savejson::object_member(root, key);
    if (!obj) return out;
    for (auto it = obj->begin(); it != obj->end(); ++it)
        if (it.value().is_boolean() && it.value().get<bool>()) out[it.key()] = true;
    return out;
}

// The text elements of an array member that `keep` accepts, without repeats, in order.
template <class Keep>
std::vector<std::string> read_unique_texts(const Json& root, const char* key, Keep keep) {
    std::vector<std::string> out;
    const Json* arr = savejson::array_member(root, key);
    if (!arr) return out;
    for (const Json& e : *arr) {
        if (!e.is_string()) continue;
        std::string s = e.get<std::string>();
        // The first occurrence decides the position and later repeats are skipped. The search is
        // linear, which suits the short lists that remain after `keep` has filtered by id.
        if (keep(s) && std::find(out.begin(), out.end(), s) == out.end()) out.push_back(std::move(s));
    }
    return out;
}

}  // namespace

// Works on the raw file instead of a finished record, so the summary can use it without a full
// read. The result is never negative.
int migrate_slot_hp(const Json& root) {
    const int version = savejson::read_int(root, "version", 1);
    const int stored = std::max(0, savejson::read_int(root, "hp", BASE_PLAYER_HP));
    // These versions already store hit points on the present scale, so the value passes through
    // unchanged.
    if (version >= 6 || version == 4) return stored;
    const Json* relics = savejson::array_member(root, "relic_ids");
    // Runs `fn` on each text in the relic list and does nothing when the list is missing.
    auto each_relic = [&](auto fn) {
        if (!relics) return;
        for (const Json& e : *relics)
            if (e.is_string()) fn(e.get<std::string>());
    };
    if (version == 3) {
        // In version 3 a value above 4 is taken to be on the 100 scale already.
        if (stored > LEGACY_BASE_PLAYER_HP) return stored;
        // A value of 1 to 4 is ambiguous, so progress decides: with rooms cleared or a floor above
        // 1 it is read as an old-scale value and refilled to the full maximum. For example, hp 3
        // with run_rooms 5 and no relics gives 100. Without progress, or at 0, it stays as stored.
        const bool progressed =
            savejson::read_int(root, "run_rooms", 0) > 0 || savejson::read_int(root, "num_floor", 1) > 1;
        if (!progressed || stored <= 0) return stored;
        int64_t full = BASE_PLAYER_HP;
        each_relic([&](const std::string& id) {
            if (const RelicDefinition* r = find_relic(id))
                if (const RelicEffect* e = r->find_effect("max_hp")) full += static_cast<int64_t>(e->value);
        });
        return savejson::clamp_to_int(full);
    }
    // Versions 1, 2, 5 and any other older or unknown number: the 4-HP scale.
    const int legacy = std::max(0, savejson::read_int(root, "hp", LEGACY_BASE_PLAYER_HP));
    // The share of the old maximum is carried over to the new one, with both maxima raised by the
    // relics held. For example, hp 3 with slime_core has old_max 5 and new_max 115; the ratio 0.6
    // gives 69.
    int64_t old_max = LEGACY_BASE_PLAYER_HP;
    int64_t new_max = BASE_PLAYER_HP;
    each_relic([&](const std::string& id) {
        if (id == "slime_core") old_max += 1, new_max += 15;
        if (id == "stone_heart") old_max += 2, new_max += 25;
    });
    double ratio = static_cast<double>(legacy) / static_cast<double>(std::max<int64_t>(1, old_max));
    // A stored value above the old maximum counts as full health: 10 of 4 gives 100, not 250.
    ratio = std::clamp(ratio, 0.0, 1.0);
    return savejson::clamp_to_int(eng::round_to_int(ratio * static_cast<double>(new_max)));
}

SaveSlotRecord slot_record_from_json(const Json& root, int64_t now, SlotReadNotes* notes) {
    using savejson::read_int;
    SaveSlotRecord r;
    // Keeps the number found in the file although `hp` below is already migrated. The record needs
    // SAVE_VERSION before it is written, or the next read would migrate `hp` a second time.
    r.version = read_int(root, "version", 1);
    r.num_floor = read_int(root, "num_floor", 1);
    r.last_spawn_room_index = read_int(root, "last_spawn_room_index", -1);
    r.floor_seed = savejson::read_int64(root, "floor_seed", 0);
    r.hp = migrate_slot_hp(root);
    r.equipped_weapon_index = read_non_negative(root, "equipped_weapon_index");
    r.keys = read_non_negative(root, "keys");
    r.floor_key_collected = savejson::read_true(root, "floor_key_collected");
    r.floor_chest_opened = savejson::read_true(root, "floor_chest_opened");
    r.floor_shop_used = savejson::read_true(root, "floor_shop_used");
    read_stock(root, "potion_counts", r.potion_counts);
    read_stock(root, "material_counts", r.material_counts);
    r.gold = read_non_negative(root, "gold");
    r.relic_ids = read_unique_texts(root, "relic_ids", [](const std::string& s) { return is_relic_id(s); });
    r.weapon_levels =
        read_number_map(root, "weapon_levels", [](int v) { return std::clamp(v, 1, WEAPON_MAX_LEVEL); });
    // A listed weapon counts as at least one copy, so 0 or a negative number is raised to 1.
    r.weapon_copies = read_number_map(root, "weapon_copies", [](int v) { return std::max(1, v); });
    if (const Json* traits = savejson::object_member(root, "weapon_traits"))
        for (auto it = traits->begin(); it != traits->end(); ++it)
            if (it.value().is_string() && is_weapon_trait_id(it.value().get<std::string>()))
                r.weapon_traits[it.key()] = it.value().get<std::string>();
    r.run_kills = read_non_negative(root, "run_kills");
    r.run_elites = read_non_negative(root, "run_elites");
    r.run_bosses = read_non_negative(root, "run_bosses");
    r.run_damage = read_non_negative(root, "run_damage");
    r.run_rooms = read_non_negative(root, "run_rooms");
    r.run_secrets = read_non_negative(root, "run_secrets");
    r.run_chests = read_non_negative(root, "run_chests");
    r.run_gold_gained = read_non_negative(root, "run_gold_gained");
    r.run_codex_discoveries = read_non_negative(root, "run_codex_discoveries");
    // A file without a start time is treated as a run that starts at `now`.
    r.run_started_unix = savejson::read_int64(root, "run_started_unix", now);
    r.enemy_kill_counts = read_number_map(root, "enemy_kill_counts", [](int v) { return std::max(0, v); });
    r.enemy_discovered = read_true_map(root, "enemy_discovered");
    // A recorded kill implies the enemy was met, so it is marked even if the file lacks the
    // discovery. This must follow the read of both maps.
    for (const auto& [id, count] : r.enemy_kill_counts)
        if (count > 0) r.enemy_discovered[id] = true;
    r.item_discovered = read_true_map(root, "item_discovered");
    r.tutorial_hints_seen = read_true_map(root, "tutorial_hints_seen");
    r.lore_pages =
        read_unique_texts(root, "lore_pages", [](const std::string& s) { return is_lore_page_id(s); });
    // Only pages that are also unlocked may be unread. The check looks at r.lore_pages, which must
    // therefore be filled first.
    r.lore_unread = read_unique_texts(root, "lore_unread", [&](const std::string& s) {
        return std::find(r.lore_pages.begin(), r.lore_pages.end(), s) != r.lore_pages.end();
    });
    if (const Json* m = savejson::member(root, "floor_mission"))
        r.floor_mission = floor_mission_from_json(*m);
    if (const Json* log = savejson::array_member(root, "run_log")) {
        for (const Json& e : *log)
            if (e.is_string()) r.run_log.push_back(e.get<std::string>());
        // Drops from the front so that the last entries stay: of 83 texts the first 3 go.
        if (r.run_log.size() > RUN_LOG_LIMIT)
            r.run_log.erase(r.run_log.begin(), r.run_log.end() - static_cast<std::ptrdiff_t>(RUN_LOG_LIMIT));
    }
    if (const Json* paths = savejson::array_member(root, "weapon_paths")) {
        // The path is checked before the limit, so an unusable entry neither takes a place nor
        // counts as over the limit. With 70 valid and 2 unknown paths, 64 are stored, 6 are
        // counted and 2 are listed as dropped.
        for (const Json& e : *paths) {
            std::string path = e.is_string() ? e.get<std::string>() : std::string();
            std::string canonical = canonical_weapon_scene_path(path);
            if (canonical.empty()) {
                if (notes)
                    notes->dropped_weapon_paths.push_back(e.is_string() ? path : std::string("(not a text)"));
                continue;
            }
            if (r.weapon_paths.size() >= STORED_WEAPON_LIMIT) {
                if (notes) ++notes->weapons_over_limit;
                continue;
            }
            r.weapon_paths.push_back(std::move(canonical));
        }
    }
    r.saved_unix = savejson::read_int64(root, "saved_unix", 0);
    return r;
}

SlotSummary slot_summary_from_json(const Json& root) {
    SlotSummary s;
    s.exists = true;
    // Shows floor 1 even when the file stores 0 or less.
    s.floor = std::max(1, savejson::read_int(root, "num_floor", 1));
    s.hp = migrate_slot_hp(root);
    s.keys = read_non_negative(root, "keys");
    s.gold = read_non_negative(root, "gold");
    if (const Json* relics = savejson::array_member(root, "relic_ids"))
        s.relics = savejson::clamp_to_int(static_cast<int64_t>(relics->size()));
    return s;
}

Json slot_summary_to_json(const SlotSummary& s) {
    return Json{{"exists", s.exists}, {"floor", s.floor}, {"hp", s.hp},
                {"keys", s.keys},     {"gold", s.gold},   {"relics", s.relics}};
}

}  // namespace game
