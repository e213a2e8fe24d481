#pragma once
// The tables of room variety: the nine room archetypes and six room modifiers with their
// banners, the chances of the feature steps by floor theme, the trap kinds by theme, the rows
// of the rare event, and the looks of the events, runes and decals the controller lays out.
// The order of every table is part of the room's roll: a drawn index picks a row.
#include <array>
#include <span>
#include <string_view>

#include "engine/math/Color.h"

namespace game::variety {

struct ArchetypeRow {
    std::string_view id;
    const char* title;
    const char* subtitle;
};

inline constexpr std::array<ArchetypeRow, 9> ARCHETYPES = {{
    {"ambush", "COLLAPSED PASSAGE", "Enemies close in from both sides"},
    {"trap_corridor", "TRAP GAUNTLET", "Read the floor before you rush"},
    {"ritual", "RITUAL CHAMBER", "Runes hide a sequence"},
    {"elite", "ELITE SANCTUM", "Marked enemies guard this chamber"},
    {"treasure", "FORGOTTEN ARMORY", "Choose what the dungeon gives back"},
    {"breakable", "SHATTERED STOREHOUSE", "Not every container is harmless"},
    {"hazard", "THE BURNING FLOOR", "The room itself is the threat"},
    {"risk", "THE BLEEDING ALTAR", "Power demands a price"},
    {"champion", "CHAMPION HALL", "A champion waits within"},
}};

struct ModifierRow {
    std::string_view id;
    const char* title;
    const char* subtitle;
};

inline constexpr std::array<ModifierRow, 6> MODIFIERS = {{
    {"darkness", "ROOM MODIFIER  -  DARKNESS", "Visibility reduced"},
    {"burning_ground", "ROOM MODIFIER  -  BURNING GROUND", "Watch the floor"},
    {"haste", "ROOM MODIFIER  -  HASTE", "Enemies move and act faster"},
    {"no_healing", "ROOM MODIFIER  -  SEALED VITALITY", "Healing is disabled until the room is clear"},
    {"elite_ambush", "ROOM MODIFIER  -  ELITE AMBUSH", "An elite joins the encounter"},
    {"treasure", "ROOM MODIFIER  -  TREASURE MARK", "Clear the room for bonus loot"},
}};

// A room rolls no archetype above this draw, and no modifier above the next.
inline constexpr double ARCHETYPE_CHANCE = 0.72;
inline constexpr double MODIFIER_CHANCE = 0.38;
// How many of the run's last archetypes a room may not repeat.
inline constexpr size_t RECENT_ARCHETYPES = 2;

// The chance of each feature step, by floor theme 0..4. A step runs when its draw is not above
// the chance; the lore scroll replaces the bones when its draw is below its chance.
struct ThemeChances {
    double floor_decor;
    double lore_scroll;
    double breakables;
    double traps;
    double rare_event;
    double rune_puzzle;
};

inline constexpr std::array<ThemeChances, 5> THEME_CHANCES = {{
    {0.38, 0.16, 0.72, 0.48, 0.22, 0.2},
    {0.38, 0.16, 0.82, 0.48, 0.22, 0.2},
    {0.38, 0.16, 0.72, 0.62, 0.22, 0.2},
    {0.5, 0.3, 0.72, 0.48, 0.22, 0.34},
    {0.38, 0.16, 0.72, 0.62, 0.22, 0.2},
}};

// The trap kinds a theme draws from, one entry uniformly (a kind listed twice is twice as likely).
inline constexpr std::array<std::string_view, 4> TRAPS_COMMON = {"dart", "fire", "rock", "saw"};
inline constexpr std::array<std::string_view, 4> TRAPS_THEME_2 = {"dart", "saw", "saw", "rock"};
inline constexpr std::array<std::string_view, 5> TRAPS_THEME_4 = {"fire", "dart", "rock", "saw", "fire"};

inline std::span<const std::string_view> trap_kinds_for_theme(int theme) {
    if (theme == 2) return TRAPS_THEME_2;
    if (theme == 4) return TRAPS_THEME_4;
    return TRAPS_COMMON;
}

// The archetypes' own traps and props, placed in this order.
inline constexpr std::array<std::string_view, 3> TRAP_CORRIDOR_TRAPS = {"dart", "fire", "dart"};
inline constexpr std::array<std::string_view, 4> HAZARD_TRAPS = {"saw", "rock", "fire", "dart"};
inline constexpr std::array<std::string_view, 5> STOREHOUSE_PROPS = {"pot", "crate", "pot", "crate", "explosive"};
// The breakables step draws one of these for each prop.
inline constexpr std::array<std::string_view, 2> STEP_BREAKABLE_KINDS = {"crate", "barrel"};
// The bleeding altar's event, one drawn.
inline constexpr std::array<std::string_view, 2> RISK_EVENTS = {"cursed_chest", "challenge"};
// The treasure payout's potion, one drawn.
inline constexpr std::array<std::string_view, 3> TREASURE_POTIONS = {"health", "haste", "power"};

struct EventRow {
    std::string_view kind;
    const char* label;
    eng::Color color;
};

inline constexpr eng::Color CURSED_COLOR{0.72f, 0.38f, 0.82f, 1.0f};
inline constexpr eng::Color CHOICE_COLOR{0.9f, 0.72f, 0.28f, 1.0f};
inline constexpr eng::Color TRIAL_COLOR{0.94f, 0.5f, 0.24f, 1.0f};

// The rare event's rows; theme 1 adds a second trial row, theme 4 a second cursed row, last.
inline constexpr std::array<EventRow, 4> RARE_EVENTS_THEME_1 = {{
    {"cursed_chest", "CURSED", CURSED_COLOR},
    {"treasure_choice", "CHOICE", CHOICE_COLOR},
    {"challenge", "TRIAL", TRIAL_COLOR},
    {"challenge", "TRIAL", TRIAL_COLOR},
}};
inline constexpr std::array<EventRow, 4> RARE_EVENTS_THEME_4 = {{
    {"cursed_chest", "CURSED", CURSED_COLOR},
    {"treasure_choice", "CHOICE", CHOICE_COLOR},
    {"challenge", "TRIAL", TRIAL_COLOR},
    {"cursed_chest", "CURSED", CURSED_COLOR},
}};

inline std::span<const EventRow> rare_events_for_theme(int theme) {
    if (theme == 1) return RARE_EVENTS_THEME_1;
    if (theme == 4) return RARE_EVENTS_THEME_4;
    return std::span<const EventRow>(RARE_EVENTS_THEME_1.data(), 3);
}

// Events the controller itself lays out.
inline constexpr EventRow TREASURE_EVENT{"reward_choice", "TREASURE", {0.94f, 0.74f, 0.32f, 1.0f}};
inline constexpr const char* RISK_LABEL = "RISK";
inline constexpr eng::Color RISK_COLOR{0.86f, 0.42f, 0.46f, 1.0f};
inline constexpr EventRow ROOM_REWARD_EVENT{"reward_choice", "ROOM REWARD", {0.74f, 0.86f, 0.54f, 1.0f}};
inline constexpr double ROOM_REWARD_CHANCE = 0.22;  // the draw must be below it

// Spacings (Chebyshev cells to every cell already taken, exclusive).
inline constexpr int SPACING_DECOR = 1;
inline constexpr int SPACING_PROP = 2;  // breakables, storehouse props, coins, runes, trial chest, edge takes
inline constexpr int SPACING_TRAP = 3;  // traps, laid-out events, the Trial Stone
inline constexpr int SPACING_RARE = 4;  // the other rare events
// A candidate keeps this far (room px) from the room's markers, bodies and areas.
inline constexpr float BLOCKER_CLEARANCE = 44.0f;
// How far the wall queries look (cells).
inline constexpr int WALL_REACH = 3;
// The rune puzzle stands this far (px) off its cell, away from the wall.
inline constexpr float PUZZLE_WALL_OFFSET = 14.0f;

// Looks.
inline constexpr const char* BONES_TEXTURE = "assets/sprites/variety/bones.png";
inline constexpr eng::Color BONES_TINT{0.78f, 0.76f, 0.7f, 0.82f};
inline constexpr int BONES_DRAW_ORDER = 2;
inline constexpr double BONES_TURN = 0.18;  // radians either way
inline constexpr double BONES_SCALE_MIN = 0.78, BONES_SCALE_MAX = 0.96;
inline constexpr eng::Color ELITE_RUNE_COLOR{0.72f, 0.43f, 0.3f, 1.0f};
inline constexpr float ELITE_RUNE_SCALE = 0.86f, ELITE_RUNE_ALPHA = 0.52f;
inline constexpr eng::Color AMBIENT_RUNE_COLOR{0.46f, 0.53f, 0.5f, 1.0f};
inline constexpr double AMBIENT_RUNE_SCALE_MIN = 0.72, AMBIENT_RUNE_SCALE_MAX = 0.9;
inline constexpr float AMBIENT_RUNE_ALPHA = 0.38f;
inline constexpr eng::Color DARKNESS_COLOR{0.01f, 0.015f, 0.025f, 0.27f};
inline constexpr int DARKNESS_LAYER = 6;

// Clear rewards.
inline constexpr int TREASURE_GOLD = 12;
inline constexpr int TRIAL_GOLD = 12;
inline constexpr int TRIAL_WAVE = 2;
inline constexpr const char* TREASURE_TOAST = "Treasure room clear  -  +12 Gold + Potion";
inline constexpr eng::Color TREASURE_TOAST_COLOR{1.0f, 0.82f, 0.34f, 1.0f};
inline constexpr const char* TRIAL_TOAST = "Trial complete  -  reward chest revealed";
inline constexpr const char* TRIAL_TOAST_NO_CHEST = "Trial complete  -  +12 Gold";
inline constexpr eng::Color TRIAL_TOAST_COLOR{0.92f, 0.66f, 0.34f, 1.0f};
inline constexpr const char* TRIAL_LOG = "Elite Trial completed";

const ArchetypeRow* archetype_row(std::string_view id);
const ModifierRow* modifier_row(std::string_view id);

}  // namespace game::variety
