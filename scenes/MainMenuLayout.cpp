// The title screen's nodes and looks, laid out for the 480 x 270 view: the backdrop, the title
// between two wall torches, the main panel, and the three popups. The scene connects its own
// buttons and backdrops to the screen's operations here; the screen connects the slot buttons
// and the binding rows itself.
#include "engine/ui/BoxContainer.h"
#include "engine/ui/Button.h"
#include "engine/ui/ColorRect.h"
#include "engine/ui/Label.h"
#include "engine/ui/MarginContainer.h"
#include "engine/ui/PanelContainer.h"
#include "engine/ui/ScrollContainer.h"
#include "scenes/MainMenu.h"
#include "scenes/MainMenuBackdrop.h"
#include "scenes/ui/Theme.h"
#include "src/services/InputBindings.h"
#include "src/services/SavedData.h"

namespace game {

namespace {

using eng::Color;
using eng::Vec2;

// The button is created as a child of parent, and the pointer returned serves for further set-up
// and for connecting its signal. A minimum width of 0 leaves the width to the container that holds
// it.
eng::Button* add_button(eng::Node* parent, const char* name, const char* text, int font_size, Vec2 min_size,
                        Color accent = theme::ACCENT) {
    auto* b = parent->add_child_new<eng::Button>(name, text);
    b->set_font_size(font_size);
    b->set_custom_minimum_size(min_size);
    theme::apply_button_look(*b, theme::TITLE_BUTTON, accent);
    return b;
}

eng::Label* add_label(eng::Node* parent, const char* name, const std::string& text, int size, Color color) {
    auto* l = parent->add_child_new<eng::Label>(name, text);
    l->set_font_size(size);
    l->set_font_color(color);
    return l;
}

// A full-screen layer for a popup: nothing of its own to hit, only what it holds.
eng::Control* add_popup(eng::Node* parent, const char* name) {
    auto* p = parent->add_child_new<eng::Control>(name);
    p->set_anchors_and_offsets_preset(eng::LayoutPreset::FullRect);
    p->set_mouse_filter(eng::MouseFilter::Ignore);
    return p;
}

// Stop makes the shade take the clicks that miss the popup's panel, so they can't reach the screen
// beneath. Add it before the panel: siblings added later lie on top, and a shade added last would
// cover the panel and take its clicks.
eng::ColorRect* add_shade(eng::Node* parent, const char* name, Color color) {
    auto* s = parent->add_child_new<eng::ColorRect>(name, color);
    s->set_anchors_and_offsets_preset(eng::LayoutPreset::FullRect);
    s->set_mouse_filter(eng::MouseFilter::Stop);
    return s;
}

// A centred panel of a fixed size with a padded column inside; returns the column.
eng::VBoxContainer* add_panel(eng::Node* parent, Vec2 size, float y_shift = 0.0f, float separation = 5.0f) {
    auto* panel = parent->add_child_new<eng::PanelContainer>("Panel");
    panel->set_style(theme::panel_box(theme::TITLE_PANEL));
    // All four anchors sit at the parent's middle, so the offsets alone give the size and place.
    // For a size of 300 x 172 and a shift of 20 they are -150, -66, 150 and 106, which in the 480
    // x 270 view covers x 90 to 390 and y 69 to 241.
    panel->set_anchors(0.5f, 0.5f, 0.5f, 0.5f);
    panel->set_offsets(-size.x / 2, -size.y / 2 + y_shift, size.x / 2, size.y / 2 + y_shift);
    // Content wider or taller than planned (a long slot line) widens it about its centre.
    panel->set_h_grow_direction(eng::GrowDirection::Both);
    panel->set_v_grow_direction(eng::GrowDirection::Both);
    auto* margin = panel->add_child_new<eng::MarginContainer>("Margin");
    margin->set_margins(10, 9, 10, 9);
    auto* column = margin->add_child_new<eng::VBoxContainer>("Column");
    column->set_separation(separation);
    return column;
}

}  // namespace

std::unique_ptr<MainMenu> MainMenu::build_scene() {
    return std::make_unique<MainMenu>();
}

// Builds the tree from back to front: backdrop, main panel, slot list, slot actions, bindings.
// That order is also the stacking order, so a popup moved ahead of the main panel would end up
// behind it. Call it once, and before build_bindings_list, which uses the list, scroll and Back
// button stored here. A second call would add a second set of nodes and point the members at
// those.
void MainMenu::build_layout() {
    set_anchors_and_offsets_preset(eng::LayoutPreset::FullRect);
    set_mouse_filter(eng::MouseFilter::Ignore);
    add_child(std::make_unique<MainMenuBackdrop>());

    // --- main panel ---
    main_panel_ = add_popup(this, "MainPanel");
    auto* title = add_label(main_panel_, "Title", "QUORVANE", 24, theme::GAME_TITLE);
    title->set_bold(true);
    title->set_shadow_color(theme::GAME_TITLE_SHADOW);
    title->set_shadow_offset({1, 2});
    title->set_horizontal_alignment(eng::HAlign::Center);
    // The label spans the whole width and centres its text, so the title stays at x 240, midway
    // between the torches at 112 and 368.
    title->set_anchors(0.0f, 0.0f, 1.0f, 0.0f);
    title->set_offsets(0, 14, 0, 44);

    auto* menu = main_panel_->add_child_new<eng::PanelContainer>("Menu");
    menu->set_style(theme::panel_box(theme::TITLE_MENU_PANEL));
    // Hangs from the top centre as a box 156 wide and 108 high, at x 162 to 318 and y 100 to 208.
    // Three buttons of 25 and two gaps of 7 take 89 of that height, and the centred alignment
    // splits what remains above and below them.
    menu->set_anchors(0.5f, 0.0f, 0.5f, 0.0f);
    menu->set_offsets(-78, 100, 78, 208);
    auto* buttons = menu->add_child_new<eng::VBoxContainer>("Buttons");
    buttons->set_separation(7.0f);
    buttons->set_alignment(eng::BoxAlign::Center);
    start_button_ = add_button(buttons, "StartButton", "Start", 10, {136, 25});
    controls_button_ = add_button(buttons, "ControlsButton", "Controls", 10, {136, 25});
    quit_button_ = add_button(buttons, "QuitButton", "Quit", 10, {136, 25});

    version_label_ = add_label(main_panel_, "VersionLabel", "", 7, theme::TEXT_MUTED);
    version_label_->set_horizontal_alignment(eng::HAlign::Right);
    // Pinned to the bottom right corner, so the offsets are negative: x 360 to 474 and y 256 to
    // 267 in this view.
    version_label_->set_anchors(1.0f, 1.0f, 1.0f, 1.0f);
    version_label_->set_offsets(-120, -14, -6, -3);

    // Under the menu box: the run's last save failed (leaving a run saves it on the way here).
    save_status_ = add_label(main_panel_, "SaveStatus", "", 8, theme::TEXT_WARNING);
    save_status_->set_horizontal_alignment(eng::HAlign::Center);
    // Measured up from the bottom edge, the line takes y 230 to 242, clear of the menu box that
    // ends at 208 and of the version label that starts at 256.
    save_status_->set_anchors(0.0f, 1.0f, 1.0f, 1.0f);
    save_status_->set_offsets(10, -40, -10, -28);
    save_status_->hide();

    // --- slot list ---
    save_popup_ = add_popup(this, "SavePopup");
    auto* save_shade = add_shade(save_popup_, "Backdrop", theme::TITLE_SHADE);
    auto* save_column = add_panel(save_popup_, {300, 172}, 20.0f);
    auto* slots = save_column->add_child_new<eng::VBoxContainer>("SaveButtons");
    slots->set_separation(3.0f);
    slots->set_v_size_flags(eng::SizeExpandFill);
    // Names count from 1 while the index counts from 0, so index 0 is "Slot1". The texts are left
    // empty here.
    for (int i = 0; i < SavedData::SAVE_SLOT_COUNT; ++i) {
        std::string name = "Slot" + std::to_string(i + 1);
        auto* b = add_button(slots, name.c_str(), "", 9, {0, 22});
        b->set_text_alignment(eng::HAlign::Left);
    }
    // Keeps the container instead of a list of buttons: its children stand in slot order, child 0
    // being the first slot. Any other child put in front of them would shift that match.
    save_buttons_ = slots;
    save_back_button_ = add_button(save_column, "BackButton", "Back", 9, {0, 22});

    // --- actions of one slot, above the slot list ---
    slot_action_popup_ = add_popup(this, "SlotActionPopup");
    // Covers the slot list, which stays in place underneath. Unlike the other two shades it gets
    // no input handler below, so a click on it is only swallowed.
    add_shade(slot_action_popup_, "Shade", theme::TITLE_SLOT_ACTIONS_SHADE);
    auto* action_column = add_panel(slot_action_popup_, {236, 138}, 20.0f, 5.0f);
    slot_action_title_ = add_label(action_column, "Title", "", 10, theme::TEXT_BRIGHT);
    slot_action_title_->set_bold(true);
    slot_action_title_->set_horizontal_alignment(eng::HAlign::Center);
    slot_action_status_ = add_label(action_column, "Status", "", 8, theme::TEXT_WARNING);
    slot_action_status_->set_horizontal_alignment(eng::HAlign::Center);
    slot_action_status_->hide();
    slot_action_start_ = add_button(action_column, "StartButton", "Start", 9, {0, 24});
    slot_action_delete_ = add_button(action_column, "DeleteButton", "Delete", 9, {0, 24}, theme::DANGER_ACCENT);
    slot_action_back_ = add_button(action_column, "BackButton", "Back", 9, {0, 24});

    // --- bindings list ---
    controls_popup_ = add_popup(this, "ControlsPopup");
    auto* controls_shade = add_shade(controls_popup_, "Backdrop", theme::TITLE_SHADE);
    auto* controls_column = add_panel(controls_popup_, {312, 236}, 0.0f, 7.0f);
    bindings_scroll_ = controls_column->add_child_new<eng::ScrollContainer>("BindingsScroll");
    bindings_scroll_->set_v_size_flags(eng::SizeExpandFill);
    // The panel's 236 less 18 of margins leaves 218. This 176, one gap of 7 and the 22 of the
    // button row come to 205, so at most 13 is left for the list to grow into.
    bindings_scroll_->set_custom_minimum_size({0, 176});
    bindings_list_ = bindings_scroll_->add_child_new<eng::VBoxContainer>("BindingsList");
    bindings_list_->set_separation(2.0f);
    bindings_list_->set_h_size_flags(eng::SizeExpandFill);
    controls_status_ = add_label(controls_column, "Status", "", 8, theme::TEXT_WARNING);
    controls_status_->set_horizontal_alignment(eng::HAlign::Center);
    controls_status_->hide();
    auto* row = controls_column->add_child_new<eng::HBoxContainer>("Buttons");
    row->set_separation(6.0f);
    controls_reset_button_ = add_button(row, "ResetButton", "Reset", 9, {0, 22});
    // Reset and Back both expand, so they share the row's width between them.
    controls_reset_button_->set_h_size_flags(eng::SizeExpandFill);
    controls_back_button_ = add_button(row, "BackButton", "Back", 9, {0, 22});
    controls_back_button_->set_h_size_flags(eng::SizeExpandFill);

    // --- the scene's own connections ---
    start_button_->pressed.connect([this] { _on_start_pressed(); }, this);
    // Each handler captures a bare this, so the same node is also passed as the connection's
    // second argument.
    controls_button_->pressed.connect([this] { _on_controls_pressed(); }, this);
    quit_button_->pressed.connect([this] { _on_quit_pressed(); }, this);
    save_back_button_->pressed.connect([this] { _on_save_back_pressed(); }, this);
    slot_action_start_->pressed.connect([this] { _on_slot_action_start_pressed(); }, this);
    slot_action_delete_->pressed.connect([this] { _on_slot_action_delete_pressed(); }, this);
    slot_action_back_->pressed.connect([this] { _on_slot_action_back_pressed(); }, this);
    controls_reset_button_->pressed.connect([this] { _on_controls_reset_pressed(); }, this);
    controls_back_button_->pressed.connect([this] { _on_controls_back_pressed(); }, this);
    // The shades report clicks outside the panel to the overlay handlers. They are needed only for
    // this connection, which is why they stay local variables and not members.
    controls_shade->gui_input.connect([this](eng::InputEvent& e) { _on_controls_overlay_gui_input(e); },
                                      this);
    save_shade->gui_input.connect([this](eng::InputEvent& e) { _on_save_overlay_gui_input(e); }, this);
}

// Rebuilds the rows from the current bindings, so it can be called again whenever these change.
// Needs build_layout to have run.
void MainMenu::build_bindings_list() {
    // Takes the last child each time, so the count falls by one per pass and no remaining row
    // changes its index.
    while (bindings_list_->get_child_count() > 0)
        bindings_list_->remove_child(bindings_list_->get_child(bindings_list_->get_child_count() - 1));
    // The map still points at buttons of the rows just removed. Clearing it also drops actions
    // that are no longer listed, which refilling alone would leave behind.
    binding_buttons_.clear();
    auto& ib = InputBindings::get();
    for (const std::string& action : ib.get_actions()) {
        auto* row = bindings_list_->add_child_new<eng::HBoxContainer>("Row_" + action);
        row->set_separation(6.0f);
        auto* label = add_label(row, "Label", ib.get_action_label(action), 9, theme::TEXT_BRIGHT);
        label->set_h_size_flags(eng::SizeExpandFill);
        // The label takes the spare width and centres its text against the taller button beside
        // it, which lines the buttons up along the right.
        label->set_vertical_alignment(eng::VAlign::Center);
        auto* b = row->add_child_new<eng::Button>("BindingButton", ib.get_binding_text(action));
        // Borrows the look of the popup's Back button. Font size and minimum size are set after
        // the copy so that it can't overwrite them.
        b->copy_looks_from(*controls_back_button_);
        b->set_font_size(9);
        b->set_custom_minimum_size({105, 22});
        // Captures action by value: the loop's reference is gone by the time the button is
        // pressed.
        b->pressed.connect([this, action] { _on_binding_pressed(action); }, this);
        // Keyboard focus moving down the list brings its row into view.
        b->focus_entered.connect([this, b] { bindings_scroll_->ensure_control_visible(b); }, b);
        // Lets a row's button be found by its action without walking the list.
        binding_buttons_[action] = b;
    }
}

}  // namespace game
