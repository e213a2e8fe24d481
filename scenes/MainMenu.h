#pragma once
// MainMenu: the title screen. From here the player picks one of the five save slots and starts,
// resumes or deletes a run, rebinds the controls, or quits. Starting a run loads the slot
// through the run record and passes to the in-run scene through the scene transition.
//
// The scene's nodes (built by build_scene, MainMenuLayout.cpp):
//   MainPanel: Title, Menu/StartButton, ControlsButton, QuitButton, VersionLabel
//   SavePopup: Backdrop, SaveButtons (five slot buttons), BackButton
//   SlotActionPopup (above the slot list): Title, Status, StartButton, DeleteButton, BackButton
//   ControlsPopup: Backdrop, BindingsScroll/BindingsList (one row per action), Status (shown while
//     a change could not be stored), ResetButton, BackButton
//
// Input: while a binding waits, key presses and mouse buttons become the binding first; then
// wheel steps scroll the bindings list, and pointer presses go straight to the button under
// them within the top-most open popup (or the whole screen). Escape (ui_cancel) closes the
// top-most thing open.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Control.h"

namespace eng {
class BaseButton;
class Button;
class Label;
class ScrollContainer;
class VBoxContainer;
}  // namespace eng

namespace game {

class MainMenu : public eng::Control {
public:
    static constexpr const char* SCENE_PATH = "scenes/MainMenu";
    static constexpr const char* GAME_SCENE_PATH = "scenes/Game";
    static constexpr float WHEEL_SCROLL_STEP = 28.0f;

    // The title scene with all its nodes.
    static std::unique_ptr<MainMenu> build_scene();

    MainMenu();

    // --- texts ---
    static std::string version_text();
    static std::string slot_button_text(int slot);
    static std::string slot_title_text(int slot);
    // The controls list's line while the last change of the bindings could not be stored.
    static std::string controls_not_stored_text(const std::string& reason);

    // --- operations the scene's buttons and backdrops call ---
    void _on_start_pressed();
    void _on_controls_pressed();
    void _on_quit_pressed();
    void _on_save_back_pressed();
    void _on_slot_pressed(int slot);
    void _on_slot_action_start_pressed();
    void _on_slot_action_delete_pressed();
    void _on_slot_action_back_pressed();
    void _on_controls_reset_pressed();
    void _on_controls_back_pressed();
    void _on_controls_overlay_gui_input(eng::InputEvent& event);
    void _on_save_overlay_gui_input(eng::InputEvent& event);
    void _on_binding_pressed(const std::string& action);

    // --- state, for tests ---
    bool is_starting() const { return starting_; }
    const std::string& pending_action() const { return pending_action_; }
    int selected_slot() const { return selected_slot_; }
    eng::Button* binding_button(const std::string& action) const;

    void _ready() override;
    void _input(eng::InputEvent& event) override;
    void _unhandled_input(eng::InputEvent& event) override;

private:
    void build_layout();
    void find_nodes();
    void build_bindings_list();
    void refresh_slot_texts();
    void refresh_binding_texts();
    void refresh_controls_status();
    void show_slot_status(const std::string& text);
    void cancel_rebind();
    void set_waiting_look(eng::Button* b, bool waiting);
    void fit_slot_actions();
    void fit_main_menu();
    void close_slot_actions();
    void close_save_popup();
    void close_controls_popup();
    void begin_run();
    void on_transition_failed(const std::string& path);
    void set_start_lock(bool locked);
    void update_focus_scope();
    void refresh_save_status();
    eng::Control* routing_scope();
    bool handle_rebind_input(eng::InputEvent& event);

    // Screen state, reset whenever the scene is entered.
    bool starting_ = false;
    std::string pending_action_;
    std::map<std::string, eng::Button*> binding_buttons_;
    int selected_slot_ = -1;

    // Nodes of the scene.
    eng::Control* main_panel_ = nullptr;
    eng::Button* start_button_ = nullptr;
    eng::Button* controls_button_ = nullptr;
    eng::Button* quit_button_ = nullptr;
    eng::Label* version_label_ = nullptr;
    eng::Label* save_status_ = nullptr;
    eng::Control* save_popup_ = nullptr;
    eng::Control* save_buttons_ = nullptr;
    eng::Button* save_back_button_ = nullptr;
    std::vector<eng::Button*> slot_buttons_;
    eng::Control* slot_action_popup_ = nullptr;
    eng::Label* slot_action_title_ = nullptr;
    eng::Label* slot_action_status_ = nullptr;
    eng::Button* slot_action_start_ = nullptr;
    eng::Button* slot_action_delete_ = nullptr;
    eng::Button* slot_action_back_ = nullptr;
    eng::Control* controls_popup_ = nullptr;
    eng::ScrollContainer* bindings_scroll_ = nullptr;
    eng::VBoxContainer* bindings_list_ = nullptr;
    eng::Label* controls_status_ = nullptr;
    eng::Button* controls_reset_button_ = nullptr;
    eng::Button* controls_back_button_ = nullptr;
};

}  // namespace game
