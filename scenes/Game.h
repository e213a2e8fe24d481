#pragma once
// Game: the root of the in-run scene "scenes/Game", built afresh for every floor.
//
// Sections: start-up, per-frame work and the in-run keys (Game.cpp); the overlay with its
// banners, pickup toast, run log and one-time hints (GameOverlay.cpp); the fixed tables and text
// rules (GameRules.cpp); combat feedback: screen shake, hit stop, room clear and pooled
// projectiles (GameFeedback.cpp); the paused dialog frame (GameDialogs.cpp); run event dialogs
// (GameRunEvents.cpp); the boss reward and the floor objective payout (GameRewards.cpp); the
// merchant's shop (GameShop.cpp); the run-over dialog (GameRunOver.cpp). The dialogs' tables and
// reading rules are in GameDialogRules.h; the scene's layout is in GameScene.h.
//
// Other node kinds reach the controller through scenes/links/InRunScene.h, which finds it as the
// current scene; every partner the controller itself calls is looked up and skipped when missing.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Tween.h"
#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/render/Node2D.h"
#include "engine/render/Texture.h"
#include "src/services/FloorMission.h"

namespace eng {
class Button;
class CanvasLayer;
class Label;
class VBoxContainer;
}  // namespace eng

namespace game {

class PauseMenu;
class Player;

// One way out of a dialog: the id handed back, the button text and its accent.
struct DialogChoice {
    std::string id;
    std::string text;
    eng::Color accent;
};
// The choices a dialog offers: those given, or a single "Leave" (id "leave") when none is
// usable, so a paused dialog always has a button that closes it.
std::vector<DialogChoice> usable_dialog_choices(std::vector<DialogChoice> choices);

class Game : public eng::Node2D, public FloorMissionListener {
public:
    static constexpr const char* SCENE_PATH = "scenes/Game";

    // Overlay colours and layout constants.
    static constexpr eng::Color TOAST_DEFAULT_COLOR{0.92f, 0.94f, 0.92f, 1.0f};
    static constexpr eng::Color HINT_COLOR{0.64f, 0.78f, 0.88f, 1.0f};
    static constexpr eng::Color RELIC_HEAL_COLOR{0.56f, 0.96f, 0.64f, 1.0f};
    static constexpr eng::Color DASH_READY_COLOR{0.48f, 0.88f, 1.0f, 1.0f};
    static constexpr eng::Color DASH_CHARGING_COLOR{0.28f, 0.61f, 0.88f, 0.96f};
    static constexpr eng::Color MODAL_ACCENT_DEFAULT{0.4f, 0.58f, 0.46f, 1.0f};
    static constexpr int OVERLAY_LAYER = 85;
    static constexpr int MODAL_LAYER = 120;
    static constexpr int RUN_LOG_VISIBLE_LINES = 30;
    static constexpr float RUN_LOG_WHEEL_STEP = 34.0f;
    static constexpr double FIRST_FLOOR_HINT_DELAY = 2.8;

    static constexpr const char* FLOOR_ICON_SLIME = "assets/sprites/variety/rune_cyan.png";
    static constexpr const char* FLOOR_ICON_BEAST = "assets/sprites/ui/brimol/minimap_icon_exclamation_red.png";
    static constexpr const char* FLOOR_ICON_CRYPT = "assets/sprites/variety/rune_blue.png";
    static constexpr const char* FLOOR_ICON_GROVE = "assets/sprites/ui/brimol/minimap_icon_jewel_yellow.png";
    static constexpr const char* FLOOR_ICON_ANCIENT = "assets/sprites/variety/rune_orange.png";
    static constexpr const char* RUN_LOG_ICON = "assets/sprites/ui/icons/run_log.png";
    static constexpr const char* MAIN_MENU_SCENE = "scenes/MainMenu";

    // Run events, rewards, shop and run over.
    static constexpr eng::Color BOSS_REWARD_ACCENT{0.47f, 0.72f, 0.48f, 1.0f};
    static constexpr eng::Color BOSS_GOLD_COLOR{1.0f, 0.82f, 0.38f, 1.0f};
    static constexpr eng::Color RELIC_BANNER_COLOR{0.76f, 0.94f, 0.64f, 1.0f};
    static constexpr eng::Color OBJECTIVE_COLOR{0.62f, 0.94f, 0.7f, 1.0f};
    static constexpr eng::Color SHOP_OFFER_ACCENT{0.41f, 0.62f, 0.48f, 1.0f};
    static constexpr eng::Color SHOP_LEAVE_ACCENT{0.36f, 0.4f, 0.38f, 1.0f};
    static constexpr eng::Color SHOP_SUCCESS_COLOR{0.58f, 0.9f, 0.64f, 1.0f};
    static constexpr eng::Color SHOP_FAILURE_COLOR{1.0f, 0.5f, 0.42f, 1.0f};
    static constexpr double BOSS_ROOM_POLL_SECONDS = 0.12;
    static constexpr double BOSS_REWARD_DELAY = 0.55;

    Game();
    ~Game() override;

    // The in-run controller when it is the current scene, else null.
    static Game* current();

    // --- run log, toasts, hints ---
    void log_event(const std::string& message);
    void show_pickup_toast(const std::string& text_value, eng::Color color = TOAST_DEFAULT_COLOR);
    void show_one_time_hint(const std::string& hint_id, const std::string& hint_text);

    // --- banners ---
    void show_room_modifier(const std::string& title, const std::string& subtitle = "");
    void show_boss_intro(const std::string& boss_name);
    void show_boss_phase(const std::string& title, const std::string& subtitle = "");
    void show_boss_defeated(const std::string& boss_name);
    void show_codex_unlock(const std::string& page_name);

    // --- combat feedback ---
    void impact_feedback(double strength = 2.0);
    void hit_stop(double duration = 0.025, double slow_scale = 0.12);
    void show_room_clear();
    void fire_projectile_from_pool(const std::string& pool_path, eng::Vec2 origin, eng::Vec2 dir);

    // --- the paused dialog frame (used by the dialogs) ---
    // Closes any open dialog, pauses, builds the frame and gives the content column.
    eng::VBoxContainer* _begin_modal(const std::string& title, const std::string& subtitle);
    void _close_modal();
    // A dialog button (not yet added anywhere), bound to the interface sounds.
    std::unique_ptr<eng::Button> _make_modal_button(const std::string& text, eng::Color accent = MODAL_ACCENT_DEFAULT,
                                                    float height = 28.0f);
    // Grows the open dialog's panel, about the screen's centre, to hold what was added to it.
    void _fit_modal_panel();
    // A thin line across the column, under the subtitle.
    void _add_modal_separator(eng::VBoxContainer* column);
    bool is_modal_open() const;
    eng::CanvasLayer* modal_layer() const;

    // --- run events, rewards, merchant, run over ---
    // Opens the choice dialog of a run event (a node answering RunEventSource); the chosen id
    // goes back to its resolve_choice after the dialog has closed, deferred to the step's end.
    void open_run_event(eng::Node* source);
    // Announces a boss's death, waits until its room (the object of `room_instance_id`; 0 for
    // none) holds no live enemy and 0.55 s more, then offers the boss reward.
    void handle_boss_defeated(const std::string& boss_kind, const std::string& boss_name,
                              uint64_t room_instance_id = 0);
    // Announces a floor objective that the run record has already paid out.
    void on_floor_mission_completed(const std::string& title, int reward_gold,
                                    const std::string& potion_id) override;
    // The merchant's shop: five offers for gold; stays open until "Leave merchant".
    void open_shop();
    // Ends the run: takes the summary, deletes the save slot and shows the run-over dialog.
    void on_player_defeated();
    bool is_run_over() const { return _summary_open; }
    // The open shop's gold and status lines ("" when no shop is open).
    std::string shop_gold_text() const;
    std::string shop_status_text() const;

    // --- pure rules, shared with tests ---
    // The pick-up sound kind a toast text asks for, "" for none.
    static std::string _pickup_sound_kind(const std::string& text);
    // The run log panel's markup for the run record's lines.
    static std::string run_log_markup(const std::vector<std::string>& lines);
    static std::string _boss_hint_for_name(const std::string& boss_name);
    static eng::Color _floor_theme_color(int theme_index);
    static const char* floor_theme_icon_path(int theme_index);
    static eng::Color dash_fill_color(double ratio);
    // Top of the gold/relic line: lower while the minimap shows.
    static float progress_line_top(bool minimap_visible);

    // --- lifecycle ---
    void _ready() override;
    void _process(double delta) override;
    void _exit_tree() override;
    void _input(eng::InputEvent& event) override;
    void _unhandled_input(eng::InputEvent& event) override;

    // --- read by tests and partners ---
    eng::CanvasLayer* banner_layer() const { return _banner_layer.get(); }
    uint64_t hit_stop_generation() const { return _hit_stop_generation; }
    bool is_run_log_visible() const;
    bool is_minimap_visible() const;
    std::string banner_text() const;
    std::string toast_text() const;
    std::string run_log_text() const;
    eng::Vec2 progress_line_position() const;
    eng::Vec2 mission_line_position() const;

private:
    struct Overlay;

    // start-up
    void _spawn_mobile_controls_if_mobile();
    void _show_first_run_secret_hint();
    PauseMenu* _pause_menu() const;

    // overlay
    void _create_feedback_ui();
    void _update_hud(double delta);
    void _update_progress_hud_position();
    void _show_banner(const std::string& text, eng::Color color, double hold);
    void _show_banner_icon(const eng::TextureRef& texture, double hold);
    void _refresh_run_log();
    void _scroll_run_log_to_bottom();
    void _toggle_run_log();
    void _show_floor_banner();
    eng::TextureRef _floor_theme_icon(int theme_index) const;
    bool _handle_overlay_pointer(eng::InputEvent& event);

    // feedback
    void _spawn_room_clear_pulse();

    // run events and rewards
    Player* _player() const;
    void _load_run_event_icons();
    eng::TextureRef _run_event_choice_icon(const std::string& event_kind, const std::string& choice_id) const;
    void _resolve_run_event(eng::Ref<eng::Node> source, const std::string& choice_id);
    void _wait_for_boss_room(std::string boss_kind, eng::ObjectId room);
    void _finish_boss_wait(std::string boss_kind);
    void _open_boss_reward(const std::string& boss_kind);
    void _on_relic_selected(const std::string& relic_id);
    eng::TextureRef _current_weapon_texture() const;

    // merchant and run over
    void _open_shop_modal();
    void _on_shop_buy(const std::string& offer_id, int price);
    void _set_shop_status(const std::string& message, bool success);
    void _open_run_summary(const RunSummaryRecord& summary);
    void _return_to_main_menu();

    std::unique_ptr<Overlay> _overlay;
    eng::NodeRef<eng::CanvasLayer> _banner_layer;
    eng::NodeRef<eng::CanvasLayer> _modal_layer;
    eng::NodeRef<eng::Label> _shop_gold_label, _shop_status_label;
    eng::Ref<eng::Tween> _banner_tween, _banner_icon_tween, _pickup_tween, _shake_tween;
    uint64_t _hit_stop_generation = 0;
    bool _summary_open = false;
    bool _floor_banner_shown = false;
    std::vector<eng::TextureRef> _floor_icons;
    // The run events' fixed choice icons, by path, loaded with the scene.
    std::vector<std::pair<std::string, eng::TextureRef>> _event_icons;
};

}  // namespace game
