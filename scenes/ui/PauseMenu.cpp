#include "scenes/ui/PauseMenu.h"

#include "engine/core/SceneTree.h"
#include "engine/input/Input.h"
#include "engine/ui/BoxContainer.h"
#include "engine/ui/Button.h"
#include "engine/ui/ColorRect.h"
#include "engine/ui/Label.h"
#include "engine/ui/MarginContainer.h"
#include "engine/ui/PanelContainer.h"
#include "scenes/links/Sounds.h"
#include "scenes/ui/PauseOwner.h"
#include "scenes/ui/Theme.h"

namespace game {

namespace {
constexpr eng::Vec2 MAIN_PANEL_SIZE{200, 86};  // the shell holds only the title and Resume
}  // namespace

PauseMenu::PauseMenu() : eng::CanvasLayer("PauseMenu") { layer = LAYER; }

void PauseMenu::_enter_tree() {
    set_process_mode(eng::ProcessMode::Always);
    hide();
    if (get_node("Panel")) return;

    auto* shade = add_child_new<eng::ColorRect>("Shade", theme::PAUSE_SHADE);
    shade->set_anchors_and_offsets_preset(eng::LayoutPreset::FullRect);
    shade->set_mouse_filter(eng::MouseFilter::Stop);

    auto* panel = add_child_new<eng::PanelContainer>("Panel");
    panel->set_style(theme::panel_box(theme::PAUSE_PANEL));
    panel->set_anchors(0.5f, 0.5f, 0.5f, 0.5f);
    panel->set_offsets(-MAIN_PANEL_SIZE.x / 2, -MAIN_PANEL_SIZE.y / 2, MAIN_PANEL_SIZE.x / 2,
                       MAIN_PANEL_SIZE.y / 2);
    auto* margin = panel->add_child_new<eng::MarginContainer>("Margin");
    margin->set_margins(16, 14, 16, 14);
    auto* page = margin->add_child_new<eng::VBoxContainer>("MainPage");
    page->set_separation(8);
    auto* title = page->add_child_new<eng::Label>("Title", "PAUSED");
    title->set_font_size(17);
    title->set_font_color(theme::TEXT_BRIGHT);
    title->set_horizontal_alignment(eng::HAlign::Center);

    auto resume = std::make_unique<eng::Button>("ResumeButton", "Resume");
    resume->set_custom_minimum_size({0, 26});
    resume->set_font_size(9);
    resume->set_focus_mode(eng::FocusMode::All);
    auto* resume_raw = static_cast<eng::Button*>(page->add_child(std::move(resume)));
    resume_raw->pressed.connect([this] { close(); }, this);
    links::bind_button(resume_raw);
    _resume = resume_raw;
}

void PauseMenu::open() {
    eng::Input::get().set_cursor_visible(true);
    show();
    if (PauseOwner* pause = PauseOwner::of(this)) pause->hold(PauseReason::PauseMenu);
    _page = "main";
    if (eng::Button* resume = _resume.get()) resume->grab_focus();
}

void PauseMenu::close() {
    hide();
    // A dialog opened over the menu keeps the world stopped until it closes itself.
    if (PauseOwner* pause = PauseOwner::of(this)) pause->release(PauseReason::PauseMenu);
}

void PauseMenu::handle_escape() {
    if (_page != "main") {
        _page = "main";
        return;
    }
    close();
}

void PauseMenu::_unhandled_input(eng::InputEvent& event) {
    if (!is_visible()) return;
    if (!eng::Input::get().event_is_action_pressed(event, "ui_cancel")) return;
    event.handled = true;
    handle_escape();
}

}  // namespace game
