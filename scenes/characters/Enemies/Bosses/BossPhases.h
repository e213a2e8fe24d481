#pragma once
// The second phase of each boss: the banner it shows when it falls to half HP and what changes
// at once (a cooldown of at most x cuts the running one to x when it is longer; a speed factor
// multiplies the move speed). One row per boss; both mother slimes share their numbers.
#include <array>
#include <string_view>

namespace game {

struct BossPhaseRow {
    std::string_view id;
    std::string_view title;
    std::string_view subtitle;
    double ability_cap;  // NO_CAP when the row leaves the ability cooldown alone
    double summon_cap;   // NO_CAP when the row leaves the summon cooldown alone
    double speed_factor;
};

inline constexpr double NO_CAP = -1.0;

// clang-format off
inline constexpr std::array<BossPhaseRow, 11> BOSS_PHASES = {{
    {"minotaur_boss",        "PHASE II  -  BLOOD RUSH",       "Shorter recovery, same readable charge",         1.35,   NO_CAP, 1.0},
    {"stone_golem_boss",     "PHASE II  -  CORE OVERDRIVE",   "Beam patterns accelerate",                       0.9,    NO_CAP, 1.0},
    {"forest_guardian_boss", "PHASE II  -  THE GROVE ANSWERS", "Summons arrive more often",                     NO_CAP, 1.8,    1.0},
    {"cyclops_boss",         "PHASE II  -  EYE OF FURY",      "Jumps become more aggressive",                   0.85,   NO_CAP, 1.06},
    {"slime_boss",           "PHASE II  -  UNSTABLE CORE",    "The slime mass becomes frantic",                 0.85,   NO_CAP, 1.08},
    {"green_slime_boss",     "PHASE II  -  UNSTABLE CORE",    "The slime mass becomes frantic",                 0.85,   NO_CAP, 1.08},
    {"goblin_warlord_boss",  "PHASE II  -  WAR DRUMS",        "More volleys, more reinforcements",              0.75,   1.4,    1.0},
    {"dire_werewolf_boss",   "PHASE II  -  BLOOD MOON",       "Pounces come faster and wolves answer the howl", NO_CAP, 1.2,    1.1},
    {"grave_lich_boss",      "PHASE II  -  GRAVE CALL",       "The crypt fills with restless dead",             0.75,   1.2,    1.0},
    {"thorn_dragon_boss",    "PHASE II  -  OVERGROWTH",       "Roots and thorn volleys overlap",                0.8,    1.4,    1.0},
    {"abyss_demon_boss",     "PHASE II  -  ABYSSAL FRENZY",   "Fire and void patterns accelerate",              0.7,    NO_CAP, 1.08},
}};
// clang-format on

// The row of a boss id; null for any other id.
const BossPhaseRow* find_boss_phase(std::string_view id);

// The HP at or below which phase II begins: half the maximum rounded, halves upward, at least 1.
int phase_two_hp(int max_hp);
// Half the maximum rounded down, at least 1: where the golem's beam and the cyclops's triple shot
// begin (one HP later than the phase when the maximum is odd).
int half_hp_rounded_down(int max_hp);
// `percent` of the maximum, rounded, halves upward (the golem's shield marks).
int percent_of_hp(int max_hp, int percent);

}  // namespace game
