#pragma once
// The game's looks in one place: the palette, the text colours, the panel and button looks of
// every screen (title, dialogs, pause menu, in-run overlay, minimap), the floor themes' colours
// and the colours of text drawn in the world (signs, prompts, damage numbers). Screens take
// their looks from here and keep only their own layout; pictures drawn in code (the title's
// backdrop, a run event's stone, the room-clear ring) keep their colours beside their drawing.
//
// Where two screens draw the same kind of thing a little differently (the title's buttons have
// their own text colours, a wider margin and a darker disabled look than the dialogs' buttons),
// each keeps its own named look.
#include <array>
#include <string>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/ui/StyleBox.h"

namespace eng {
class Button;
}

namespace game::theme {

// --- the palette ---
inline constexpr eng::Color ACCENT{0.40f, 0.58f, 0.46f, 1.0f};  // buttons, the default dialog choice
inline constexpr eng::Color DANGER_ACCENT{0.74f, 0.38f, 0.34f, 1.0f};
inline constexpr eng::Color RUN_EVENT_ACCENT{0.42f, 0.6f, 0.48f, 1.0f};  // a run event's choice without one
inline constexpr eng::Color BOSS_REWARD_ACCENT{0.47f, 0.72f, 0.48f, 1.0f};
inline constexpr eng::Color SHOP_OFFER_ACCENT{0.41f, 0.62f, 0.48f, 1.0f};
inline constexpr eng::Color SHOP_LEAVE_ACCENT{0.36f, 0.4f, 0.38f, 1.0f};
inline constexpr eng::Color PANEL_BORDER{0.18f, 0.28f, 0.24f, 1.0f};
inline constexpr eng::Color SEPARATOR{0.18f, 0.28f, 0.24f, 0.9f};
// Screen shades behind a popup: the dialogs', the pause menu's, the title's popups' and the
// title's slot actions (over the slot list).
inline constexpr eng::Color DIALOG_SHADE{0.005f, 0.008f, 0.01f, 0.76f};
inline constexpr eng::Color PAUSE_SHADE{0.005f, 0.008f, 0.01f, 0.62f};
inline constexpr eng::Color TITLE_SHADE{0.005f, 0.008f, 0.01f, 0.74f};
inline constexpr eng::Color TITLE_SLOT_ACTIONS_SHADE{0.0f, 0.0f, 0.0f, 0.35f};

// --- text colours ---
inline constexpr eng::Color TEXT_BRIGHT{0.86f, 0.93f, 0.87f, 1.0f};  // titles, list labels
inline constexpr eng::Color TEXT_MUTED{0.54f, 0.64f, 0.57f, 1.0f};   // subtitles, the version
inline constexpr eng::Color TEXT_NAME{0.6f, 0.66f, 0.63f, 1.0f};     // a statistic's name
inline constexpr eng::Color TEXT_VALUE{0.93f, 0.96f, 0.93f, 1.0f};   // a statistic's value
inline constexpr eng::Color TEXT_GOLD{0.95f, 0.84f, 0.48f, 1.0f};    // gold held
inline constexpr eng::Color TEXT_HINT{0.58f, 0.67f, 0.62f, 1.0f};    // how to use a screen
inline constexpr eng::Color TEXT_SUCCESS{0.58f, 0.9f, 0.64f, 1.0f};
inline constexpr eng::Color TEXT_FAILURE{1.0f, 0.5f, 0.42f, 1.0f};    // refusals, blocked healing
inline constexpr eng::Color TEXT_WARNING{0.93f, 0.52f, 0.46f, 1.0f};  // a slot that cannot load
inline constexpr eng::Color TEXT_WAITING{0.98f, 0.84f, 0.52f, 1.0f};  // a binding waiting for input
inline constexpr eng::Color TEXT_SHADOW{0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr eng::Color GAME_TITLE{0.95f, 0.86f, 0.62f, 1.0f};
inline constexpr eng::Color GAME_TITLE_SHADOW{0.0f, 0.0f, 0.0f, 0.85f};

// --- the in-run overlay ---
inline constexpr eng::Color GOLD_LINE = TEXT_GOLD;
inline constexpr eng::Color OBJECTIVE_LINE{0.66f, 0.82f, 0.72f, 1.0f};
inline constexpr eng::Color RUN_LOG_HEADER{0.6f, 0.68f, 0.63f, 1.0f};
// The run log's dashes and placeholder, as rich-text markup colour.
inline constexpr const char* RUN_LOG_MUTED_HTML = "#748079";
inline constexpr eng::Color TOAST_DEFAULT{0.92f, 0.94f, 0.92f, 1.0f};
inline constexpr eng::Color TOAST_HINT{0.64f, 0.78f, 0.88f, 1.0f};
inline constexpr eng::Color TOAST_RELIC_HEAL{0.56f, 0.96f, 0.64f, 1.0f};
inline constexpr eng::Color OBJECTIVE_COMPLETE{0.62f, 0.94f, 0.7f, 1.0f};
inline constexpr eng::Color BANNER_PLAIN{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr eng::Color BANNER_ROOM_MODIFIER{0.88f, 0.76f, 0.46f, 1.0f};
inline constexpr eng::Color BANNER_BOSS_INTRO{1.0f, 0.54f, 0.32f, 1.0f};
inline constexpr eng::Color BANNER_BOSS_PHASE{0.52f, 0.84f, 1.0f, 1.0f};
inline constexpr eng::Color BANNER_BOSS_DEFEATED{1.0f, 0.78f, 0.38f, 1.0f};
inline constexpr eng::Color BANNER_CODEX{0.66f, 0.82f, 1.0f, 1.0f};
inline constexpr eng::Color BANNER_BOSS_GOLD{1.0f, 0.82f, 0.38f, 1.0f};
inline constexpr eng::Color BANNER_RELIC{0.76f, 0.94f, 0.64f, 1.0f};
inline constexpr eng::Color DASH_TRACK{0.08f, 0.11f, 0.14f, 0.95f};
inline constexpr eng::Color DASH_FILL_START{0.34f, 0.7f, 0.95f, 0.98f};  // until the first frame
inline constexpr eng::Color DASH_READY{0.48f, 0.88f, 1.0f, 1.0f};
inline constexpr eng::Color DASH_CHARGING{0.28f, 0.61f, 0.88f, 0.96f};
// The floor banner's colour of each floor theme (0 to 4), and of any other index.
inline constexpr std::array<eng::Color, 5> FLOOR_THEME_COLORS = {{
    {0.48f, 0.9f, 0.66f, 1.0f},
    {0.96f, 0.67f, 0.38f, 1.0f},
    {0.66f, 0.78f, 0.92f, 1.0f},
    {0.54f, 0.92f, 0.54f, 1.0f},
    {0.82f, 0.6f, 1.0f, 1.0f},
}};
inline constexpr eng::Color FLOOR_THEME_COLOR_OTHER{0.9f, 0.94f, 0.92f, 1.0f};

// --- carried weapons ---
inline constexpr eng::Color HUD_WEAPON_NAME{0.92f, 0.95f, 0.92f, 1.0f};  // the HUD's name flash
inline constexpr eng::Color HUD_WEAPON_NAME_SHADOW{0.0f, 0.0f, 0.0f, 0.9f};
inline constexpr eng::Color TOAST_WEAPON{0.72f, 0.86f, 1.0f, 1.0f};  // a weapon or its copy picked up
inline constexpr eng::Color ABILITY_COUNTDOWN{1.0f, 1.0f, 1.0f, 0.95f};  // the ability icon's seconds
inline constexpr eng::Color ABILITY_COUNTDOWN_SHADOW{0.0f, 0.0f, 0.0f, 0.9f};

// --- the floor themes in the world ---
// The tint of a room's tile map on each floor theme (0 to 4); channels above 1 brighten.
inline constexpr std::array<eng::Color, 5> FLOOR_THEME_TINTS = {{
    {0.94f, 1.02f, 0.94f, 1.0f},
    {1.04f, 0.95f, 0.88f, 1.0f},
    {0.88f, 0.95f, 1.06f, 1.0f},
    {0.88f, 1.04f, 0.91f, 1.0f},
    {1.02f, 0.89f, 1.07f, 1.0f},
}};

// --- text drawn in the world ---
inline constexpr eng::Color WORLD_LABEL{1.0f, 1.0f, 1.0f, 1.0f};  // run event prompts
inline constexpr eng::Color WORLD_LABEL_SHADOW{0.0f, 0.0f, 0.0f, 0.9f};
inline constexpr eng::Color MERCHANT_SIGN{0.95f, 0.8f, 0.42f, 1.0f};
inline constexpr eng::Color CHEST_PROMPT{0.96f, 0.88f, 0.62f, 1.0f};  // a loot chest's "E - OPEN"
// Run events: the prompt and its shadow, an event's accent when given none, the grey of a way
// out, the colours of their messages (refusals, the Trial Stone's notices and its dormant state)
// and the shadow at an event's foot.
inline constexpr eng::Color RUN_EVENT_PROMPT{0.94f, 0.92f, 0.74f, 1.0f};
inline constexpr eng::Color RUN_EVENT_PROMPT_SHADOW{0.0f, 0.0f, 0.0f, 0.95f};
inline constexpr eng::Color RUN_EVENT_DEFAULT_ACCENT{0.55f, 0.78f, 1.0f, 1.0f};
inline constexpr eng::Color RUN_EVENT_CHOICE_GREY{0.38f, 0.45f, 0.42f, 1.0f};
inline constexpr eng::Color RUN_EVENT_REFUSAL{1.0f, 0.48f, 0.42f, 1.0f};
inline constexpr eng::Color RUN_EVENT_NOTICE{0.78f, 0.8f, 0.76f, 1.0f};
inline constexpr eng::Color RUN_EVENT_DORMANT{0.7f, 0.72f, 0.72f, 1.0f};
inline constexpr eng::Color RUN_EVENT_SHADOW{0.02f, 0.025f, 0.03f, 0.42f};
inline constexpr eng::Color MERCHANT_HINT{0.95f, 0.9f, 0.75f, 1.0f};
// Floating damage numbers: hits on the player, on anything else, and their shadow.
inline constexpr eng::Color DAMAGE_ON_PLAYER{1.0f, 0.42f, 0.34f, 1.0f};
inline constexpr eng::Color DAMAGE_ON_OTHER{1.0f, 0.91f, 0.58f, 1.0f};
inline constexpr eng::Color DAMAGE_SHADOW{0.0f, 0.0f, 0.0f, 0.9f};

// --- the minimap ---
inline constexpr eng::Color MINIMAP_FILL{0.03f, 0.04f, 0.045f, 0.82f};
inline constexpr eng::Color MINIMAP_EDGE{0.25f, 0.28f, 0.3f, 0.85f};
inline constexpr eng::Color MINIMAP_TEXT{0.65f, 0.68f, 0.7f, 1.0f};
inline constexpr eng::Color MINIMAP_FLOOR_LABEL{0.72f, 0.78f, 0.74f, 1.0f};
// The floor plan: the links between rooms in chain order, and each room's box by its state.
inline constexpr eng::Color MINIMAP_LINK{0.28f, 0.31f, 0.32f, 0.9f};
inline constexpr eng::Color MINIMAP_UNVISITED_FILL{0.09f, 0.105f, 0.115f, 0.95f};
inline constexpr eng::Color MINIMAP_UNVISITED_EDGE{0.25f, 0.28f, 0.3f, 0.85f};
inline constexpr eng::Color MINIMAP_VISITED_FILL{0.19f, 0.22f, 0.23f, 0.98f};
inline constexpr eng::Color MINIMAP_VISITED_EDGE{0.52f, 0.56f, 0.57f, 1.0f};
inline constexpr eng::Color MINIMAP_CURRENT_FILL{0.24f, 0.43f, 0.29f, 1.0f};
inline constexpr eng::Color MINIMAP_CURRENT_EDGE{0.52f, 0.88f, 0.59f, 1.0f};
inline constexpr eng::Color MINIMAP_CURRENT_DOT{0.96f, 0.98f, 0.97f, 1.0f};

// --- the touch controls ---
// The sticks and buttons are seen through, so the floor and enemies under them still read.
inline constexpr eng::Color TOUCH_STICK{1.0f, 1.0f, 1.0f, 0.55f};
inline constexpr eng::Color TOUCH_KNOB{1.0f, 1.0f, 1.0f, 0.85f};
inline constexpr eng::Color TOUCH_BUTTON{1.0f, 1.0f, 1.0f, 0.8f};
inline constexpr eng::Color TOUCH_SKILL_TEXT{0.86f, 0.8f, 0.98f, 1.0f};  // "SKILL" on the skill button
inline constexpr eng::Color TOUCH_SKILL_NAME{0.88f, 0.9f, 0.92f, 1.0f};   // the ability's name under it

// --- panels ---
inline constexpr eng::Color NO_SHADOW{0.0f, 0.0f, 0.0f, 0.0f};
struct PanelLook {
    eng::Color fill;
    float border_width;
    eng::Color border;
    float corner_radius;
    eng::Color shadow = NO_SHADOW;
    eng::Vec2 shadow_offset{};
    // Room between the edge and the content; negative leaves the flat box's own.
    float margin_x = -1.0f;
    float margin_y = -1.0f;
};
// The panel's box.
eng::StyleBox panel_box(const PanelLook& look);

inline constexpr PanelLook DIALOG_PANEL{{0.035f, 0.043f, 0.049f, 0.985f}, 2.0f, PANEL_BORDER, 5.0f};
inline constexpr PanelLook PAUSE_PANEL{
    {0.035f, 0.043f, 0.049f, 0.96f}, 2.0f, PANEL_BORDER, 5.0f, NO_SHADOW, {}, 12.0f, 8.0f};
// The title's popups, and its main menu box (the same with a padding of 10).
inline constexpr PanelLook TITLE_PANEL{{0.035f, 0.043f, 0.049f, 0.94f}, 1.0f,        PANEL_BORDER, 5.0f,
                                       {0.0f, 0.0f, 0.0f, 0.45f},       {0.0f, 3.0f}};
inline constexpr PanelLook TITLE_MENU_PANEL{
    {0.035f, 0.043f, 0.049f, 0.94f}, 1.0f,         PANEL_BORDER, 5.0f,
    {0.0f, 0.0f, 0.0f, 0.45f},       {0.0f, 3.0f}, 10.0f,        10.0f};
// A box of its own inside a dialog or page (the run-over statistics).
inline constexpr PanelLook SECTION_PANEL{
    {0.055f, 0.068f, 0.073f, 0.94f}, 1.0f, {0.16f, 0.23f, 0.2f, 1.0f}, 4.0f, NO_SHADOW, {}, 9.0f, 7.0f};
inline constexpr PanelLook RUN_LOG_PANEL{
    {0.035f, 0.043f, 0.049f, 0.94f}, 1.0f, {0.16f, 0.22f, 0.2f, 1.0f}, 4.0f, NO_SHADOW, {}, 1.0f, 1.0f};

// --- buttons ---
// A button's five state boxes around an accent: normal and pressed take a border of the accent
// dimmed, hover and focus the accent itself (always at full opacity); disabled its own border.
struct ButtonLook {
    eng::Color normal_fill;
    eng::Color hover_fill;
    eng::Color pressed_fill;
    eng::Color focus_fill;
    eng::Color disabled_fill;
    eng::Color disabled_border;
    float accent_dim;  // the normal border's share of the accent
    float corner_radius;
    float margin_x;
    float margin_y;
    // Text colours by state; buttons without them keep the controls' own.
    bool has_text_colors = false;
    eng::Color text_normal{};
    eng::Color text_hover{};  // also focus
    eng::Color text_pressed{};
    eng::Color text_disabled{};
};
// Sets the five state boxes (and the text colours where the look has them).
void apply_button_look(eng::Button& button, const ButtonLook& look, eng::Color accent);

inline constexpr eng::Color BUTTON_FILL{0.075f, 0.095f, 0.1f, 1.0f};
inline constexpr eng::Color BUTTON_HOVER_FILL{0.12f, 0.16f, 0.14f, 1.0f};
inline constexpr eng::Color BUTTON_PRESSED_FILL{0.055f, 0.075f, 0.065f, 1.0f};

// The dialogs' buttons.
inline constexpr ButtonLook DIALOG_BUTTON{BUTTON_FILL,
                                          BUTTON_HOVER_FILL,
                                          BUTTON_PRESSED_FILL,
                                          BUTTON_HOVER_FILL,
                                          {0.06f, 0.07f, 0.075f, 1.0f},
                                          {0.2f, 0.22f, 0.22f, 1.0f},
                                          0.72f,
                                          4.0f,
                                          7.0f,
                                          3.0f};
// The title screen's buttons: a wider margin, a darker disabled look and their own text colours.
inline constexpr ButtonLook TITLE_BUTTON{BUTTON_FILL,
                                         BUTTON_HOVER_FILL,
                                         BUTTON_PRESSED_FILL,
                                         BUTTON_HOVER_FILL,
                                         {0.05f, 0.058f, 0.062f, 1.0f},
                                         {0.15f, 0.18f, 0.17f, 1.0f},
                                         0.72f,
                                         4.0f,
                                         8.0f,
                                         3.0f,
                                         true,
                                         {0.80f, 0.88f, 0.82f, 1.0f},
                                         {0.96f, 1.0f, 0.96f, 1.0f},
                                         {0.72f, 0.82f, 0.76f, 1.0f},
                                         {0.36f, 0.41f, 0.38f, 1.0f}};
// The overlay's small icon button (the run log): a dark box with one edge colour in every state.
inline constexpr eng::Color ICON_BUTTON_EDGE{0.2f, 0.27f, 0.25f, 1.0f};
inline constexpr ButtonLook ICON_BUTTON{{0.05f, 0.065f, 0.07f, 0.88f},
                                        {0.1f, 0.13f, 0.125f, 0.95f},
                                        {0.13f, 0.17f, 0.16f, 0.98f},
                                        {0.05f, 0.065f, 0.07f, 0.88f},
                                        {0.05f, 0.065f, 0.07f, 0.6f},
                                        ICON_BUTTON_EDGE,
                                        1.0f,
                                        3.0f,
                                        1.0f,
                                        1.0f};

// --- the pause menu ---
// The main page's buttons and every page's own buttons.
inline constexpr ButtonLook PAUSE_BUTTON{BUTTON_FILL,
                                         BUTTON_HOVER_FILL,
                                         BUTTON_PRESSED_FILL,
                                         BUTTON_HOVER_FILL,
                                         {0.05f, 0.058f, 0.062f, 1.0f},
                                         {0.15f, 0.18f, 0.17f, 1.0f},
                                         0.72f,
                                         4.0f,
                                         7.0f,
                                         3.0f,
                                         true,
                                         {0.80f, 0.88f, 0.82f, 1.0f},
                                         {0.96f, 1.0f, 0.96f, 1.0f},
                                         {0.72f, 0.82f, 0.76f, 1.0f},
                                         {0.36f, 0.41f, 0.38f, 1.0f}};
// The sub-pages' back button (the top back button takes its look): small, on the title row.
inline constexpr ButtonLook PAUSE_BACK_BUTTON{{0.05f, 0.065f, 0.07f, 0.9f},
                                              {0.1f, 0.13f, 0.125f, 0.96f},
                                              {0.13f, 0.17f, 0.16f, 0.98f},
                                              {0.1f, 0.13f, 0.125f, 0.96f},
                                              {0.05f, 0.065f, 0.07f, 0.6f},
                                              ICON_BUTTON_EDGE,
                                              0.8f,
                                              3.0f,
                                              4.0f,
                                              0.0f,
                                              true,
                                              {0.78f, 0.86f, 0.8f, 1.0f},
                                              {0.96f, 1.0f, 0.96f, 1.0f},
                                              {0.72f, 0.82f, 0.76f, 1.0f},
                                              {0.36f, 0.41f, 0.38f, 1.0f}};
inline constexpr eng::Color PAUSE_SUMMARY = TEXT_MUTED;                        // the run summary line
inline constexpr eng::Color PAUSE_SECTION{0.5f, 0.62f, 0.55f, 1.0f};            // DISPLAY, AUDIO, MOBILE
inline constexpr eng::Color PAUSE_LABEL{0.78f, 0.86f, 0.8f, 1.0f};              // a slider's caption
inline constexpr eng::Color PAUSE_WRITE_FAILED = TEXT_WARNING;                  // a file not saved
// The settings sliders: track, filled part, grabber (focused: brighter).
inline constexpr eng::Color SLIDER_TRACK{0.06f, 0.08f, 0.08f, 1.0f};
inline constexpr eng::Color SLIDER_TRACK_EDGE{0.25f, 0.32f, 0.3f, 1.0f};
inline constexpr eng::Color SLIDER_FILL{0.32f, 0.62f, 0.5f, 1.0f};
inline constexpr eng::Color SLIDER_GRABBER{0.86f, 0.92f, 0.88f, 1.0f};
inline constexpr eng::Color SLIDER_GRABBER_FOCUS{1.0f, 1.0f, 0.8f, 1.0f};
inline constexpr eng::Color CHECK_MARK{0.56f, 0.9f, 0.64f, 1.0f};

// --- the pause menu's inventory (its slots and boxes serve the field guide too) ---
// Loot rarity colours (red, green, blue; alpha 1), one row per rarity word in rank order (the
// lowest first); Common also serves any other word. Kept as decimals so that their markup
// colours round as written.
struct RarityRow {
    std::string_view word;
    double r, g, b;
};
inline constexpr std::array<RarityRow, 3> RARITIES = {{
    {"Common", 0.32, 0.4, 0.35},
    {"Rare", 0.36, 0.62, 0.98},
    {"Epic", 0.7, 0.42, 0.96},
}};
inline constexpr eng::Color INVENTORY_SLOT_FILL{0.075f, 0.09f, 0.082f, 0.98f};
inline constexpr eng::Color INVENTORY_SLOT_HOVER_FILL{0.105f, 0.128f, 0.114f, 1.0f};
inline constexpr float INVENTORY_SLOT_HOVER_LIGHTEN = 0.14f;
inline constexpr float INVENTORY_SLOT_SELECTED_LIGHTEN = 0.2f;
inline constexpr float INVENTORY_SLOT_IDLE_ALPHA = 0.72f;
// A box of its own on a pause page (the backpack and the details).
inline constexpr PanelLook PAUSE_SECTION_PANEL{
    {0.055f, 0.068f, 0.062f, 0.98f}, 1.0f, {0.2f, 0.29f, 0.24f, 0.96f}, 3.0f, NO_SHADOW, {}, 4.0f, 4.0f};
// A slot's badge: on a selected slot and on any other; and the empty tab's words.
inline constexpr eng::Color INVENTORY_BADGE_SELECTED{1.0f, 0.94f, 0.62f, 1.0f};
inline constexpr eng::Color INVENTORY_BADGE{0.84f, 0.87f, 0.85f, 1.0f};
inline constexpr eng::Color INVENTORY_EMPTY_TEXT{0.5f, 0.56f, 0.53f, 1.0f};
// The header's pairs, as rich-text markup colours.
inline constexpr const char* INVENTORY_GOLD_HTML = "#f2d67a";
inline constexpr const char* INVENTORY_KEYS_HTML = "#c9d4dc";
inline constexpr const char* INVENTORY_RELICS_HTML = "#c39cf2";
// The details' texts as markup colours: the skill line, grey notes, and the compare line's
// better, worse and even parts.
inline constexpr const char* INVENTORY_SKILL_HTML = "#9fd0f5";
inline constexpr const char* INVENTORY_NOTE_HTML = "#9ca8a0";
inline constexpr const char* COMPARE_BETTER_HTML = "#74c98a";
inline constexpr const char* COMPARE_WORSE_HTML = "#e27a6f";
inline constexpr const char* COMPARE_EVEN_HTML = "#9ca8a0";
// Material use told as a toast: an upgrade and a reforge.
inline constexpr eng::Color TOAST_UPGRADE{0.96f, 0.78f, 0.34f, 1.0f};
inline constexpr eng::Color TOAST_REFORGE{0.45f, 0.86f, 0.94f, 1.0f};

// The colour of a rarity word, matched without regard to case (Common for any other word).
eng::Color rarity_color(std::string_view rarity);
// Ranks for comparing rarity words: Common (and any other) 0, Rare 1, Epic 2.
int rarity_rank(std::string_view rarity);
// Each of red, green and blue moved toward 1 by `amount`; alpha kept.
eng::Color lightened(eng::Color c, float amount);
// The rarity colour as markup digits "rrggbb": each channel x 255, rounded half away from zero.
std::string rarity_hex(std::string_view rarity);
// An inventory slot's box: one-pixel border, corner 3, the hover fill when hovered; the border
// the rarity colour lightened when hovered or selected, else at 0.72 alpha.
eng::StyleBox inventory_slot_box(bool selected, bool hovered, std::string_view rarity = "Common");
// A pause page's tabs: the pause buttons' looks, the tab shown (pressed) lit in the accent.
inline constexpr eng::Color PAUSE_TAB_SHOWN_FILL{0.13f, 0.2f, 0.16f, 1.0f};
inline constexpr eng::Color PAUSE_TAB_SHOWN_BORDER{0.56f, 0.8f, 0.62f, 1.0f};
void apply_pause_tab_look(eng::Button& tab);

// --- the statistics page (markup colours) ---
inline constexpr const char* STATS_LABEL_HTML = "#9ca8a0";
inline constexpr const char* STATS_VALUE_HTML = "#e8efe9";
inline constexpr const char* STATS_DIVIDER_HTML = "#3a4540";
inline constexpr const char* STATS_HINT_HTML = "#6f7a74";
inline constexpr const char* STATS_HEADING_HTML = "#e0b45a";

// --- the field guide and the codex ---
// The entries' texts as markup colours: headings and type labels, counts and statuses, a
// weakness, a resistance, the drop label and the unknown headings, and the small muted rows.
inline constexpr const char* GUIDE_LIGHT_BLUE_HTML = "#9fd3ff";
inline constexpr const char* GUIDE_YELLOW_HTML = "#f2d27a";
inline constexpr const char* GUIDE_GREEN_HTML = "#74c98a";
inline constexpr const char* GUIDE_RED_HTML = "#e27a6f";
inline constexpr const char* GUIDE_GREY_HTML = STATS_LABEL_HTML;
inline constexpr const char* GUIDE_MUTED_HTML = STATS_HINT_HTML;
// A codex page found but not read yet, in the list.
inline constexpr eng::Color CODEX_UNREAD{0.64f, 0.84f, 1.0f, 1.0f};
// The hint rows under the two pages' titles.
inline constexpr eng::Color GUIDE_HINT = TEXT_MUTED;
// The two pages' tabs and list entries: the inventory's slot look of a common item, the pressed
// and focused states drawn selected, the text kept a little off the sides.
inline constexpr float GUIDE_ENTRY_INSET = 3.0f;
void apply_guide_entry_look(eng::Button& b);

}  // namespace game::theme
