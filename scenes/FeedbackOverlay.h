#pragma once
// FeedbackOverlay: the in-run scene's feedback layer "FeedbackOverlay" (draw order 85), a part
// of `Game` that it adds when ready. It holds the announcement banner with its icon, the
// gold/relic and objective lines, the pickup toast with the save warning under it (SaveWarning),
// the run-log button and panel, and the dash bar (which sits in the HUD layer when the scene has
// one). `Game` forwards the overlay operations others call and feeds it each frame; the overlay
// writes the run log and the one-time hints into the run record itself.
//
// Sections: building and queries, the per-frame lines, pointer and run log, toasts and hints,
// banners (FeedbackOverlay.cpp); the fixed tables and text rules (FeedbackOverlayRules.cpp).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Tween.h"
#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/render/CanvasLayer.h"
#include "engine/render/Texture.h"
#include "scenes/ui/Theme.h"

namespace eng {
class Button;
class ColorRect;
class Label;
class Panel;
class RichTextLabel;
class TextureRect;
class VScrollBar;
}  // namespace eng

namespace game {

class DashCooldownSource;

class FeedbackOverlay : public eng::CanvasLayer {
public:
    static constexpr const char* NODE_NAME = "FeedbackOverlay";
    static constexpr int LAYER = 85;
    static constexpr int RUN_LOG_VISIBLE_LINES = 30;
    static constexpr float RUN_LOG_WHEEL_STEP = 34.0f;
    static constexpr const char* FLOOR_ICON_SLIME = "assets/sprites/variety/rune_cyan.png";
    static constexpr const char* FLOOR_ICON_BEAST =
        "assets/sprites/ui/brimol/minimap_icon_exclamation_red.png";
    static constexpr const char* FLOOR_ICON_CRYPT = "assets/sprites/variety/rune_blue.png";
    static constexpr const char* FLOOR_ICON_GROVE = "assets/sprites/ui/brimol/minimap_icon_jewel_yellow.png";
    static constexpr const char* FLOOR_ICON_ANCIENT = "assets/sprites/variety/rune_orange.png";
    static constexpr const char* RUN_LOG_ICON = "assets/sprites/ui/icons/run_log.png";

    FeedbackOverlay();
    ~FeedbackOverlay() override;

    // Builds every element; the dash bar goes under `hud` when given, else on the overlay.
    // Called once, by the owner, right after the overlay was added.
    void build(eng::Node* hud);

    // --- run log, toasts, hints ---
    void log_event(const std::string& message);
    void show_pickup_toast(const std::string& text_value, eng::Color color = theme::TOAST_DEFAULT);
    void show_one_time_hint(const std::string& hint_id, const std::string& hint_text);
    void refresh_run_log();
    void toggle_run_log();
    bool is_run_log_visible() const;

    // --- banners ---
    // The banner text in `color`: fades in, holds `hold` seconds, fades out; replaces a running one.
    void show_banner(const std::string& text, eng::Color color, double hold);
    void show_banner_icon(const eng::TextureRef& texture, double hold);
    void show_room_modifier(const std::string& title, const std::string& subtitle = "");
    // The intro's sound, run-log line and banner (the owner adds the shake).
    void show_boss_intro(const std::string& boss_name);
    // The phase's sound and banner (the owner adds the shake).
    void show_boss_phase(const std::string& title, const std::string& subtitle = "");
    void show_boss_defeated(const std::string& boss_name);
    void show_codex_unlock(const std::string& page_name);
    // Once per overlay: the floor, its theme and objective, with the theme's icon; logs the entry.
    void show_floor_banner();

    // --- fed by the owner ---
    // Every frame: the gold/relic and objective lines, their place under the minimap, and the
    // dash bar from the player's reading (left as it is without a player).
    void update_lines(bool minimap_visible, const DashCooldownSource* dash);
    // Wheel steps over the open run log scroll it; a press on the run-log button toggles it.
    // True when the event was taken.
    bool handle_pointer(eng::InputEvent& event);

    // --- read by tests ---
    std::string banner_text() const;
    std::string toast_text() const;
    std::string run_log_text() const;
    eng::Vec2 progress_line_position() const;
    eng::Vec2 mission_line_position() const;

    // --- rules (FeedbackOverlayRules.cpp) ---
    // A name as banners show it: in upper case ("Mother Slime" -> "MOTHER SLIME").
    static std::string banner_case(std::string text);
    // The pick-up sound kind a toast text asks for, "" for none.
    static std::string pickup_sound_kind(const std::string& text);
    // The run log panel's markup for the run record's lines.
    static std::string run_log_markup(const std::vector<std::string>& lines);
    static std::string boss_hint_for_name(const std::string& boss_name);
    static eng::Color floor_theme_color(int theme_index);
    static const char* floor_theme_icon_path(int theme_index);
    static eng::Color dash_fill_color(double ratio);
    // Top of the gold/relic line: lower while the minimap shows.
    static float progress_line_top(bool minimap_visible);

private:
    void place_lines(bool minimap_visible);
    void scroll_run_log_to_bottom();
    eng::TextureRef floor_icon(int theme_index) const;

    eng::NodeRef<eng::Label> banner_label_;
    eng::NodeRef<eng::TextureRect> banner_icon_;
    eng::NodeRef<eng::Label> progress_label_;
    eng::NodeRef<eng::Label> mission_label_;
    eng::NodeRef<eng::Label> pickup_label_;
    eng::NodeRef<eng::ColorRect> dash_bar_;
    eng::NodeRef<eng::ColorRect> dash_fill_;
    eng::NodeRef<eng::Button> log_button_;
    eng::NodeRef<eng::Panel> log_panel_;
    eng::NodeRef<eng::RichTextLabel> log_text_;
    eng::NodeRef<eng::VScrollBar> log_scrollbar_;
    eng::Ref<eng::Tween> banner_tween_, banner_icon_tween_, pickup_tween_;
    std::vector<eng::TextureRef> floor_icons_;
    bool built_ = false;
    bool floor_banner_shown_ = false;
    // While the floor banner shows: its lines above the objective, which follows the HUD's line.
    std::string floor_banner_head_;
};

}  // namespace game
