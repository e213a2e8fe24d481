/*
 * Answers what a fight is made of without keeping any state: the same arguments give the same
 * lists, percentages, bosses and names. The boss functions build on one another, the roll feeding
 * the alternate test and both tests feeding the name. Code that spawns a boss has to ask the tests
 * in the order used for the name, or the banner and the boss would differ.
 */
#include "scenes/rooms/EncounterTables.h"

#include <algorithm>
#include <cctype>

#include "engine/math/Random.h"

namespace game {

namespace {

// Brings arrays of different lengths to one return type. The views point at constants that live as
// long as the program, so the list may be kept.
template <size_t N>
std::vector<std::string_view> as_list(const std::array<std::string_view, N>& names) {
    return {names.begin(), names.end()};
}

// |v| of a two's-complement 64-bit value, as an unsigned magnitude (never overflows).
uint64_t magnitude(uint64_t v) {
    // ~v + 1 negates in unsigned arithmetic. The lowest signed value becomes 2^63, which a signed
    // absolute value could not hold.
    return (v >> 63) ? (~v + 1) : v;
}

}  // namespace

std::string encounter_scene_path(std::string_view name) {
    std::string n(name);
    return "scenes/characters/Enemies/" + n + "/" + n;
}

std::vector<std::string_view> theme_enemies(int theme) {
    switch (theme) {
    case 0: return as_list(THEME0_ENEMIES);
    case 1: return as_list(THEME1_ENEMIES);
    case 2: return as_list(THEME2_ENEMIES);
    case 3: return as_list(THEME3_ENEMIES);
    case 4: return as_list(THEME4_ENEMIES);
    default: return {};
    }
}

std::vector<std::string_view> theme_elites(int theme) {
    switch (theme) {
    case 0: return as_list(THEME0_ELITES);
    case 1: return as_list(THEME1_ELITES);
    case 2: return as_list(THEME2_ELITES);
    case 3: return as_list(THEME3_ELITES);
    case 4: return as_list(THEME4_ELITES);
    default: return {};
    }
}

int elite_chance_percent(int num_floor) {
    // In 64 bits, so the highest floor a run record holds cannot overflow the sum.
    return int(std::clamp<int64_t>(10 + int64_t(std::max(1, num_floor)), 12, 28));
}

int boss_alternate_roll(int64_t floor_seed, int num_floor, int theme) {
    // Unsigned products wrap where signed ones would be undefined. Seed 100, floor 3, theme 1 give
    // 3100 + 2931 + 131 = 6162, a roll of 62, so the alternate does not come.
    const uint64_t sum = uint64_t(floor_seed) * 31u + uint64_t(int64_t(num_floor)) * 977u +
                         uint64_t(int64_t(theme)) * 131u;
    return int(magnitude(sum) % 100u);
}

bool boss_is_alternate(int64_t floor_seed, int num_floor, int theme) {
    return boss_alternate_roll(floor_seed, num_floor, theme) < 48;
}

bool boss_is_green_slime(int64_t floor_seed, int num_floor) {
    // Here the seed loses its sign before the floor is added, so seeds 7 and -7 agree: on floor 4
    // both give 11, which is odd.
    return (magnitude(uint64_t(floor_seed)) + uint64_t(int64_t(num_floor))) % 2u == 1u;
}

std::string boss_name_for(int64_t floor_seed, int num_floor, int theme, bool green_available) {
    // Must come before the lookup, which does not check its index.
    if (theme < 0 || theme >= THEME_COUNT) return std::string(UNKNOWN_BOSS_NAME);
    const ThemeBosses& row = THEME_BOSSES[size_t(theme)];
    if (boss_is_alternate(floor_seed, num_floor, theme)) return std::string(row.alternate_name);
    if (theme == 0 && green_available && boss_is_green_slime(floor_seed, num_floor))
        return std::string(GREEN_SLIME_BOSS_NAME);
    return std::string(row.boss_name);
}

std::string capitalised_words(std::string_view name) {
    // Starts with one empty word, so back() is valid from the first letter on.
    std::vector<std::string> words(1);
    char prev = 0;
    for (char c : name) {
        // prev keeps the letter's original case, so "GnollBRUTE" breaks only at "lB" and gives
        // "Gnoll Brute".
        const bool lower_then_upper = std::islower(static_cast<unsigned char>(prev)) &&
                                      std::isupper(static_cast<unsigned char>(c));
        if (c == '_' || c == ' ') {
            // A run of separators opens only one new word; one left empty at the end is skipped
            // when joining.
            if (!words.back().empty()) words.emplace_back();
        } else {
            if (lower_then_upper && !words.back().empty()) words.emplace_back();
            words.back() += char(std::tolower(static_cast<unsigned char>(c)));
        }
        prev = c;
    }
    std::string out;
    for (std::string& w : words) {
        if (w.empty()) continue;
        w[0] = char(std::toupper(static_cast<unsigned char>(w[0])));
        if (!out.empty()) out += ' ';
        out += w;
    }
    return out;
}

std::string_view guardian_modifier(int num_floor, std::string_view name) {
    // Hashing instead of drawing from a generator gives a guardian the same modifier each time it
    // is built.
    const std::string key = "secret:" + std::to_string(num_floor) + ":" + std::string(name);
    return SPAWNED_ELITE_MODIFIERS[eng::hash32(key) % SPAWNED_ELITE_MODIFIERS.size()];
}

}  // namespace game
