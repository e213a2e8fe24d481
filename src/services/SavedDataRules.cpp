// SavedData: the rules by which a run grows: relics, gold, stocks, run statistics,
// discoveries, codex pages, the run log and one-time hints.
#include <algorithm>
#include <cstdio>

#include "engine/math/MathUtil.h"
#include "engine/os/OS.h"
#include "src/services/SaveJson.h"
#include "src/services/SavedData.h"

namespace game {

using savejson::sat_add;

namespace {

// Trims spaces and control characters from both ends. The unsigned cast keeps bytes above 127,
// such as those of UTF-8 letters, from comparing as negative and being cut off. Text made only of
// blanks comes back empty, which the callers test for.
std::string strip(const std::string& s) {
    size_t b = 0, e = s.size();
    while (b < e && static_cast<unsigned char>(s[b]) <= ' ') ++b;
    while (e > b && static_cast<unsigned char>(s[e - 1]) <= ' ') --e;
    return s.substr(b, e - b);
}

template <class V>
bool has_text(const V& list, const std::string& s) {
    return std::find(list.begin(), list.end(), s) != list.end();
}

// Looks up with find instead of operator[], so asking about an unknown id does not insert an
// entry. An entry stored as false counts as not set.
bool flag_set(const std::map<std::string, bool>& m, const std::string& id) {
    auto it = m.find(id);
    return it != m.end() && it->second;
}

// A missing entry and a negative stored count both read as 0.
int stock_of(const std::map<std::string, int>& m, const std::string& id) {
    auto it = m.find(id);
    return it == m.end() ? 0 : std::max(0, it->second);
}

}  // namespace

// --- relics ---

bool SavedData::add_relic(const std::string& relic_id) {
    // Refusing relics already held matters beyond the list itself: get_relic_int and
    // get_relic_multiplier go through relic_ids entry by entry, so a duplicate would apply its
    // effect twice.
    if (!is_relic_id(relic_id) || has_relic(relic_id)) return false;
    relic_ids.push_back(relic_id);
    mark_item("relic:" + relic_id);
    save_current_slot();
    return true;
}

bool SavedData::has_relic(const std::string& relic_id) const {
    return has_text(relic_ids, relic_id);
}

const RelicDefinition* SavedData::get_relic_definition(const std::string& relic_id) const {
    return find_relic(relic_id);
}

std::string SavedData::get_relic_name(const std::string& relic_id) const {
    const RelicDefinition* r = find_relic(relic_id);
    // An unknown id is returned as its own name, so the caller still has something to display.
    return r ? std::string(r->name) : relic_id;
}

std::string SavedData::get_relic_description(const std::string& relic_id) const {
    const RelicDefinition* r = find_relic(relic_id);
    return r ? std::string(r->description) : std::string();
}

std::string SavedData::get_signature_relic_for_boss(const std::string& boss_kind) const {
    for (const auto& row : BOSS_SIGNATURE_RELICS)
        if (row.boss_kind == boss_kind) return std::string(row.relic_id);
    return {};
}

std::vector<std::string> SavedData::get_general_relic_candidates() const {
    std::vector<std::string> out;
    for (auto id : GENERAL_RELIC_IDS)
        if (!has_relic(std::string(id))) out.emplace_back(id);
    return out;
}

// Adds up one effect over the held relics; relics without it contribute nothing. The sum is kept
// in 64 bits and clamped to int at the end. The cast applies to each value before adding, so
// values of 1.5 and 1.5 would give 2, not 3.
int SavedData::get_relic_int(const std::string& effect) const {
    int64_t sum = 0;
    for (const auto& id : relic_ids)
        if (const RelicDefinition* r = find_relic(id))
            if (const RelicEffect* e = r->find_effect(effect)) sum += static_cast<int64_t>(e->value);
    return savejson::clamp_to_int(sum);
}

// Multiplies the effect over the held relics, so 1.2 and 1.5 give 1.8. With no matching relic the
// result is the neutral 1.0.
double SavedData::get_relic_multiplier(const std::string& effect) const {
    double product = 1.0;
    for (const auto& id : relic_ids)
        if (const RelicDefinition* r = find_relic(id))
            if (const RelicEffect* e = r->find_effect(effect)) product *= e->value;
    return product;
}

bool SavedData::has_relic_synergy(const std::string& relic_id, const std::string& weapon_key) const {
    if (!has_relic(relic_id)) return false;
    const std::string& k = weapon_key;
    if (relic_id == "iron_edge") return k == "Sword" || k == "LegendarySword";
    if (relic_id == "stone_heart") return k == "StaffEarth";
    if (relic_id == "ancient_seed") return k == "StaffWater";
    // rfind with position 0 can match only at the start, so this accepts any key that begins with
    // "Staff".
    if (relic_id == "cyclops_eye") return k == "Crossbow" || k.rfind("Staff", 0) == 0;
    if (relic_id == "minotaur_horn")
        return k == "Sword" || k == "LegendarySword" || k == "WarHammer" || k == "BattleAxe";
    return false;
}

// --- gold and stocks ---

void SavedData::add_gold(int amount) {
    if (amount <= 0) return;
    double scaled = eng::round_half_away(static_cast<double>(amount) * get_relic_multiplier("gold_mult"));
    // The upper limit is tested before the cast, because converting a double outside the int range
    // is undefined. An amount of 10 at a multiplier of 1.25 becomes 12.5 and rounds to 13; a small
    // multiplier still leaves at least 1 gold.
    int gained = scaled >= 2147483647.0 ? 2147483647 : std::max(1, static_cast<int>(scaled));
    gold = sat_add(gold, gained);
    run_gold_gained = sat_add(run_gold_gained, gained);
    save_current_slot();
}

bool SavedData::spend_gold(int amount) {
    // Rejecting amounts of 0 or less keeps a negative price from adding gold, and the balance test
    // keeps gold from dropping below zero.
    if (amount <= 0 || gold < amount) return false;
    gold -= amount;
    save_current_slot();
    return true;
}

void SavedData::add_potion(const std::string& potion_id, int amount) {
    if (amount <= 0 || !is_potion_id(potion_id)) return;
    // operator[] creates the entry at 0 on first use, which is why the id is validated first. A
    // negative stored stock is raised to 0 before adding, so -3 plus 2 gives 2.
    int& stock = potion_counts[potion_id];
    stock = sat_add(std::max(0, stock), amount);
    mark_item("potion:" + potion_id);
    save_current_slot();
}

int SavedData::get_potion_count(const std::string& potion_id) const {
    return is_potion_id(potion_id) ? stock_of(potion_counts, potion_id) : 0;
}

bool SavedData::consume_potion(const std::string& potion_id) {
    // A positive count proves that the id is valid and the entry exists, so the subtraction can
    // neither create an entry nor go below zero.
    if (get_potion_count(potion_id) <= 0) return false;
    potion_counts[potion_id] -= 1;
    save_current_slot();
    return true;
}

void SavedData::add_material(const std::string& material_id, int amount) {
    // Same order as add_potion: the id is checked before operator[] can create an entry for it.
    if (amount <= 0 || !is_material_id(material_id)) return;
    int& stock = material_counts[material_id];
    stock = sat_add(std::max(0, stock), amount);
    mark_item("material:" + material_id);
    save_current_slot();
}

int SavedData::get_material_count(const std::string& material_id) const {
    return is_material_id(material_id) ? stock_of(material_counts, material_id) : 0;
}

bool SavedData::consume_material(const std::string& material_id) {
    if (get_material_count(material_id) <= 0) return false;
    material_counts[material_id] -= 1;
    save_current_slot();
    return true;
}

// --- run statistics and discoveries ---

void SavedData::register_enemy_defeat(bool is_boss, bool is_elite, const std::string& enemy_id) {
    // The three counters overlap: an enemy that is both elite and boss raises all of them by one.
    // An empty enemy_id still counts towards the run but leaves the per-enemy records alone.
    run_kills = sat_add(run_kills, 1);
    if (is_elite) run_elites = sat_add(run_elites, 1);
    if (is_boss) run_bosses = sat_add(run_bosses, 1);
    if (!enemy_id.empty()) {
        int& count = enemy_kill_counts[enemy_id];
        count = sat_add(std::max(0, count), 1);
        enemy_discovered[enemy_id] = true;
    }
    advance_floor_mission("kills", 1);
    // Needed even though advance_floor_mission can save: it does so only when it creates or
    // completes a mission, so partial progress and the counters above rely on this call.
    save_current_slot();
}

// Changes only the total in memory; unlike the kill and room counters it does not save.
void SavedData::register_damage_dealt(int amount) {
    if (amount > 0) run_damage = sat_add(run_damage, amount);
}

void SavedData::register_room_clear() {
    run_rooms = sat_add(run_rooms, 1);
    advance_floor_mission("rooms", 1);
    save_current_slot();
}

void SavedData::register_secret_found() {
    run_secrets = sat_add(run_secrets, 1);
    save_current_slot();
}

void SavedData::register_chest_opened() {
    run_chests = sat_add(run_chests, 1);
    save_current_slot();
}

void SavedData::register_enemy_discovered(const std::string& enemy_id) {
    // An enemy already flagged returns early, which avoids a save on each repeated sighting.
    if (enemy_id.empty() || flag_set(enemy_discovered, enemy_id)) return;
    enemy_discovered[enemy_id] = true;
    save_current_slot();
}

bool SavedData::is_enemy_discovered(const std::string& enemy_id) const {
    // A recorded kill counts as a discovery even when the flag itself is missing.
    return flag_set(enemy_discovered, enemy_id) || get_enemy_kill_count(enemy_id) > 0;
}

int SavedData::get_enemy_kill_count(const std::string& enemy_id) const {
    return stock_of(enemy_kill_counts, enemy_id);
}

void SavedData::register_item_discovered(const std::string& item_id, bool persist) {
    std::string id = strip(item_id);
    if (id.empty() || flag_set(item_discovered, id)) return;
    item_discovered[id] = true;
    // With persist false the flag is set in memory only and saving is left to the caller.
    if (persist) save_current_slot();
}

bool SavedData::is_item_discovered(const std::string& item_id) const {
    return flag_set(item_discovered, item_id);
}

// --- codex ---

bool SavedData::unlock_lore_page(const std::string& lore_id) {
    // The has_lore_page test ensures that a page already held is not marked unread again or
    // counted twice in run_codex_discoveries.
    if (lore_id.empty() || !is_lore_page_id(lore_id) || has_lore_page(lore_id)) return false;
    lore_pages.push_back(lore_id);
    // mark_lore_read erases one match only, so a duplicate here would leave the page unread after
    // it was read.
    if (!has_text(lore_unread, lore_id)) lore_unread.push_back(lore_id);
    mark_item("utility:lore_scroll");
    run_codex_discoveries = sat_add(run_codex_discoveries, 1);
    save_current_slot();
    return true;
}

bool SavedData::is_lore_unread(const std::string& lore_id) const {
    return has_text(lore_unread, lore_id);
}

int SavedData::get_unread_lore_count() const {
    return static_cast<int>(lore_unread.size());
}

bool SavedData::has_lore_page(const std::string& lore_id) const {
    return has_text(lore_pages, lore_id);
}

void SavedData::mark_lore_read(const std::string& lore_id) {
    auto it = std::find(lore_unread.begin(), lore_unread.end(), lore_id);
    if (it == lore_unread.end()) return;
    lore_unread.erase(it);
    save_current_slot();
}

std::vector<std::string> SavedData::get_locked_lore_pages() const {
    std::vector<std::string> out;
    for (auto id : LORE_PAGE_IDS)
        if (!has_lore_page(std::string(id))) out.emplace_back(id);
    return out;
}

// --- run log and one-time hints ---

void SavedData::add_run_log(const std::string& message) {
    std::string text = strip(message);
    if (text.empty()) return;
    const int64_t now = now_unix();
    const int64_t start = run_started_unix > 0 ? run_started_unix : now;
    // Written as a difference of wide values so a bad stored start cannot overflow.
    const int64_t elapsed = start > now ? 0 : (now - start);
    char stamp[48];
    // Minutes are not wrapped into hours: 125 seconds gives "02:05" and 3725 seconds gives
    // "62:05".
    std::snprintf(stamp, sizeof stamp, "%02lld:%02lld  ", static_cast<long long>(elapsed / 60),
                  static_cast<long long>(elapsed % 60));
    // New entries go at the back and the loop drops from the front, so the oldest lines are lost
    // first. This method does not save.
    run_log.push_back(stamp + text);
    while (run_log.size() > RUN_LOG_LIMIT) run_log.erase(run_log.begin());
}

bool SavedData::mark_tutorial_hint_seen(const std::string& hint_id) {
    std::string id = strip(hint_id);
    // Returns true only when the hint is newly marked, so a caller can use the result to decide
    // whether to show it.
    if (id.empty() || flag_set(tutorial_hints_seen, id)) return false;
    tutorial_hints_seen[id] = true;
    save_current_slot();
    return true;
}

bool SavedData::has_tutorial_hint_seen(const std::string& hint_id) const {
    return flag_set(tutorial_hints_seen, hint_id);
}

}  // namespace game
