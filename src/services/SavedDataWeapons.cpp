// SavedData: weapon progression: levels, copies and merging, weapon traits, level traits.
#include <algorithm>

#include "engine/math/Random.h"
#include "src/services/SaveJson.h"
#include "src/services/SavedData.h"

namespace game {

// A weapon without an entry is level 1, and a stored level outside 1 to WEAPON_MAX_LEVEL is
// clamped on reading, so callers can rely on that range.
int SavedData::get_weapon_level(const std::string& weapon_key) const {
    auto it = weapon_levels.find(weapon_key);
    return it == weapon_levels.end() ? 1 : std::clamp(it->second, 1, WEAPON_MAX_LEVEL);
}

int SavedData::upgrade_weapon(const std::string& weapon_key) {
    if (weapon_key.empty()) return 1;
    // Raises the level without using up copies, unlike merge_weapon. At the maximum the level
    // stays the same but is still written and saved.
    int level = std::min(WEAPON_MAX_LEVEL, get_weapon_level(weapon_key) + 1);
    weapon_levels[weapon_key] = level;
    save_current_slot();
    return level;
}

int SavedData::ensure_weapon_copy(const std::string& weapon_key, int minimum) {
    if (weapon_key.empty()) return 0;
    auto it = weapon_copies.find(weapon_key);
    // Raises the count to the minimum and never lowers it: 3 copies with a minimum of 1 stay 3.
    // The result is stored without a save.
    int copies = std::max(minimum, it == weapon_copies.end() ? 0 : it->second);
    weapon_copies[weapon_key] = copies;
    return copies;
}

int SavedData::register_weapon_copy(const std::string& weapon_key, int amount) {
    auto it = weapon_copies.find(weapon_key);
    int current = it == weapon_copies.end() ? 0 : it->second;
    // The count is read first so that a rejected call can return it unchanged.
    if (weapon_key.empty() || amount <= 0) return current;
    int copies = savejson::sat_add(std::max(0, current), amount);
    weapon_copies[weapon_key] = copies;
    save_current_slot();
    return copies;
}

int SavedData::get_weapon_copy_count(const std::string& weapon_key) const {
    auto it = weapon_copies.find(weapon_key);
    // A weapon without an entry counts as one copy here, while register_weapon_copy starts it from
    // 0; registering one copy therefore gives 1, not 2.
    return it == weapon_copies.end() ? 1 : std::max(1, it->second);
}

int SavedData::get_weapon_merge_requirement(const std::string& weapon_key) const {
    // Zero means the weapon is at its maximum level; can_merge_weapon reads it as a refusal, not
    // as a free merge.
    return get_weapon_level(weapon_key) < WEAPON_MAX_LEVEL ? 2 : 0;
}

bool SavedData::can_merge_weapon(const std::string& weapon_key) const {
    int need = get_weapon_merge_requirement(weapon_key);
    return need > 0 && get_weapon_copy_count(weapon_key) >= need;
}

int SavedData::merge_weapon(const std::string& weapon_key) {
    // A refused merge returns the current level, so callers must compare levels or ask
    // can_merge_weapon first to tell the outcome.
    if (!can_merge_weapon(weapon_key)) return get_weapon_level(weapon_key);
    int level = std::min(WEAPON_MAX_LEVEL, get_weapon_level(weapon_key) + 1);
    weapon_levels[weapon_key] = level;
    // Two copies are required but one is used up: 2 copies leave 1, and 5 leave 4.
    weapon_copies[weapon_key] = std::max(1, get_weapon_copy_count(weapon_key) - 1);
    save_current_slot();
    return level;
}

// Returns the stored trait if its id is known; otherwise rolls 0 to 99, stores the result and
// saves, so later calls return the same trait. The trait getters below go through here, so even
// reading a name can roll and save.
std::string SavedData::ensure_weapon_trait(const std::string& weapon_key) {
    if (weapon_key.empty()) return "standard";
    auto it = weapon_traits.find(weapon_key);
    if (it != weapon_traits.end() && is_weapon_trait_id(it->second)) return it->second;
    std::string trait(weapon_trait_for_roll(static_cast<int>(eng::global_rng().randi_range(0, 99))));
    weapon_traits[weapon_key] = trait;
    save_current_slot();
    return trait;
}

std::string SavedData::reroll_weapon_trait(const std::string& weapon_key) {
    if (weapon_key.empty()) return "standard";
    const std::string current = ensure_weapon_trait(weapon_key);
    // Leaving out the current trait guarantees a change. From "keen" the choices are "swift" and
    // "brutal"; from a trait outside the three, all are open. At least two always remain, so the
    // pick never sees an empty list.
    std::vector<std::string> choices;
    for (const char* id : {"keen", "swift", "brutal"})
        if (current != id) choices.emplace_back(id);
    std::string trait = choices[eng::global_rng().pick_index(choices.size())];
    weapon_traits[weapon_key] = trait;
    save_current_slot();
    return trait;
}

std::string SavedData::get_weapon_trait_name(const std::string& weapon_key) {
    return std::string(weapon_trait_row(ensure_weapon_trait(weapon_key)).name);
}

std::string SavedData::get_weapon_trait_rarity(const std::string& weapon_key) {
    return std::string(weapon_trait_row(ensure_weapon_trait(weapon_key)).rarity);
}

std::string SavedData::get_weapon_trait_description(const std::string& weapon_key) {
    return std::string(weapon_trait_row(ensure_weapon_trait(weapon_key)).description);
}

int SavedData::get_weapon_trait_damage_bonus(const std::string& weapon_key) {
    return weapon_trait_row(ensure_weapon_trait(weapon_key)).damage_bonus;
}

double SavedData::get_weapon_trait_cooldown_multiplier(const std::string& weapon_key) {
    return weapon_trait_row(ensure_weapon_trait(weapon_key)).cooldown_multiplier;
}

std::string SavedData::get_weapon_level_trait_name(const std::string& weapon_key) const {
    // Worked out from the key and the clamped level on each call, so nothing is rolled or stored.
    return weapon_level_trait_name(weapon_key, get_weapon_level(weapon_key));
}

std::string SavedData::get_weapon_level_trait_description(const std::string& weapon_key) const {
    return weapon_level_trait_description(weapon_key, get_weapon_level(weapon_key));
}

}  // namespace game
