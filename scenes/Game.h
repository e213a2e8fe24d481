#pragma once
// Game: the root of the in-run scene "scenes/Game", built afresh for every floor. A controller
// with parts: it adds its feedback overlay (`FeedbackOverlay`) and its paused dialogs
// (`DialogHost`) as child nodes when ready, keeps the operations other subsystems call (most of
// them one-line forwards to a part), and does its own work: start-up, the in-run keys, combat
// feedback and the boss sequence.
//
// Sections: start-up, per-frame work, the in-run keys and the forwards (Game.cpp); combat
// feedback: screen shake, hit stop, room clear and pooled projectiles (GameFeedback.cpp); the
// boss sequence and the floor objective's notice (GameRewards.cpp). The scene's layout is in
// GameScene.h.
//
// Other node kinds reach the controller through scenes/links/InRunScene.h, which finds it as the
// current scene; every partner the controller itself calls is looked up and skipped when missing.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Node.h"
#include "engine/core/Tween.h"
#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/render/Node2D.h"
#include "scenes/FeedbackOverlay.h"
#include "src/services/FloorMission.h"

namespace game {

class DialogHost;
class PauseMenu;

class Game : public eng::Node2D, public FloorMissionListener {
public:
    static constexpr const char* SCENE_PATH = "scenes/Game";
    static constexpr double FIRST_FLOOR_HINT_DELAY = 2.8;
    static constexpr double BOSS_ROOM_POLL_SECONDS = 0.12;
    static constexpr double BOSS_REWARD_DELAY = 0.55;

    Game();
    ~Game() override;

    // The in-run controller when it is the current scene, else null.
    static Game* current();

    // --- the parts (children once the controller is ready) ---
    FeedbackOverlay* overlay() const { return _overlay.get(); }
    DialogHost* dialogs() const { return _dialogs.get(); }

    // --- run log, toasts, hints (the overlay) ---
    void log_event(const std::string& message);
    void show_pickup_toast(const std::string& text_value,
                           eng::Color color = theme::TOAST_DEFAULT);
    void show_one_time_hint(const std::string& hint_id, const std::string& hint_text);

    // --- banners (the overlay; intro and phase also shake the screen) ---
    void show_banner(const std::string& text, eng::Color color, double hold);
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

    // --- dialogs (the dialog host) and the boss sequence ---
    // True when the run event's dialog opened.
    bool open_run_event(eng::Node* source);
    void open_shop();
    // Announces a boss's death, waits until its room (the object of `room_instance_id`; 0 for
    // none) holds no live enemy and 0.55 s more, then offers the boss reward.
    void handle_boss_defeated(const std::string& boss_kind, const std::string& boss_name,
                              uint64_t room_instance_id = 0);
    // Announces a floor objective that the run record has already paid out.
    void on_floor_mission_completed(const std::string& title, int reward_gold,
                                    const std::string& potion_id) override;
    // Ends the run: takes the summary, deletes the save slot and shows the run-over dialog.
    void on_player_defeated();
    bool is_run_over() const;
    bool is_modal_open() const;

    // --- the controller's own state ---
    bool is_minimap_visible() const;
    uint64_t hit_stop_generation() const { return _hit_stop_generation; }

    // --- lifecycle ---
    void _ready() override;
    void _process(double delta) override;
    void _exit_tree() override;
    void _input(eng::InputEvent& event) override;
    void _unhandled_input(eng::InputEvent& event) override;

private:
    void _spawn_mobile_controls_if_mobile();
    void _show_first_run_secret_hint();
    PauseMenu* _pause_menu() const;
    void _spawn_room_clear_pulse();
    void _wait_for_boss_room(std::string boss_kind, eng::ObjectId room);
    void _finish_boss_wait(std::string boss_kind);

    std::unique_ptr<FeedbackOverlay> _overlay_pending;
    std::unique_ptr<DialogHost> _dialogs_pending;
    eng::NodeRef<FeedbackOverlay> _overlay;
    eng::NodeRef<DialogHost> _dialogs;
    eng::Ref<eng::Tween> _shake_tween;
    uint64_t _hit_stop_generation = 0;
};

}  // namespace game
