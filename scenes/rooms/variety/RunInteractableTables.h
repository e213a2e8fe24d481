#pragma once
// The run events' tables, one row per kind: the title and prompt action with the solid footprint,
// the look (body sprite, tint, etched rune, marker), and the dialog (subtitle and choices). A kind
// outside the twelve gets the fallback row of each table.
#include <array>
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/math/Vec2.h"

namespace game {

inline constexpr const char* RUN_EVENT_DEFAULT_LABEL = "EVENT";
inline constexpr std::string_view RUN_EVENT_FALLBACK_ACTION = "INSPECT";

// --- kinds: title, prompt action, solid footprint ---

struct RunEventKindRow {
    std::string_view kind;
    std::string_view title;
    std::string_view action;
    eng::Vec2 footprint;  // the size of the solid patch at the event's foot; zero for none
};

inline constexpr eng::Vec2 CHEST_FOOTPRINT{11.0f, 7.0f};
inline constexpr eng::Vec2 SHRINE_FOOTPRINT{10.0f, 8.0f};

inline constexpr std::array<RunEventKindRow, 12> RUN_EVENT_KINDS = {{
    {"cursed_chest", "Cursed Cache", "OPEN", CHEST_FOOTPRINT},
    {"treasure_choice", "Treasure Choice", "OPEN", CHEST_FOOTPRINT},
    {"blood_shrine", "Blood Shrine", "PRAY", SHRINE_FOOTPRINT},
    {"fortune_shrine", "Fortune Shrine", "PRAY", SHRINE_FOOTPRINT},
    {"chaos_shrine", "Chaos Shrine", "PRAY", SHRINE_FOOTPRINT},
    {"challenge", "Trial Stone", "RECHALLENGE", SHRINE_FOOTPRINT},
    {"reward_choice", "Room Reward", "OPEN", {}},
    {"corridor_backpack", "Abandoned Backpack", "OPEN", {}},
    {"corridor_corpse", "Fallen Delver", "OPEN", {}},
    {"corridor_merchant", "Wandering Trader", "TALK", {}},
    {"corridor_altar", "Cursed Altar", "PRAY", {}},
    {"floor_event", "Wounded Wanderer", "TALK", {}},
}};

// The row of a kind, or null for a kind outside the twelve.
const RunEventKindRow* find_run_event_kind(std::string_view kind);
// The kind's prompt action; "INSPECT" for an unknown kind.
std::string_view run_event_action(std::string_view kind);
// "E - PRAY", or "TAP - PRAY" on a touch device.
std::string run_event_prompt(std::string_view kind, bool touch);

// --- the look ---

enum class RunEventSprite : uint8_t {
    None,
    CursedChest,
    TreasureChest,
    WingedShrine,
    SkullShrine,
    TrialStatue,
    Wanderer,
    Goblet,
    AlertMarker,
    CoinMarker,
    PlusMarker,
    StarMarker,
};

// The picture of each sprite, by its place in RunEventSprite (none has no picture).
inline constexpr std::array<const char*, 12> RUN_EVENT_SPRITE_PATHS = {
    nullptr,
    "assets/sprites/variety/chest_cursed.png",
    "assets/sprites/variety/chest_treasure.png",
    "assets/sprites/variety/shrine_winged.png",
    "assets/sprites/variety/shrine_skull.png",
    "assets/sprites/variety/trial_statue.png",
    "assets/sprites/enemies/soldier/idle_00.png",
    "assets/sprites/variety/goblet.png",
    "assets/sprites/variety/marker_alert.png",
    "assets/sprites/variety/marker_coin.png",
    "assets/sprites/variety/marker_plus.png",
    "assets/sprites/ui/brimol/minimap_icon_star_yellow.png",
};
inline constexpr const char* run_event_sprite_path(RunEventSprite s) {
    return RUN_EVENT_SPRITE_PATHS[size_t(s)];
}

inline constexpr eng::Color NO_TINT{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr int NO_RUNE = -1;

struct RunEventLookRow {
    std::string_view kind;
    RunEventSprite body;
    float body_scale;
    eng::Color tint;  // NO_TINT leaves the picture as it is
    int rune;         // the etched rune's glyph, NO_RUNE for none
    eng::Color rune_rgb;
    RunEventSprite marker;
    eng::Vec2 marker_offset;
    RunEventSprite side_prop;  // the blood shrine's goblet
    eng::Vec2 side_prop_at;
    float body_rotation;  // radians; the fallen delver lies
    eng::Vec2 body_at;
    bool shrine_runes;  // the two smaller runes beside the etched one
    bool ritual_ring;
};

inline constexpr eng::Vec2 BODY_AT{0.0f, -2.0f};

// The last row is the look of any other kind.
inline constexpr std::array<RunEventLookRow, 13> RUN_EVENT_LOOKS = {{
    {"cursed_chest",
     RunEventSprite::CursedChest,
     1.45f,
     {1.08f, 0.78f, 1.18f, 1.0f},
     NO_RUNE,
     {},
     RunEventSprite::AlertMarker,
     {0.0f, -20.0f},
     RunEventSprite::None,
     {},
     0.0f,
     BODY_AT,
     false,
     false},
    {"treasure_choice",
     RunEventSprite::TreasureChest,
     1.45f,
     NO_TINT,
     NO_RUNE,
     {},
     RunEventSprite::CoinMarker,
     {0.0f, -20.0f},
     RunEventSprite::None,
     {},
     0.0f,
     BODY_AT,
     false,
     false},
    {"blood_shrine",
     RunEventSprite::WingedShrine,
     0.58f,
     {1.0f, 0.66f, 0.66f, 1.0f},
     0,
     {0.96f, 0.3f, 0.32f, 1.0f},
     RunEventSprite::None,
     {},
     RunEventSprite::Goblet,
     {10.0f, 6.0f},
     0.0f,
     BODY_AT,
     true,
     true},
    {"fortune_shrine",
     RunEventSprite::SkullShrine,
     0.64f,
     {1.1f, 0.94f, 0.58f, 1.0f},
     2,
     {1.0f, 0.78f, 0.26f, 1.0f},
     RunEventSprite::CoinMarker,
     {9.0f, -17.0f},
     RunEventSprite::None,
     {},
     0.0f,
     BODY_AT,
     true,
     true},
    {"chaos_shrine",
     RunEventSprite::WingedShrine,
     0.58f,
     {0.9f, 0.7f, 1.12f, 1.0f},
     1,
     {0.68f, 0.42f, 0.95f, 1.0f},
     RunEventSprite::None,
     {},
     RunEventSprite::None,
     {},
     0.0f,
     BODY_AT,
     true,
     true},
    {"challenge",
     RunEventSprite::TrialStatue,
     0.92f,
     {1.04f, 0.82f, 0.62f, 1.0f},
     1,
     {0.96f, 0.52f, 0.24f, 1.0f},
     RunEventSprite::StarMarker,
     {9.0f, -18.0f},
     RunEventSprite::None,
     {},
     0.0f,
     BODY_AT,
     false,
     true},
    {"reward_choice",
     RunEventSprite::TreasureChest,
     1.25f,
     NO_TINT,
     NO_RUNE,
     {},
     RunEventSprite::StarMarker,
     {0.0f, -20.0f},
     RunEventSprite::None,
     {},
     0.0f,
     BODY_AT,
     false,
     false},
    {"corridor_backpack",
     RunEventSprite::TreasureChest,
     0.82f,
     {0.76f, 0.68f, 0.52f, 1.0f},
     NO_RUNE,
     {},
     RunEventSprite::None,
     {},
     RunEventSprite::None,
     {},
     0.0f,
     BODY_AT,
     false,
     false},
    {"corridor_corpse",
     RunEventSprite::Wanderer,
     0.68f,
     {0.62f, 0.64f, 0.68f, 1.0f},
     NO_RUNE,
     {},
     RunEventSprite::None,
     {},
     RunEventSprite::None,
     {},
     -1.25f,
     BODY_AT,
     false,
     false},
    {"corridor_merchant",
     RunEventSprite::Wanderer,
     0.74f,
     {1.0f, 0.88f, 0.58f, 1.0f},
     NO_RUNE,
     {},
     RunEventSprite::CoinMarker,
     {0.0f, -20.0f},
     RunEventSprite::None,
     {},
     0.0f,
     BODY_AT,
     false,
     false},
    {"corridor_altar",
     RunEventSprite::SkullShrine,
     0.58f,
     {0.84f, 0.62f, 1.0f, 1.0f},
     1,
     {0.68f, 0.42f, 0.95f, 1.0f},
     RunEventSprite::None,
     {},
     RunEventSprite::None,
     {},
     0.0f,
     BODY_AT,
     false,
     false},
    {"floor_event",
     RunEventSprite::Wanderer,
     0.72f,
     NO_TINT,
     NO_RUNE,
     {},
     RunEventSprite::PlusMarker,
     {8.0f, -16.0f},
     RunEventSprite::None,
     {},
     0.0f,
     {0.0f, 0.0f},
     false,
     false},
    {"",
     RunEventSprite::SkullShrine,
     0.6f,
     NO_TINT,
     NO_RUNE,
     {},
     RunEventSprite::None,
     {},
     RunEventSprite::None,
     {},
     0.0f,
     BODY_AT,
     false,
     false},
}};

// The kind's look; the last row for a kind outside the twelve.
const RunEventLookRow& run_event_look(std::string_view kind);

// The pieces of the look that are drawn rather than pictures.
inline constexpr eng::Vec2 ETCHED_RUNE_AT{0.0f, 8.0f};
inline constexpr float ETCHED_RUNE_SCALE = 0.88f;
inline constexpr float ETCHED_RUNE_ALPHA = 0.46f;
inline constexpr float SIDE_RUNE_X = 14.0f;
inline constexpr float SIDE_RUNE_SCALE = 0.58f;
inline constexpr float SIDE_RUNE_ALPHA = 0.3f;
inline constexpr int RITUAL_RING_SEGMENTS = 16;
inline constexpr float RITUAL_RING_RADIUS = 13.0f;
inline constexpr eng::Vec2 RITUAL_RING_AT{0.0f, 7.0f};
inline constexpr float RITUAL_RING_ALPHA = 0.46f;
inline constexpr float MARKER_SCALE = 0.72f;
inline constexpr float SIDE_PROP_SCALE = 0.72f;
inline constexpr std::array<eng::Vec2, 4> EVENT_SHADOW = {
    {{-10.0f, 8.0f}, {10.0f, 8.0f}, {7.0f, 11.0f}, {-7.0f, 11.0f}}};
// Drawing orders relative to the event.
inline constexpr int Z_RUNES = -2;
inline constexpr int Z_SHADOW = -1;
inline constexpr int Z_BODY = 0;
inline constexpr int Z_SIDE_PROP = 1;
inline constexpr int Z_MARKER = 2;

// --- the dialog ---

// Where a choice's accent comes from: its own colour, the grey of a way out, the event's accent,
// or none (the dialog's default accent).
enum class ChoiceAccentFrom : uint8_t { Own, Grey, Event, None };

struct RunEventChoiceRow {
    std::string_view id;
    std::string_view text;
    ChoiceAccentFrom from;
    eng::Color own;
};

struct RunEventDialogRow {
    std::string_view kind;
    std::string_view subtitle;
    std::array<RunEventChoiceRow, 3> choices;
    size_t choice_count;
};

inline constexpr RunEventChoiceRow leave_choice(std::string_view text, ChoiceAccentFrom from) {
    return {"leave", text, from, {}};
}
inline constexpr RunEventChoiceRow own_choice(std::string_view id, std::string_view text, float r, float g,
                                              float b) {
    return {id, text, ChoiceAccentFrom::Own, {r, g, b, 1.0f}};
}
inline constexpr RunEventChoiceRow event_choice(std::string_view id, std::string_view text) {
    return {id, text, ChoiceAccentFrom::Event, {}};
}

// The title of each kind is its RUN_EVENT_KINDS title; an unknown kind is titled with its label.
inline constexpr std::array<RunEventDialogRow, 12> RUN_EVENT_DIALOGS = {{
    {"cursed_chest",
     "Power is never free.",
     {own_choice("accept", "Take relic  -  lose 20 HP", 0.7f, 0.36f, 0.72f),
      leave_choice("Leave it", ChoiceAccentFrom::Grey)},
     2},
    {"treasure_choice",
     "Choose one reward. The others fade.",
     {own_choice("gold", "+18 Gold", 0.9f, 0.72f, 0.28f),
      own_choice("potions", "2 Random Potions", 0.54f, 0.78f, 0.96f),
      own_choice("upgrade", "Upgrade current weapon", 0.62f, 0.82f, 0.56f)},
     3},
    {"blood_shrine",
     "A blade-shaped rune drinks warmth from the air.",
     {own_choice("accept", "-20 HP  -  +10 damage this floor", 0.82f, 0.28f, 0.3f),
      leave_choice("Leave", ChoiceAccentFrom::Grey)},
     2},
    {"fortune_shrine",
     "Feed it gold. Hope it likes you.",
     {own_choice("accept", "Offer 10 Gold", 0.86f, 0.7f, 0.3f),
      leave_choice("Leave", ChoiceAccentFrom::Grey)},
     2},
    {"chaos_shrine",
     "One blessing. One sting. No refunds.",
     {own_choice("accept", "Invoke Chaos", 0.68f, 0.42f, 0.88f),
      leave_choice("Leave", ChoiceAccentFrom::Grey)},
     2},
    {"challenge",
     "Clear the room, then summon an elite re-challenge.",
     {own_choice("accept", "Start Rechallenge", 0.92f, 0.5f, 0.28f),
      leave_choice("Not now", ChoiceAccentFrom::Grey)},
     2},
    {"reward_choice",
     "Choose one. The others fade.",
     {own_choice("gold", "+12 Gold", 0.9f, 0.72f, 0.28f),
      own_choice("heal", "Heal 20 HP", 0.52f, 0.82f, 0.58f),
      own_choice("upgrade", "Upgrade current weapon", 0.62f, 0.82f, 0.96f)},
     3},
    {"corridor_backpack",
     "Someone left in a hurry.",
     {event_choice("search", "Search it"), leave_choice("Leave it", ChoiceAccentFrom::None)},
     2},
    {"corridor_corpse",
     "A key glints beneath a broken gauntlet.",
     {event_choice("search", "Take what remains"), leave_choice("Leave", ChoiceAccentFrom::None)},
     2},
    {"corridor_merchant",
     "One quick deal before the next room.",
     {event_choice("trade", "10 Gold  -  random potion"), leave_choice("Move on", ChoiceAccentFrom::None)},
     2},
    {"corridor_altar",
     "A cold rune asks for blood.",
     {event_choice("accept", "Lose 10 HP  -  gain 12 Gold"), leave_choice("Leave", ChoiceAccentFrom::None)},
     2},
    {"floor_event",
     "A stranded delver guards a half-empty pack.",
     {own_choice("help", "Give 5 Gold  -  receive a potion", 0.52f, 0.78f, 0.58f),
      own_choice("trade", "Trade 10 HP  -  take 15 Gold", 0.82f, 0.54f, 0.3f),
      leave_choice("Move on", ChoiceAccentFrom::Grey)},
     3},
}};

inline constexpr RunEventChoiceRow FALLBACK_CHOICE = leave_choice("Close", ChoiceAccentFrom::None);

// The dialog of a kind as the run-event dialog reads it: "title", "subtitle" and "choices" (each
// "id", "text" and, unless it has none, "accent" as [r, g, b]). An unknown kind gets the title
// `label`, an empty subtitle and a single "Close". Built anew on every call.
nlohmann::json run_event_definition(std::string_view kind, const std::string& label, eng::Color accent);

}  // namespace game
