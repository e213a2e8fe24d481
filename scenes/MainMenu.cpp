/*
 * Runs the title screen's behaviour over nodes that are already built. What is open is not kept
 * separately: routing_scope reads it from the popups' visibility, and both keyboard focus and
 * pointer routing follow its answer. Each change of popup therefore goes in the order show or
 * hide, update_focus_scope, grab_focus. Two more states cut across this: pending_action_, set
 * while a binding waits for its input, and starting_, set from begin_run until the transition
 * fails or the scene is left. While starting_ is set, the button handlers return at once and
 * _input swallows presses.
 */
#include "scenes/MainMenu.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/SceneTree.h"
#include "engine/input/Input.h"
#include "engine/os/OS.h"
#include "engine/ui/BoxContainer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/PanelContainer.h"
#include "engine/ui/ScrollContainer.h"
#include "scenes/links/Sounds.h"
#include "scenes/links/Transition.h"
#include "scenes/ui/SaveWarning.h"
#include "scenes/ui/Theme.h"
#include "src/services/InputBindings.h"
#include "src/services/SavedData.h"
#include "src/ui/ModalInputRouter.h"

namespace game {

namespace {

// Shown when the platform reports no version text.
constexpr const char* kDefaultVersion = "0.0.4";
constexpr const char* kWaitingText = "Press input...";
constexpr int kEscapeKeycode = 27;  // the layout key code of Escape
constexpr float kMenuWidth = 156.0f;
constexpr float kMenuCentreY = 154.0f;
constexpr float kSlotActionsWidth = 236.0f;
constexpr float kSlotActionsShift = 20.0f;

// Takes up to five whole numbers. Formats that use fewer leave the rest unread, which snprintf
// allows. Text past 159 characters is cut, and the result is still terminated.
std::string format(const char* fmt, int a, int b = 0, int c = 0, int d = 0, int e = 0) {
    char buf[160];
    std::snprintf(buf, sizeof buf, fmt, a, b, c, d, e);
    return buf;
}

bool is_escape_press(const eng::InputEvent& ev) {
    // Echoes are left out, so holding the key counts once. Either the physical key or the layout's
    // key code is enough, which covers layouts that move Escape to another key.
    return ev.type == eng::InputEventType::Key && ev.pressed && !ev.echo &&
           (ev.physical_key == eng::Key::Escape || ev.logical_key == kEscapeKeycode);
}

bool is_wheel_press(const eng::InputEvent& ev) {
    // Wheel steps arrive as presses of a mouse button, so they have to be told apart from real
    // clicks.
    return ev.type == eng::InputEventType::MouseButton && ev.pressed &&
           (ev.button == eng::MouseButton::WheelUp || ev.button == eng::MouseButton::WheelDown);
}

}  // namespace

MainMenu::MainMenu() : Control("MainMenu") {
    // _ready uses the node pointers without null checks, so they must be set before the scene is
    // entered.
    build_layout();
}

// ---------------------------------------------------------------------------------------------
// Texts
// ---------------------------------------------------------------------------------------------

std::string MainMenu::version_text() {
    const std::string& v = eng::OS::get().version_text();
    return "v" + (v.empty() ? std::string(kDefaultVersion) : v);
}

std::string MainMenu::slot_button_text(int slot) {
    // Slots count from 0 in code and from 1 on screen. The summary is read only for a stored save:
    // slot 1 on floor 3 with 5 HP, 40 gold and 2 relics reads "Slot 2   Floor 3   HP 5   Gold 40
    // Relics 2". An empty slot leaves the switch and gets the New Run text.
    switch (SavedData::get().get_slot_state(slot)) {
        case SlotState::Stored: {
            SlotSummary s = SavedData::get().get_slot_summary(slot);
            return format("Slot %d   Floor %d   HP %d   Gold %d   Relics %d", slot + 1, s.floor, s.hp, s.gold,
                          s.relics);
        }
        case SlotState::Newer: return format("Slot %d   Newer save", slot + 1);
        case SlotState::Damaged: return format("Slot %d   Damaged save", slot + 1);
        case SlotState::Empty: break;
    }
    return format("Slot %d   New Run", slot + 1);
}

std::string MainMenu::slot_title_text(int slot) {
    // Goes through the same states as slot_button_text, but leaves the relics out of the stored
    // line.
    switch (SavedData::get().get_slot_state(slot)) {
        case SlotState::Stored: {
            SlotSummary s = SavedData::get().get_slot_summary(slot);
            return format("Slot %d  -  Floor %d  -  HP %d  -  Gold %d", slot + 1, s.floor, s.hp, s.gold);
        }
        case SlotState::Newer: return format("Slot %d  -  Newer save", slot + 1);
        case SlotState::Damaged: return format("Slot %d  -  Damaged save", slot + 1);
        case SlotState::Empty: break;
    }
    return format("Slot %d  -  New Run", slot + 1);
}

std::string MainMenu::controls_not_stored_text(const std::string& reason) {
    return "The change was not stored: " + reason;
}

// ---------------------------------------------------------------------------------------------
// Entering the screen
// ---------------------------------------------------------------------------------------------

void MainMenu::_ready() {
    starting_ = false;
    pending_action_.clear();
    selected_slot_ = -1;
    // Clears a pause or a hidden cursor that was in force before the title was entered.
    if (eng::SceneTree* tree = get_tree()) tree->set_paused(false);
    eng::Input::get().set_cursor_visible(true);

    version_label_->set_text(version_text());
    auto& os = eng::OS::get();
    // Must come before fit_main_menu, which measures the menu and so depends on whether this
    // button is shown.
    quit_button_->set_visible(!os.has_feature("mobile") && !os.has_feature("web"));
    fit_main_menu();
    refresh_save_status();

    save_popup_->hide();
    slot_action_popup_->hide();
    controls_popup_->hide();

    build_bindings_list();

    // Filled again on each entry. The child's index is the slot number, and the lambda captures it
    // by value because the loop variable moves on. Children beyond SAVE_SLOT_COUNT are ignored.
    slot_buttons_.clear();
    size_t count = std::min<size_t>(save_buttons_->get_child_count(), SavedData::SAVE_SLOT_COUNT);
    for (size_t i = 0; i < count; ++i) {
        auto* b = dynamic_cast<eng::Button*>(save_buttons_->get_child(i));
        if (!b) continue;
        int slot = int(i);
        b->pressed.connect([this, slot] { _on_slot_pressed(slot); }, this);
        slot_buttons_.push_back(b);
    }
    refresh_slot_texts();

    // Done after the bindings list is built, so its buttons get their sounds too.
    for (eng::BaseButton* b : ModalInputRouter::collect_buttons(this)) links::bind_button(b);
    // Reports a failure that comes after begin_run has returned; the handler then unlocks the
    // screen.
    links::on_transition_failed(this, [this](const std::string& path) { on_transition_failed(path); });

    update_focus_scope();
    start_button_->grab_focus();
}

void MainMenu::refresh_slot_texts() {
    // A position in slot_buttons_ is used directly as the slot number.
    for (size_t i = 0; i < slot_buttons_.size(); ++i) slot_buttons_[i]->set_text(slot_button_text(int(i)));
}

void MainMenu::refresh_binding_texts() {
    for (auto& [action, b] : binding_buttons_) b->set_text(InputBindings::get().get_binding_text(action));
}

eng::Button* MainMenu::binding_button(const std::string& action) const {
    // Gives null for an action without a row, and callers test for that.
    auto it = binding_buttons_.find(action);
    return it == binding_buttons_.end() ? nullptr : it->second;
}

// Keyboard focus stays inside the top-most open popup (or the main panel when none is open).
void MainMenu::update_focus_scope() {
    // Reads the popups' visibility, so it has to run after the show or hide it answers to. It also
    // has to run before grab_focus, because the button about to take focus may still be set to
    // None from the previous scope.
    eng::Control* scope = routing_scope();
    for (eng::BaseButton* b : ModalInputRouter::collect_buttons(this))
        b->set_focus_mode(scope == this || scope->is_ancestor_of(b) ? eng::FocusMode::All
                                                                    : eng::FocusMode::None);
}

eng::Control* MainMenu::routing_scope() {
    // Tested first because the slot list stays visible beneath the slot actions. With the save
    // popup ahead of it, clicks and focus would go to the list underneath.
    if (slot_action_popup_->is_visible()) return slot_action_popup_;
    if (controls_popup_->is_visible()) return controls_popup_;
    if (save_popup_->is_visible()) return save_popup_;
    return this;
}

// ---------------------------------------------------------------------------------------------
// Main panel
// ---------------------------------------------------------------------------------------------

void MainMenu::_on_start_pressed() {
    if (starting_) return;
    // Read again on each opening, so the labels follow what the slots hold now.
    refresh_slot_texts();
    save_popup_->show();
    update_focus_scope();
    if (!slot_buttons_.empty()) slot_buttons_.front()->grab_focus();
}

// While the run's last save failed (the in-run line that told it left with the run), the title
// says so under its menu.
void MainMenu::refresh_save_status() {
    const WriteStatus& status = SavedData::get().slot_write_status();
    // The line is emptied as well as hidden when the last write went well, so no old reason stays
    // behind.
    save_status_->set_text(status.ok() ? std::string() : SaveWarning::text_for(status.reason()));
    save_status_->set_visible(!status.ok());
}

// While the last change of the bindings could not be stored, the list says so under it.
void MainMenu::refresh_controls_status() {
    const WriteStatus& status = InputBindings::get().write_status();
    controls_status_->set_text(status.ok() ? std::string() : controls_not_stored_text(status.reason()));
    controls_status_->set_visible(!status.ok());
}

void MainMenu::_on_controls_pressed() {
    if (starting_) return;
    // Drops any wait first, so the list opens with each row showing its binding and with no row
    // ready to catch the next press.
    cancel_rebind();
    refresh_binding_texts();
    refresh_controls_status();
    controls_popup_->show();
    // Back to the top, where the first action's row is about to take focus. With no actions, or no
    // button for the first one, the Back button takes it instead.
    bindings_scroll_->set_scroll_vertical(0.0f);
    update_focus_scope();
    auto actions = InputBindings::get().get_actions();
    eng::Button* first = actions.empty() ? nullptr : binding_button(actions.front());
    (first ? first : controls_back_button_)->grab_focus();
}

void MainMenu::_on_quit_pressed() {
    if (starting_) return;
    eng::OS::get().request_quit();
    if (eng::SceneTree* tree = get_tree()) tree->quit();
}

// ---------------------------------------------------------------------------------------------
// Slot list and slot actions
// ---------------------------------------------------------------------------------------------

void MainMenu::_on_slot_pressed(int slot) {
    if (starting_) return;
    // Later code indexes slots with this value, so it is kept in range: with five slots, 7 becomes
    // 4 and -2 becomes 0.
    selected_slot_ = std::clamp(slot, 0, SavedData::SAVE_SLOT_COUNT - 1);
    slot_action_title_->set_text(slot_title_text(selected_slot_));
    slot_action_start_->set_text("Start");
    // Any file can be deleted, also one that cannot be read, so a damaged save never blocks a slot.
    slot_action_delete_->set_disabled(!SavedData::get().slot_exists(selected_slot_));
    // A warning left from an earlier slot is hidden before the panel is measured, otherwise the
    // panel would keep room for it.
    slot_action_status_->hide();
    fit_slot_actions();
    slot_action_popup_->show();
    update_focus_scope();
    slot_action_start_->grab_focus();
}

// The main panel's buttons sit in a box as tall as they are (two or three of them), centred on
// the same line below the title.
void MainMenu::fit_main_menu() {
    auto* menu = main_panel_->get_node_as<eng::PanelContainer>("Menu");
    if (!menu) return;
    // Rounding keeps the box on whole units. For a minimum height of 75, half rounds to 38, so top
    // is 154 - 38 = 116 and the bottom is 191, with the sides at -78 and 78.
    float h = std::round(menu->get_combined_minimum_size().y);
    float top = kMenuCentreY - std::round(h / 2);
    menu->set_offsets(-kMenuWidth / 2, top, kMenuWidth / 2, top + h);
}

// The slot actions' panel is as tall as what it shows (the warning line comes and goes).
void MainMenu::fit_slot_actions() {
    auto* panel = slot_action_popup_->get_node_as<eng::PanelContainer>("Panel");
    if (!panel) return;
    // The half is rounded separately and the bottom is taken as h - top, so the height stays
    // exact. For a height of 101, top is 51 and the offsets run from -31 to 70, which is 101
    // again, moved down by 20.
    float top = std::round(panel->get_combined_minimum_size().y / 2);
    float h = std::round(panel->get_combined_minimum_size().y);
    panel->set_offsets(-kSlotActionsWidth / 2, -top + kSlotActionsShift, kSlotActionsWidth / 2,
                       h - top + kSlotActionsShift);
}

void MainMenu::show_slot_status(const std::string& text) {
    // The text is set and the line shown before fitting, so the new height counts it.
    slot_action_status_->set_text(text);
    slot_action_status_->show();
    fit_slot_actions();
}

void MainMenu::_on_slot_action_start_pressed() {
    if (starting_ || selected_slot_ < 0) return;
    // A newer version's save is left as it is: this version would lose what it does not know.
    if (SavedData::get().get_slot_state(selected_slot_) == SlotState::Newer) {
        show_slot_status(format("Slot %d was saved by a newer version of the game", selected_slot_ + 1));
        return;
    }
    // On failure the popup stays open with the warning, and the player can still delete the slot
    // or go back.
    if (!SavedData::get().load_slot(selected_slot_)) {
        std::string warning = format("Could not load save slot %d", selected_slot_ + 1);
        eng::log_warning("%s", warning.c_str());
        show_slot_status(warning);
        return;
    }
    begin_run();
}

void MainMenu::_on_slot_action_delete_pressed() {
    if (starting_ || selected_slot_ < 0 || !SavedData::get().slot_exists(selected_slot_)) return;
    std::string why;
    const bool gone = SavedData::get().delete_slot(selected_slot_, &why);
    // Done whether or not the deletion worked, so the list behind the popup shows the slot's
    // present state in both cases.
    refresh_slot_texts();
    if (!gone) {
        // The slot stays as it was: the player sees it was not deleted, and why.
        slot_action_title_->set_text(slot_title_text(selected_slot_));
        show_slot_status(format("Slot %d was not deleted: ", selected_slot_ + 1) + why);
        return;
    }
    close_slot_actions();
}

void MainMenu::_on_slot_action_back_pressed() {
    if (starting_) return;
    close_slot_actions();
}

void MainMenu::close_slot_actions() {
    // Copied before selected_slot_ is reset, so focus can go back to the slot button the popup was
    // opened from.
    int slot = selected_slot_;
    slot_action_popup_->hide();
    selected_slot_ = -1;
    update_focus_scope();
    if (slot >= 0 && size_t(slot) < slot_buttons_.size()) slot_buttons_[size_t(slot)]->grab_focus();
}

void MainMenu::_on_save_back_pressed() {
    if (starting_) return;
    close_save_popup();
}

void MainMenu::_on_save_overlay_gui_input(eng::InputEvent& event) {
    // Moves and releases over the backdrop are ignored; only a press closes the popup.
    if (starting_ || !event.is_pointer_press()) return;
    event.handled = true;
    close_save_popup();
}

void MainMenu::close_save_popup() {
    // The slot actions belong to the list, so they close with it and the selection is dropped.
    slot_action_popup_->hide();
    save_popup_->hide();
    selected_slot_ = -1;
    update_focus_scope();
    start_button_->grab_focus();
}

// ---------------------------------------------------------------------------------------------
// Starting a run
// ---------------------------------------------------------------------------------------------

void MainMenu::set_start_lock(bool locked) {
    // The slot and binding buttons are not in this list; their handlers test starting_ instead.
    for (eng::Button* b : {start_button_, controls_button_, quit_button_, controls_reset_button_,
                           controls_back_button_, save_back_button_, slot_action_start_, slot_action_back_})
        b->set_disabled(locked);
    // Unlocking must not simply enable Delete: it stays disabled unless a slot is selected and has
    // a file.
    slot_action_delete_->set_disabled(locked || selected_slot_ < 0 ||
                                      !SavedData::get().slot_exists(selected_slot_));
}

void MainMenu::begin_run() {
    if (starting_) return;
    // Set before the transition is asked for, because on_transition_failed does nothing unless
    // starting_ is set. If a failure is told both by the callback and by the return value, the
    // second call finds starting_ cleared and returns.
    starting_ = true;
    set_start_lock(true);
    if (!links::start_transition_to(this, GAME_SCENE_PATH)) on_transition_failed(GAME_SCENE_PATH);
}

// The in-run scene could not be built: the title stays, usable again, on the slot actions.
void MainMenu::on_transition_failed(const std::string& path) {
    // Failures of other scenes' transitions, or ones that come when no start is under way, leave
    // the screen alone.
    if (!starting_ || path != GAME_SCENE_PATH) return;
    starting_ = false;
    set_start_lock(false);
    // The slot's state is read again for both the list and the title, since loading was tried in
    // between.
    refresh_slot_texts();
    if (selected_slot_ >= 0) slot_action_title_->set_text(slot_title_text(selected_slot_));
    update_focus_scope();
    if (slot_action_popup_->is_visible()) slot_action_start_->grab_focus();
}

// ---------------------------------------------------------------------------------------------
// Bindings list
// ---------------------------------------------------------------------------------------------

void MainMenu::_on_binding_pressed(const std::string& action) {
    if (starting_) return;
    // Only one row waits at a time: choosing another gives the earlier row its binding text and
    // colours back. Pressing the waiting row again just keeps it waiting.
    if (!pending_action_.empty() && pending_action_ != action)
        if (eng::Button* old = binding_button(pending_action_)) {
            old->set_text(InputBindings::get().get_binding_text(pending_action_));
            set_waiting_look(old, false);
        }
    eng::Button* b = binding_button(action);
    if (!b) return;
    pending_action_ = action;
    b->set_text(kWaitingText);
    set_waiting_look(b, true);
    b->grab_focus();
}

void MainMenu::cancel_rebind() {
    if (pending_action_.empty()) return;
    // The text comes from the stored binding, which a cancelled wait has not touched.
    if (eng::Button* b = binding_button(pending_action_)) {
        b->set_text(InputBindings::get().get_binding_text(pending_action_));
        set_waiting_look(b, false);
    }
    pending_action_.clear();
}

// A waiting binding button shows its text in a warm colour, whatever its state.
void MainMenu::set_waiting_look(eng::Button* b, bool waiting) {
    using eng::ButtonState;
    // The ordinary colours are copied state by state from the controls' Back button, so a row that
    // stops waiting matches the other buttons.
    for (ButtonState st : {ButtonState::Normal, ButtonState::Hover, ButtonState::Focus, ButtonState::Pressed})
        b->set_font_color(st, waiting ? theme::TEXT_WAITING : controls_back_button_->get_font_color(st));
}

bool MainMenu::handle_rebind_input(eng::InputEvent& event) {
    // Tested before the rebindable check, so Escape ends the wait and cannot become a binding
    // here.
    if (is_escape_press(event)) {
        cancel_rebind();
        event.handled = true;
        return true;
    }
    // Other events go on through _input, and the wait continues.
    if (!InputBindings::is_rebindable_event(event)) return false;
    // A copy, because pending_action_ is cleared before the row is looked up and redrawn.
    std::string action = pending_action_;
    InputBindings::get().set_binding(action, InputBindings::normalized_event(event));
    // Comes after set_binding, whose write result it shows.
    refresh_controls_status();
    pending_action_.clear();
    if (eng::Button* b = binding_button(action)) {
        b->set_text(InputBindings::get().get_binding_text(action));
        set_waiting_look(b, false);
    }
    // Keeps the press that became the binding from also clicking the button under the pointer.
    event.handled = true;
    return true;
}

void MainMenu::_on_controls_reset_pressed() {
    if (starting_) return;
    // Ends the wait before the bindings change, so the next press is not taken as a binding after
    // the reset.
    cancel_rebind();
    InputBindings::get().reset_all();
    refresh_binding_texts();
    refresh_controls_status();
    controls_reset_button_->grab_focus();
}

void MainMenu::_on_controls_back_pressed() {
    if (starting_) return;
    close_controls_popup();
}

void MainMenu::_on_controls_overlay_gui_input(eng::InputEvent& event) {
    if (starting_ || !event.is_pointer_press()) return;
    event.handled = true;
    close_controls_popup();
}

void MainMenu::close_controls_popup() {
    // Without this the action would go on waiting behind the closed popup and take the next key or
    // click.
    cancel_rebind();
    controls_popup_->hide();
    update_focus_scope();
    controls_button_->grab_focus();
}

// ---------------------------------------------------------------------------------------------
// Input routing
// ---------------------------------------------------------------------------------------------

void MainMenu::_input(eng::InputEvent& event) {
    // Tested ahead of everything else, so neither a rebind nor a click can get in once a run is
    // starting.
    if (starting_) {
        // The run is on its way: presses of any kind do nothing here.
        if (event.pressed) event.handled = true;
        return;
    }
    // Comes before the wheel and the router, so a waiting row has first claim on a press.
    if (!pending_action_.empty() && handle_rebind_input(event)) return;
    if (controls_popup_->is_visible() && is_wheel_press(event)) {
        // Up lowers the offset and down raises it: from 56, one step gives 28 or 84.
        float step = event.button == eng::MouseButton::WheelUp ? -WHEEL_SCROLL_STEP : WHEEL_SCROLL_STEP;
        bindings_scroll_->set_scroll_vertical(bindings_scroll_->get_scroll_vertical() + step);
        event.handled = true;
        return;
    }
    ModalInputRouter::route_press(routing_scope(), event);
}

void MainMenu::_unhandled_input(eng::InputEvent& event) {
    // Each press undoes one layer, from the top down. With a slot's actions open, the first press
    // returns to the slot list and the second to the main panel. The event counts as handled even
    // when nothing is open.
    if (starting_ || !eng::Input::get().event_is_action_pressed(event, "ui_cancel")) return;
    event.handled = true;
    if (!pending_action_.empty())
        cancel_rebind();
    else if (slot_action_popup_->is_visible())
        close_slot_actions();
    else if (controls_popup_->is_visible())
        close_controls_popup();
    else if (save_popup_->is_visible())
        close_save_popup();
}

}  // namespace game
