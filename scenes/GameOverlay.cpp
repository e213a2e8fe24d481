// The in-run overlay: run log, pickup toasts, one-time hints, banners and the floor banner,
// and the per-frame HUD lines.
#include <algorithm>
#include <cctype>

#include "engine/core/SceneTree.h"
#include "engine/render/CanvasLayer.h"
#include "scenes/Game.h"
#include "scenes/GameLinks.h"
#include "scenes/GameSounds.h"
#include "scenes/rooms/FloorTheme.h"
#include "src/services/SavedData.h"

namespace game {

namespace {

std::string upper(std::string s) {
    // The cast is needed because `toupper` is undefined for negative `char` values. It works byte
    // by byte, so in the default C locale only ASCII letters change.
    for (char& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

std::string strip(const std::string& s) {
    // `a` and `b` bound the kept range, with `b` just past its end. For "  +5 HP " they stop at 2
    // and 7, leaving "+5 HP"; for text that is all whitespace they meet and the result is empty.
    size_t a = 0, b = s.size();
    while (a < b && std::isspace(static_cast<unsigned char>(s[a]))) ++a;
    while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1]))) --b;
    return s.substr(a, b - a);
}

std::string two_lines(const std::string& title, const std::string& subtitle) {
    return subtitle.empty() ? title : title + "\n" + subtitle;
}

}  // namespace

// What the overlay shows at the moment. It exists only after `_create_feedback_ui`; before that
// the queries answer with false, an empty string or a zero vector.
struct Game::Overlay {
    std::string banner_text;
    eng::Color banner_color;
    std::string toast_text;
    eng::Color toast_color;
    std::string run_log_text;
    bool run_log_visible = false;
    eng::Vec2 progress_pos{0, 5};
    eng::Vec2 mission_pos{0, 18};
};

Game::Game() : eng::Node2D("Game") {}

// Defaulted here because destroying the `_overlay` pointer needs the complete `Overlay` type.
Game::~Game() = default;

void Game::_create_feedback_ui() {
    auto layer = std::make_unique<eng::CanvasLayer>("FeedbackOverlay");
    layer->layer = OVERLAY_LAYER;
    _banner_layer = static_cast<eng::CanvasLayer*>(add_child(std::move(layer)));
    _overlay = std::make_unique<Overlay>();
    // Loaded in theme order, so a theme's index is also its icon's place in the list.
    for (int i = 0; i < 5; ++i) _floor_icons.push_back(eng::load_texture(floor_theme_icon_path(i)));
}

// --- queries ---

bool Game::is_run_log_visible() const { return _overlay && _overlay->run_log_visible; }
std::string Game::banner_text() const { return _overlay ? _overlay->banner_text : ""; }
std::string Game::toast_text() const { return _overlay ? _overlay->toast_text : ""; }
std::string Game::run_log_text() const { return _overlay ? _overlay->run_log_text : ""; }
eng::Vec2 Game::progress_line_position() const { return _overlay ? _overlay->progress_pos : eng::Vec2{}; }
eng::Vec2 Game::mission_line_position() const { return _overlay ? _overlay->mission_pos : eng::Vec2{}; }

// --- every frame ---

void Game::_update_hud(double) {
    // Also covers `_update_progress_hud_position`, which uses `_overlay` without a test of its
    // own.
    if (!_overlay) return;
    _update_progress_hud_position();
}

void Game::_update_progress_hud_position() {
    const float top = progress_line_top(is_minimap_visible());
    _overlay->progress_pos.y = top;
    _overlay->mission_pos.y = top + 13.0f;
}

bool Game::_handle_overlay_pointer(eng::InputEvent&) { return false; }

// --- run log ---

void Game::log_event(const std::string& message) {
    // The record comes first and needs no overlay. The text is rebuilt from the whole record, so a
    // line logged early still appears at the next refresh.
    SavedData::get().add_run_log(message);
    _refresh_run_log();
}

void Game::_refresh_run_log() {
    if (!_overlay) return;
    _overlay->run_log_text = run_log_markup(SavedData::get().get_run_log());
    call_deferred([this] { _scroll_run_log_to_bottom(); });
}

void Game::_scroll_run_log_to_bottom() {}

void Game::_toggle_run_log() {
    if (!_overlay) return;
    _overlay->run_log_visible = !_overlay->run_log_visible;
    // Opening rebuilds the text, which picks up entries that reached the record by another way
    // than `log_event`.
    if (_overlay->run_log_visible) _refresh_run_log();
}

// --- toasts and hints ---

void Game::show_pickup_toast(const std::string& text_value, eng::Color color) {
    // Blank text plays no sound and adds no log line, yet it still replaces the toast below, so an
    // empty string clears it.
    if (!strip(text_value).empty()) {
        const std::string kind = _pickup_sound_kind(text_value);
        if (!kind.empty()) game_sounds::play_pickup_variant(kind);
        log_event(text_value);
    }
    if (!_overlay) return;
    _overlay->toast_text = text_value;
    _overlay->toast_color = color;
}

void Game::show_one_time_hint(const std::string& hint_id, const std::string& hint_text) {
    // The hint is marked before it is shown, so it counts as seen even when there is no overlay to
    // show it. As a toast it also enters the run log.
    if (!SavedData::get().mark_tutorial_hint_seen(hint_id)) return;
    show_pickup_toast("TIP  -  " + hint_text, HINT_COLOR);
}

// --- banners ---

void Game::_show_banner(const std::string& text, eng::Color color, double) {
    if (!_overlay) return;
    // A new banner replaces the current one at once; there is no queue.
    _overlay->banner_text = text;
    _overlay->banner_color = color;
}

void Game::_show_banner_icon(const eng::TextureRef&, double) {}

void Game::show_room_modifier(const std::string& title, const std::string& subtitle) {
    _show_banner(two_lines(title, subtitle), {0.88f, 0.76f, 0.46f, 1.0f}, 1.05);
}

void Game::show_boss_intro(const std::string& boss_name) {
    game_sounds::play_sfx("boss_intro");
    log_event("Boss encountered: " + boss_name);
    std::string text = "BOSS ENCOUNTER\n" + upper(boss_name);
    // The hint adds a third line only when there is one for this boss, so no empty line is left at
    // the end.
    if (std::string hint = _boss_hint_for_name(boss_name); !hint.empty()) text += "\n" + hint;
    _show_banner(text, {1.0f, 0.54f, 0.32f, 1.0f}, 1.45);
    impact_feedback(2.2);
}

void Game::show_boss_phase(const std::string& title, const std::string& subtitle) {
    game_sounds::play_sfx("boss_phase");
    _show_banner(two_lines(title, subtitle), {0.52f, 0.84f, 1.0f, 1.0f}, 0.85);
    impact_feedback(1.8);
}

void Game::show_boss_defeated(const std::string& boss_name) {
    _show_banner(upper(boss_name) + " DEFEATED", {1.0f, 0.78f, 0.38f, 1.0f}, 1.15);
}

void Game::show_codex_unlock(const std::string& page_name) {
    _show_banner("NEW CODEX PAGE\n" + upper(page_name), {0.66f, 0.82f, 1.0f, 1.0f}, 1.05);
}

eng::TextureRef Game::_floor_theme_icon(int theme_index) const {
    // An index out of range falls back to the first icon: with five loaded, 7 gives icon 0. With
    // none loaded even 0 fails the next test, and the result is null.
    const size_t i = theme_index >= 0 && theme_index < int(_floor_icons.size()) ? size_t(theme_index) : 0;
    return i < _floor_icons.size() ? _floor_icons[i] : nullptr;
}

void Game::_show_floor_banner() {
    if (_floor_banner_shown) return;
    // Set before the work starts, so one controller logs and announces its floor at most once.
    _floor_banner_shown = true;
    auto& record = SavedData::get();
    // A recorded floor below 1 is treated as floor 1, and the log line, theme, icon and colour all
    // follow from this one value.
    const int floor = std::max(1, record.num_floor);
    const std::string theme = get_floor_theme_name(floor);
    const int index = get_floor_theme_index(floor);
    log_event("Floor " + std::to_string(floor) + " entered \u2014 " + theme);
    _show_banner_icon(_floor_theme_icon(index), 1.55);
    _show_banner("FLOOR " + std::to_string(floor) + "\n" + upper(theme) + "\nObjective: " +
                     record.get_floor_mission_text(),
                 _floor_theme_color(index), 1.35);
}

}  // namespace game
