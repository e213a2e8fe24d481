#pragma once
// The tables of the floor's secret alcove: the seven secret kinds by their roll, the guardian
// names and alcove floor colours by floor theme, the props each kind stands in its alcove, the
// looks of the vault wall's entrance kinds, and the chances and numbers of the secret step.
// The order of every table is part of the roll: a drawn number picks a row.
#include <array>
#include <span>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/math/Vec2.h"

namespace game::secrets {

// What the alcove holds.
enum class SecretContent { Event, Scroll, Mimic, Guardian };

struct SecretKindRow {
    int last_roll;  // the row holds the rolls from the previous row's last + 1 up to this
    std::string_view kind;
    const char* secret_name;  // what the broken wall reports; the guardian's comes from its theme
    SecretContent content;
    const char* event_label;  // run events only
    eng::Color event_color;
    eng::Color accent;
    std::string_view marker;  // the alcove's child where the content stands
};

inline constexpr std::array<SecretKindRow, 7> SECRET_KINDS = {{
    {15, "blood_shrine", "BLOOD SHRINE", SecretContent::Event, "BLOOD SHRINE", {0.88f, 0.3f, 0.32f, 1.0f},
     {0.94f, 0.34f, 0.34f, 1.0f}, "ShrineMarker"},
    {29, "fortune_shrine", "FORTUNE SHRINE", SecretContent::Event, "FORTUNE SHRINE", {0.92f, 0.76f, 0.3f, 1.0f},
     {0.96f, 0.78f, 0.34f, 1.0f}, "ShrineMarker"},
    {38, "chaos_shrine", "CHAOS SHRINE", SecretContent::Event, "CHAOS SHRINE", {0.68f, 0.42f, 0.88f, 1.0f},
     {0.72f, 0.48f, 1.0f, 1.0f}, "ShrineMarker"},
    {57, "treasure_choice", "HIDDEN CACHE", SecretContent::Event, "HIDDEN CACHE", {0.88f, 0.72f, 0.32f, 1.0f},
     {0.96f, 0.78f, 0.34f, 1.0f}, "CacheMarker"},
    {71, "lore", "LORE ALCOVE", SecretContent::Scroll, "", {}, {0.54f, 0.82f, 1.0f, 1.0f}, "LoreMarker"},
    {79, "mimic", "SUSPICIOUS CACHE", SecretContent::Mimic, "", {}, {0.72f, 0.48f, 1.0f, 1.0f}, "MimicMarker"},
    {99, "guardian", "", SecretContent::Guardian, "", {}, {0.98f, 0.46f, 0.24f, 1.0f}, "GuardianMarker"},
}};

// The row of a roll 0..99 (a roll outside is clamped to the nearest end).
const SecretKindRow& secret_kind_for_roll(int roll);
// The row of a kind id, or null.
const SecretKindRow* secret_kind_row(std::string_view kind);
// The three shrines set the floor's ritual mark.
bool is_shrine(std::string_view kind);

// The name the guardian's wall reports, by floor theme 0..4.
inline constexpr std::array<const char*, 5> GUARDIAN_NAMES = {
    "THE GILDED GOBLIN", "BLOODFANG WARDEN", "GRAVEBOUND TEMPLAR", "RUNEBLOOM KEEPER", "ASHEN EXECUTIONER"};

// The alcove's floor colour by floor theme 0..4; `configure` tints its tiles from it.
inline constexpr std::array<eng::Color, 5> ALCOVE_FLOOR_COLORS = {{
    {0.18f, 0.14f, 0.15f, 1.0f},
    {0.19f, 0.15f, 0.14f, 1.0f},
    {0.15f, 0.16f, 0.18f, 1.0f},
    {0.12f, 0.18f, 0.16f, 1.0f},
    {0.14f, 0.13f, 0.18f, 1.0f},
}};

// ---------------------------------------------------------------- the step's chance

inline constexpr double CHANCE_EARLY_THEMES = 0.58;  // themes 0 and 1
inline constexpr double CHANCE_LATE_THEMES = 0.64;   // themes 2 to 4
// Two floors after the last alcove (and on every floor before the run's first) at least this.
inline constexpr double CHANCE_OVERDUE = 0.92;
inline constexpr int OVERDUE_FLOORS = 2;

// The chance of the step on a floor of `theme` numbered `num_floor`.
double secret_chance(int theme, int num_floor, int last_secret_floor);

// The kind roll: with a ritual on this floor or the one before, a roll below this is drawn again
// from the rolls above it (no shrine).
inline constexpr int RITUAL_REROLL_BELOW = 44;
inline constexpr const char* RITUAL_FAMILY = "ritual";

// ---------------------------------------------------------------- the step's search and placement

inline constexpr int WALL_SEARCH_TRIES = 16;
// The alcove behind a wall line: this many cells outward from the wall cell, this many rows
// either side of it; none of them may hold a tile of the room's main map.
inline constexpr int ALCOVE_DEPTH_CELLS = 3;
inline constexpr int ALCOVE_HALF_ROWS = 2;

inline constexpr const char* ALCOVE_NAME = "SecretAlcove";
inline constexpr const char* WALL_NAME = "CrackedSecretWall";
inline constexpr const char* SECRET_ROOM_SCENE = "scenes/rooms/SecretRoom";
inline constexpr const char* GUARDIAN_ROOM_SCENE = "scenes/rooms/SecretGuardianRoom";
inline constexpr const char* SECRET_ROOM_MAP = "assets/rooms/alcoves/SecretRoom.tmj";
inline constexpr const char* GUARDIAN_ROOM_MAP = "assets/rooms/alcoves/SecretGuardianRoom.tmj";
// The floor root's mark: an alcove stands on this floor.
inline constexpr const char* FLOOR_MARK = "secret_feature_spawned";
inline constexpr const char* MISSING_MARKER_WARNING = "[RoomVariety] SecretRoom prefab is missing its content marker";
// The front wall: 10 px across the wall, three cells less 2 px along it.
inline constexpr eng::Vec2 WALL_SIZE{10.0f, 46.0f};

// The vault wall's looks, drawn uniformly.
inline constexpr std::array<std::string_view, 4> ENTRANCE_KINDS = {"cracked", "rune", "statue", "concealed"};

// ---------------------------------------------------------------- the alcove's props

enum class PropKind { Pillar, Bones, Skull };

struct PropRow {
    PropKind prop;
    eng::Vec2 position;  // alcove coordinates, x toward the interior
    float scale;         // bones and skull
};

struct KindProps {
    std::string_view kind;  // "" for every kind not listed
    std::array<PropRow, 3> props;
    int count;
};

inline constexpr std::array<KindProps, 5> ALCOVE_PROPS = {{
    {"lore", {{{PropKind::Pillar, {30, -23}, 1}, {PropKind::Pillar, {30, 23}, 1}, {PropKind::Bones, {24, 0}, 0.64f}}}, 3},
    {"blood_shrine", {{{PropKind::Skull, {24, -18}, 0.78f}, {PropKind::Bones, {26, 19}, 0.72f}, {}}}, 2},
    {"chaos_shrine", {{{PropKind::Skull, {24, -18}, 0.78f}, {PropKind::Bones, {26, 19}, 0.72f}, {}}}, 2},
    {"guardian", {{{PropKind::Pillar, {27, -23}, 1}, {PropKind::Pillar, {27, 23}, 1}, {}}}, 2},
    {"mimic", {{{PropKind::Bones, {26, -21}, 0.72f}, {PropKind::Skull, {29, 19}, 0.72f}, {}}}, 2},
}};
inline constexpr KindProps OTHER_KIND_PROPS = {
    "", {{{PropKind::Pillar, {31, -24}, 1}, {PropKind::Pillar, {31, 24}, 1}, {}}}, 2};

// The props of a kind.
std::span<const PropRow> alcove_props(std::string_view kind);

inline constexpr const char* ALCOVE_BONES_TEXTURE = "assets/sprites/variety/zk_bones.png";
inline constexpr const char* ALCOVE_SKULL_TEXTURE = "assets/sprites/variety/zk_skull.png";
inline constexpr eng::Color ALCOVE_DECAL_TINT{0.74f, 0.78f, 0.78f, 0.82f};
// A pillar, wider at its foot, around its position.
inline constexpr std::array<eng::Vec2, 4> PILLAR_SHAPE = {{{-4, -9}, {4, -9}, {5, 8}, {-5, 8}}};
inline constexpr float PILLAR_BASE_R = 0.24f, PILLAR_BASE_G = 0.27f, PILLAR_BASE_B = 0.29f;
inline constexpr float PILLAR_ACCENT_SHARE = 0.08f;
inline constexpr float PILLAR_ALPHA = 0.94f;
inline constexpr int THEME_PROPS_DRAW_ORDER = 1;
// The tiles' tint from the floor colour: 0.78 + 0.8 x, kept within these.
inline constexpr float TILE_TINT_BASE = 0.78f, TILE_TINT_SLOPE = 0.8f;
inline constexpr float TILE_TINT_MIN = 0.82f, TILE_TINT_MAX = 1.0f;
inline constexpr float ACCENT_ALPHA_BLOOD = 0.14f;
inline constexpr float ACCENT_ALPHA = 0.1f;
inline constexpr float ACCENT_RIM_ALPHA = 0.28f;

float alcove_tile_tint(float channel);

}  // namespace game::secrets
