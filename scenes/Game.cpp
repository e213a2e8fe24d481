/*
 * Creates the in-run scene's two parts, the feedback overlay and the dialog host, and forwards
 * requests from outside to whichever of them does the work. The pending pointers own the parts
 * until `_ready` moves them into the tree, while the node references serve calls both before and
 * after that move. Each frame the minimap state and the player's dash source are passed on to the
 * overlay. Input takes two routes: pointer events go to the overlay, and the cancel and minimap
 * keys are read from the unhandled events. An open dialog blocks both routes.
 */
#include "scenes/Game.h"

#include "engine/core/SceneTree.h"
#include "engine/input/Input.h"
#include "engine/os/OS.h"
#include "engine/render/CanvasLayer.h"
#include "scenes/DialogHost.h"
#include "scenes/characters/Player/PlayerAnswers.h"
#include "scenes/ui/PauseMenu.h"
#include "src/services/SavedData.h"
#include "src/ui/MobileControls.h"

namespace game {

namespace {

// The cancel and minimap actions must exist for the in-run keys to work, whether or not the
// bindings service has made them already.
void ensure_in_run_actions() {
    auto& input = eng::Input::get();
    // An action that already exists is left as it is, so its bindings are neither replaced nor
    // doubled; the default key comes only with a newly made action.
    if (!input.has_action("ui_cancel")) {
        input.add_action("ui_cancel");
        input.action_add_event("ui_cancel", eng::InputEvent::key(eng::Key::Escape, true));
    }
    if (!input.has_action("toggle_minimap")) {
        input.add_action("toggle_minimap");
        input.action_add_event("toggle_minimap", eng::InputEvent::key(eng::Key::M, true));
    }
}

}  // namespace

// The parts exist from the start, so what others ask before the scene is ready (a log line, a
// toast's sound) is not lost; they join the tree when the controller is ready.
Game::Game()
    : eng::Node2D("Game"),
      _overlay_pending(std::make_unique<FeedbackOverlay>()),
      _dialogs_pending(std::make_unique<DialogHost>()) {
    // The references are taken while the unique pointers still own the parts. Moving a pointer
    // into the tree later does not move the object, so they need no update then.
    _overlay = _overlay_pending.get();
    _dialogs = _dialogs_pending.get();
}

// Defaulted here and not in the header, because destroying the `DialogHost` pointer needs the
// complete type, which the header only forward-declares.
Game::~Game() = default;

Game* Game::current() {
    auto* tree = eng::SceneTree::current();
    // Null also when the current scene is missing or of another type, so callers must test the
    // result.
    return tree ? dynamic_cast<Game*>(tree->current_scene()) : nullptr;
}

PauseMenu* Game::_pause_menu() const { return get_node_as<PauseMenu>("PauseMenu"); }

namespace {
// The minimap is a canvas layer; a plain canvas item under that name toggles the same way.
bool node_visible(const eng::Node* n) {
    // A null node fails both casts and counts as hidden, which lets `is_minimap_visible` work in a
    // scene without a minimap.
    if (auto* layer = dynamic_cast<const eng::CanvasLayer*>(n)) return layer->is_visible();
    if (auto* item = dynamic_cast<const eng::CanvasItem*>(n)) return item->is_visible();
    return false;
}
void set_node_visible(eng::Node* n, bool v) {
    if (auto* layer = dynamic_cast<eng::CanvasLayer*>(n)) layer->set_visible(v);
    if (auto* item = dynamic_cast<eng::CanvasItem*>(n)) item->set_visible(v);
}
}  // namespace

bool Game::is_minimap_visible() const { return node_visible(get_node("Minimap")); }

// --- start-up ---

void Game::_ready() {
    ensure_in_run_actions();
    _spawn_mobile_controls_if_mobile();
    SavedData::get().ensure_floor_mission();
    // The move empties the pending pointer, so a repeated `_ready` would neither add nor build the
    // overlay a second time.
    if (_overlay_pending) {
        add_child(std::move(_overlay_pending));
        _overlay->build(get_node("UI"));
    }
    if (_dialogs_pending) add_child(std::move(_dialogs_pending));
    _overlay->refresh_run_log();
    // Runs after `_ready` has returned, so the reference is read again inside the call in case the
    // overlay is gone by then.
    call_deferred([this] {
        if (FeedbackOverlay* o = _overlay.get()) o->show_floor_banner();
    });
    call_deferred([this] { _show_first_run_secret_hint(); });
}

void Game::_spawn_mobile_controls_if_mobile() {
    auto* tree = get_tree();
    if (!tree || !eng::OS::get().has_feature("mobile")) return;
    // Controls already in the group are kept, and no second set is added beside them.
    if (tree->group_size(MobileControls::GROUP) > 0) return;
    if (auto controls = tree->registry().instance(MobileControls::SCENE_PATH)) add_child(std::move(controls));
}

void Game::_show_first_run_secret_hint() {
    if (SavedData::get().num_floor > 1) return;
    // The default timer: it counts scaled time and runs on while the tree is paused.
    after(FIRST_FLOOR_HINT_DELAY,
          [this] { show_one_time_hint("cracked_wall", "Cracked walls can hide secret rooms."); },
          eng::TimerOptions{.while_paused = true});
}

void Game::_exit_tree() {
    // A hit stop cut short by leaving the floor must not slow the next scene.
    if (auto* tree = get_tree()) tree->set_time_scale(1.0);
}

// --- every frame ---

void Game::_process(double) {
    // The source is null when the player is missing or does not offer the interface. The overlay
    // is called all the same, so `update_lines` has to accept null.
    if (FeedbackOverlay* o = _overlay.get())
        o->update_lines(is_minimap_visible(), dynamic_cast<DashCooldownSource*>(get_node("Player")));
}

// --- the parts' operations ---

void Game::log_event(const std::string& message) {
    if (FeedbackOverlay* o = _overlay.get()) o->log_event(message);
}
void Game::show_pickup_toast(const std::string& text_value, eng::Color color) {
    if (FeedbackOverlay* o = _overlay.get()) o->show_pickup_toast(text_value, color);
}
void Game::show_one_time_hint(const std::string& hint_id, const std::string& hint_text) {
    if (FeedbackOverlay* o = _overlay.get()) o->show_one_time_hint(hint_id, hint_text);
}
void Game::show_banner(const std::string& text, eng::Color color, double hold) {
    if (FeedbackOverlay* o = _overlay.get()) o->show_banner(text, color, hold);
}
void Game::show_room_modifier(const std::string& title, const std::string& subtitle) {
    if (FeedbackOverlay* o = _overlay.get()) o->show_room_modifier(title, subtitle);
}
void Game::show_boss_intro(const std::string& boss_name) {
    if (FeedbackOverlay* o = _overlay.get()) o->show_boss_intro(boss_name);
    // Asked for even without an overlay, since the shake acts on the camera and not on the banner.
    impact_feedback(2.2);
}
void Game::show_boss_phase(const std::string& title, const std::string& subtitle) {
    if (FeedbackOverlay* o = _overlay.get()) o->show_boss_phase(title, subtitle);
    impact_feedback(1.8);
}
void Game::show_boss_defeated(const std::string& boss_name) {
    if (FeedbackOverlay* o = _overlay.get()) o->show_boss_defeated(boss_name);
}
void Game::show_codex_unlock(const std::string& page_name) {
    if (FeedbackOverlay* o = _overlay.get()) o->show_codex_unlock(page_name);
}
bool Game::open_run_event(eng::Node* source) {
    DialogHost* d = _dialogs.get();
    return d && d->open_run_event(source);
}
void Game::open_shop() {
    if (DialogHost* d = _dialogs.get()) d->open_shop();
}
void Game::on_player_defeated() {
    if (DialogHost* d = _dialogs.get()) d->open_run_over();
}
bool Game::is_run_over() const {
    DialogHost* d = _dialogs.get();
    // Without a dialog host the run counts as not over, and the boss sequence, which asks this at
    // each step, goes on.
    return d && d->is_run_over();
}
bool Game::is_modal_open() const {
    DialogHost* d = _dialogs.get();
    return d && d->is_open();
}

// --- input ---

void Game::_input(eng::InputEvent& event) {
    if (is_modal_open()) return;
    if (auto* menu = _pause_menu(); menu && menu->is_visible()) return;
    if (FeedbackOverlay* o = _overlay.get()) o->handle_pointer(event);
}

void Game::_unhandled_input(eng::InputEvent& event) {
    if (is_modal_open()) return;
    auto& input = eng::Input::get();
    if (input.event_is_action_pressed(event, "ui_cancel")) {
        // Cancel closes one thing at a time: a visible run log takes the press, and only the next
        // one reaches the pause menu.
        if (FeedbackOverlay* o = _overlay.get(); o && o->is_run_log_visible()) {
            o->toggle_run_log();
            event.handled = true;
            return;
        }
        if (auto* menu = _pause_menu()) {
            if (menu->is_visible())
                menu->handle_escape();
            else
                menu->open();
            event.handled = true;
        }
        // Returns even when there is no pause menu. The event then stays unhandled, but it does
        // not go on to the minimap check.
        return;
    }
    if (input.event_is_action_pressed(event, "toggle_minimap")) {
        if (auto* map = get_node("Minimap")) set_node_visible(map, !node_visible(map));
        event.handled = true;
    }
}

}  // namespace game
