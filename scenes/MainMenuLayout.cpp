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
#include "src/services/InputBindings.h"
#include "src/services/SavedData.h"

namespace game {

namespace {

using eng::Color;
using eng::StyleBox;
using eng::Vec2;

const Color kAccent{0.40f, 0.58f, 0.46f, 1.0f};
const Color kDangerAccent{0.74f, 0.38f, 0.34f, 1.0f};
const Color kPanelFill{0.035f, 0.043f, 0.049f, 0.94f};
const Color kPanelBorder{0.18f, 0.28f, 0.24f, 1.0f};
const Color kShade{0.005f, 0.008f, 0.01f, 0.74f};
const Color kTextBright{0.86f, 0.93f, 0.87f, 1.0f};
const Color kTextMuted{0.54f, 0.64f, 0.57f, 1.0f};

Color scaled(Color c, float f) {
    return {c.r * f, c.g * f, c.b * f, 1.0f};
}

StyleBox button_box(Color fill, Color border) {
    StyleBox s = StyleBox::flat(fill, 1.0f, border, 4.0f);
    s.content_margin[eng::SideLeft] = s.content_margin[eng::SideRight] = 8.0f;
    s.content_margin[eng::SideTop] = s.content_margin[eng::SideBottom] = 3.0f;
    return s;
}

void apply_button_looks(eng::Button& b, Color accent) {
    using eng::ButtonState;
    StyleBox normal = button_box({0.075f, 0.095f, 0.10f, 1.0f}, scaled(accent, 0.72f));
    StyleBox hover = button_box({0.12f, 0.16f, 0.14f, 1.0f}, accent);
    StyleBox pressed = button_box({0.055f, 0.075f, 0.065f, 1.0f}, scaled(accent, 0.72f));
    StyleBox disabled = button_box({0.05f, 0.058f, 0.062f, 1.0f}, {0.15f, 0.18f, 0.17f, 1.0f});
    b.set_style(ButtonState::Normal, normal);
    b.set_style(ButtonState::Hover, hover);
    b.set_style(ButtonState::Focus, hover);
    b.set_style(ButtonState::Pressed, pressed);
    b.set_style(ButtonState::Disabled, disabled);
    b.set_font_color(ButtonState::Normal, {0.80f, 0.88f, 0.82f, 1.0f});
    b.set_font_color(ButtonState::Hover, {0.96f, 1.0f, 0.96f, 1.0f});
    b.set_font_color(ButtonState::Focus, {0.96f, 1.0f, 0.96f, 1.0f});
    b.set_font_color(ButtonState::Pressed, {0.72f, 0.82f, 0.76f, 1.0f});
    b.set_font_color(ButtonState::Disabled, {0.36f, 0.41f, 0.38f, 1.0f});
}

eng::Button* add_button(eng::Node* parent, const char* name, const char* text, int font_size, Vec2 min_size,
                        Color accent = kAccent) {
    auto* b = parent->add_child_new<eng::Button>(name, text);
    b->set_font_size(font_size);
    b->set_custom_minimum_size(min_size);
    apply_button_looks(*b, accent);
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

eng::ColorRect* add_shade(eng::Node* parent, const char* name, Color color) {
    auto* s = parent->add_child_new<eng::ColorRect>(name, color);
    s->set_anchors_and_offsets_preset(eng::LayoutPreset::FullRect);
    s->set_mouse_filter(eng::MouseFilter::Stop);
    return s;
}

// A centred panel of a fixed size with a padded column inside; returns the column.
eng::VBoxContainer* add_panel(eng::Node* parent, Vec2 size, float y_shift = 0.0f, float separation = 5.0f) {
    auto* panel = parent->add_child_new<eng::PanelContainer>("Panel");
    StyleBox box = StyleBox::flat(kPanelFill, 1.0f, kPanelBorder, 5.0f);
    box.shadow_color = {0, 0, 0, 0.45f};
    box.shadow_offset = {0, 3};
    panel->set_style(box);
    panel->set_anchors(0.5f, 0.5f, 0.5f, 0.5f);
    panel->set_offsets(-size.x / 2, -size.y / 2 + y_shift, size.x / 2, size.y / 2 + y_shift);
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

void MainMenu::build_layout() {
    set_anchors_and_offsets_preset(eng::LayoutPreset::FullRect);
    set_mouse_filter(eng::MouseFilter::Ignore);
    add_child(std::make_unique<MainMenuBackdrop>());

    // --- main panel ---
    main_panel_ = add_popup(this, "MainPanel");
    auto* title = add_label(main_panel_, "Title", "QUORVANE", 24, {0.95f, 0.86f, 0.62f, 1.0f});
    title->set_bold(true);
    title->set_shadow_color({0.0f, 0.0f, 0.0f, 0.85f});
    title->set_shadow_offset({1, 2});
    title->set_horizontal_alignment(eng::HAlign::Center);
    title->set_anchors(0.0f, 0.0f, 1.0f, 0.0f);
    title->set_offsets(0, 14, 0, 44);

    auto* menu = main_panel_->add_child_new<eng::PanelContainer>("Menu");
    StyleBox menu_box = StyleBox::flat(kPanelFill, 1.0f, kPanelBorder, 5.0f);
    menu_box.shadow_color = {0, 0, 0, 0.45f};
    menu_box.shadow_offset = {0, 3};
    menu_box.set_content_margin_all(10.0f);
    menu->set_style(menu_box);
    menu->set_anchors(0.5f, 0.0f, 0.5f, 0.0f);
    menu->set_offsets(-78, 100, 78, 208);
    auto* buttons = menu->add_child_new<eng::VBoxContainer>("Buttons");
    buttons->set_separation(7.0f);
    buttons->set_alignment(eng::BoxAlign::Center);
    start_button_ = add_button(buttons, "StartButton", "Start", 10, {136, 25});
    controls_button_ = add_button(buttons, "ControlsButton", "Controls", 10, {136, 25});
    quit_button_ = add_button(buttons, "QuitButton", "Quit", 10, {136, 25});

    version_label_ = add_label(main_panel_, "VersionLabel", "", 7, kTextMuted);
    version_label_->set_horizontal_alignment(eng::HAlign::Right);
    version_label_->set_anchors(1.0f, 1.0f, 1.0f, 1.0f);
    version_label_->set_offsets(-120, -14, -6, -3);

    // --- slot list ---
    save_popup_ = add_popup(this, "SavePopup");
    auto* save_shade = add_shade(save_popup_, "Backdrop", kShade);
    auto* save_column = add_panel(save_popup_, {300, 172}, 20.0f);
    auto* slots = save_column->add_child_new<eng::VBoxContainer>("SaveButtons");
    slots->set_separation(3.0f);
    slots->set_v_size_flags(eng::SizeExpandFill);
    for (int i = 0; i < SavedData::SAVE_SLOT_COUNT; ++i) {
        std::string name = "Slot" + std::to_string(i + 1);
        auto* b = add_button(slots, name.c_str(), "", 9, {0, 22});
        b->set_text_alignment(eng::HAlign::Left);
    }
    save_buttons_ = slots;
    save_back_button_ = add_button(save_column, "BackButton", "Back", 9, {0, 22});

    // --- actions of one slot, above the slot list ---
    slot_action_popup_ = add_popup(this, "SlotActionPopup");
    add_shade(slot_action_popup_, "Shade", {0.0f, 0.0f, 0.0f, 0.35f});
    auto* action_column = add_panel(slot_action_popup_, {236, 138}, 20.0f, 5.0f);
    slot_action_title_ = add_label(action_column, "Title", "", 10, kTextBright);
    slot_action_title_->set_bold(true);
    slot_action_title_->set_horizontal_alignment(eng::HAlign::Center);
    slot_action_status_ = add_label(action_column, "Status", "", 8, {0.93f, 0.52f, 0.46f, 1.0f});
    slot_action_status_->set_horizontal_alignment(eng::HAlign::Center);
    slot_action_status_->hide();
    slot_action_start_ = add_button(action_column, "StartButton", "Start", 9, {0, 24});
    slot_action_delete_ = add_button(action_column, "DeleteButton", "Delete", 9, {0, 24}, kDangerAccent);
    slot_action_back_ = add_button(action_column, "BackButton", "Back", 9, {0, 24});

    // --- bindings list ---
    controls_popup_ = add_popup(this, "ControlsPopup");
    auto* controls_shade = add_shade(controls_popup_, "Backdrop", kShade);
    auto* controls_column = add_panel(controls_popup_, {312, 236}, 0.0f, 7.0f);
    bindings_scroll_ = controls_column->add_child_new<eng::ScrollContainer>("BindingsScroll");
    bindings_scroll_->set_v_size_flags(eng::SizeExpandFill);
    bindings_scroll_->set_custom_minimum_size({0, 176});
    bindings_list_ = bindings_scroll_->add_child_new<eng::VBoxContainer>("BindingsList");
    bindings_list_->set_separation(2.0f);
    bindings_list_->set_h_size_flags(eng::SizeExpandFill);
    auto* row = controls_column->add_child_new<eng::HBoxContainer>("Buttons");
    row->set_separation(6.0f);
    controls_reset_button_ = add_button(row, "ResetButton", "Reset", 9, {0, 22});
    controls_reset_button_->set_h_size_flags(eng::SizeExpandFill);
    controls_back_button_ = add_button(row, "BackButton", "Back", 9, {0, 22});
    controls_back_button_->set_h_size_flags(eng::SizeExpandFill);

    // --- the scene's own connections ---
    start_button_->pressed.connect([this] { _on_start_pressed(); }, this);
    controls_button_->pressed.connect([this] { _on_controls_pressed(); }, this);
    quit_button_->pressed.connect([this] { _on_quit_pressed(); }, this);
    save_back_button_->pressed.connect([this] { _on_save_back_pressed(); }, this);
    slot_action_start_->pressed.connect([this] { _on_slot_action_start_pressed(); }, this);
    slot_action_delete_->pressed.connect([this] { _on_slot_action_delete_pressed(); }, this);
    slot_action_back_->pressed.connect([this] { _on_slot_action_back_pressed(); }, this);
    controls_reset_button_->pressed.connect([this] { _on_controls_reset_pressed(); }, this);
    controls_back_button_->pressed.connect([this] { _on_controls_back_pressed(); }, this);
    controls_shade->gui_input.connect([this](eng::InputEvent& e) { _on_controls_overlay_gui_input(e); },
                                      this);
    save_shade->gui_input.connect([this](eng::InputEvent& e) { _on_save_overlay_gui_input(e); }, this);
}

void MainMenu::build_bindings_list() {
    while (bindings_list_->get_child_count() > 0)
        bindings_list_->remove_child(bindings_list_->get_child(bindings_list_->get_child_count() - 1));
    binding_buttons_.clear();
    auto& ib = InputBindings::get();
    for (const std::string& action : ib.get_actions()) {
        auto* row = bindings_list_->add_child_new<eng::HBoxContainer>("Row_" + action);
        row->set_separation(6.0f);
        auto* label = add_label(row, "Label", ib.get_action_label(action), 9, kTextBright);
        label->set_h_size_flags(eng::SizeExpandFill);
        label->set_vertical_alignment(eng::VAlign::Center);
        auto* b = row->add_child_new<eng::Button>("BindingButton", ib.get_binding_text(action));
        b->copy_looks_from(*controls_back_button_);
        b->set_font_size(9);
        b->set_custom_minimum_size({105, 22});
        b->pressed.connect([this, action] { _on_binding_pressed(action); }, this);
        // Keyboard focus moving down the list brings its row into view.
        b->focus_entered.connect([this, b] { bindings_scroll_->ensure_control_visible(b); }, b);
        binding_buttons_[action] = b;
    }
}

}  // namespace game
