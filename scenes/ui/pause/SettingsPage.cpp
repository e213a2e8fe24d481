/*
 * Builds the settings controls and carries each change straight to the running game and the
 * settings file. The constructor connects the controls, setup_polish() adds captions and section
 * headings, and load_settings() applies the stored volume and window mode. From then on data flows
 * two ways: sync_settings_ui() fills the controls silently from live and stored values, and a
 * user's change runs a handler that ends in save_settings(). Both paths finish by updating the
 * hint line, which doubles as the error message.
 */
#include "scenes/ui/pause/SettingsPage.h"

#include <algorithm>

#include "engine/os/OS.h"
#include "engine/ui/CheckButton.h"
#include "engine/ui/HSlider.h"
#include "engine/ui/Label.h"
#include "scenes/links/TouchControls.h"
#include "scenes/ui/Theme.h"
#include "scenes/ui/pause/PageColumn.h"
#include "src/services/SettingsFile.h"

namespace game {

namespace {

constexpr int TOGGLE_FONT_SIZE = 8;
constexpr int SMALL_FONT_SIZE = 7;

bool on_mobile() {
    return eng::OS::get().has_feature("mobile");
}

bool window_is_fullscreen() {
    return eng::OS::get().window_mode() == eng::WindowMode::Fullscreen;
}

eng::CheckButton* add_toggle(eng::Node* page, const char* name, const char* text) {
    auto* t = page->add_child_new<eng::CheckButton>(name, text);
    t->set_focus_mode(eng::FocusMode::All);
    t->set_check_color(theme::CHECK_MARK);
    t->set_h_size_flags(eng::SizeShrinkBegin);
    return t;
}

eng::Label* add_caption(eng::Node* page, const char* name) {
    auto* l = page->add_child_new<eng::Label>(name);
    l->set_font_size(8);
    l->set_font_color(theme::PAUSE_LABEL);
    l->set_mouse_filter(eng::MouseFilter::Ignore);
    return l;
}

eng::HSlider* add_slider(eng::Node* page, const char* name, double min, double max, double step) {
    auto* s = page->add_child_new<eng::HSlider>(name);
    s->set_min(min);
    s->set_max(max);
    s->set_step(step);
    s->set_custom_minimum_size({0, 10});
    s->track_style = eng::StyleBox::flat(theme::SLIDER_TRACK, 1, theme::SLIDER_TRACK_EDGE, 1);
    s->fill_style = eng::StyleBox::flat(theme::SLIDER_FILL, 0, {}, 1);
    s->grabber_color = theme::SLIDER_GRABBER;
    s->grabber_focus_color = theme::SLIDER_GRABBER_FOCUS;
    return s;
}

}  // namespace

// The title must be the first child, because the section headings are kept below index 0 and
// page_title() reads that position. The captions left empty here are filled in by setup_polish().
SettingsPage::SettingsPage() : eng::VBoxContainer(NODE_NAME) {
    set_anchors_and_offsets_preset(eng::LayoutPreset::FullRect);
    set_separation(6);
    set_mouse_filter(eng::MouseFilter::Ignore);
    hide();
    pause::add_page_title(this, "Settings");
    add_toggle(this, "FullscreenToggle", "")
        ->toggled.connect([this](bool on) { on_fullscreen_toggled(on); }, this);
    add_caption(this, "VolumeLabel");
    add_slider(this, "VolumeSlider", VOLUME_MIN_DB, VOLUME_MAX_DB, VOLUME_STEP_DB)
        ->value_changed.connect([this](double db) { on_volume_changed(db); }, this);
    add_toggle(this, "AimAssistToggle", "Aim Assist")
        ->toggled.connect([this](bool) { save_settings(); }, this);
    // The handler ignores the new state it is given, as save_settings() reads every control
    // itself.
    add_toggle(this, "HapticsToggle", "Vibration")->toggled.connect([this](bool) { save_settings(); }, this);
    add_caption(this, "TouchScaleLabel");
    add_slider(this, "TouchScaleSlider", settings::MIN_TOUCH_SCALE, settings::MAX_TOUCH_SCALE,
               TOUCH_SCALE_STEP)
        ->value_changed.connect([this](double) { save_settings(); }, this);
    auto* h = add_child_new<eng::Label>("SettingsHint");
    h->set_mouse_filter(eng::MouseFilter::Ignore);
}

void SettingsPage::setup_polish() {
    if (auto* t = fullscreen_toggle()) t->set_text("Fullscreen");
    if (auto* l = get_node_as<eng::Label>("VolumeLabel")) l->set_text("Master Volume");
    if (auto* l = get_node_as<eng::Label>("TouchScaleLabel")) l->set_text("Touch Control Size");
    if (eng::Label* h = hint()) {
        h->set_text(HINT);
        h->set_autowrap(true);
        h->set_font_size(SMALL_FONT_SIZE);
        h->set_font_color(theme::TEXT_HINT);
    }
    // Any of the lookups may give null, so each toggle is tested before use.
    for (eng::CheckButton* t : {fullscreen_toggle(), aim_assist_toggle(), haptics_toggle()})
        if (t) t->set_font_size(TOGGLE_FONT_SIZE);
    // Each heading is placed by the name of the control that opens its section, so moving or
    // renaming one of these controls moves or drops its heading.
    add_section_label("DisplaySection", "DISPLAY", "FullscreenToggle");
    add_section_label("AudioSection", "AUDIO", "VolumeLabel");
    add_section_label("MobileSection", "MOBILE", "AimAssistToggle");
}

void SettingsPage::add_section_label(const char* name, const char* text, const char* before) {
    eng::Node* control = get_node(before);
    if (!control) return;
    // Never above the page's title, whatever the layout holds.
    const int at = std::clamp(control->get_index(), 1, std::max(1, int(get_child_count()) - 1));
    auto* l = add_child_new<eng::Label>(name, text);
    l->set_font_size(SMALL_FONT_SIZE);
    l->set_font_color(theme::PAUSE_SECTION);
    l->set_mouse_filter(eng::MouseFilter::Ignore);
    // The index was taken before the label was appended at the end, so it still points at the
    // control and the label lands directly above it.
    move_child(l, at);
}

void SettingsPage::load_settings() {
    const settings::File file = settings::read();
    // An unreadable file changes neither volume nor window mode, but the controls are still
    // synchronised below and show what is live.
    if (file.readable()) {
        settings::apply_master_volume(file.values.master_db);
        // The stored fullscreen choice is not applied on mobile, matching the disabled toggle.
        if (!on_mobile())
            eng::OS::get().set_window_mode(file.values.fullscreen ? eng::WindowMode::Fullscreen
                                                                  : eng::WindowMode::Windowed);
    }
    // Has to come last: it reads back the volume and window mode that were just applied.
    sync_settings_ui();
}

void SettingsPage::sync_settings_ui() {
    if (eng::CheckButton* t = fullscreen_toggle()) {
        // The no-signal setters matter throughout this method. An ordinary set could run the
        // handlers, which would save the page while some controls still hold old values.
        t->set_pressed_no_signal(window_is_fullscreen());
        t->set_disabled(on_mobile());
    }
    if (eng::HSlider* s = volume_slider()) s->set_value_no_signal(settings::live_master_db());
    // The damaged lines of the file, if any, were reported when the menu loaded it.
    const settings::Values stored = settings::read(settings::Logging::Quiet).values;
    if (eng::CheckButton* t = aim_assist_toggle()) t->set_pressed_no_signal(stored.aim_assist);
    if (eng::CheckButton* t = haptics_toggle()) t->set_pressed_no_signal(stored.haptics);
    if (eng::HSlider* s = touch_scale_slider()) s->set_value_no_signal(stored.touch_scale);
    show_write_state();
}

// Gathers a complete set of values, because the file is written whole. Volume and window mode come
// from the live state, the touch settings from their controls; a control that is missing leaves
// the default of `Values` in place.
void SettingsPage::save_settings() {
    settings::Values v;
    v.master_db = settings::live_master_db();
    v.fullscreen = window_is_fullscreen();
    if (eng::CheckButton* t = aim_assist_toggle()) v.aim_assist = t->is_pressed();
    if (eng::CheckButton* t = haptics_toggle()) v.haptics = t->is_pressed();
    if (eng::HSlider* s = touch_scale_slider()) v.touch_scale = s->get_value();
    // A failed write keeps the live values; the page says why, and the next change tries again.
    settings::write(v);
    show_write_state();
    // Reloading comes after the write, since the touch controls take their settings from the file.
    links::reload_touch_settings(this);
}

void SettingsPage::on_fullscreen_toggled(bool on) {
    if (on_mobile()) return;
    // The window changes first because save_settings() stores the window's actual mode, not `on`.
    // If the mode did not take, the file records what the window really shows.
    eng::OS::get().set_window_mode(on ? eng::WindowMode::Fullscreen : eng::WindowMode::Windowed);
    save_settings();
}

void SettingsPage::on_volume_changed(double db) {
    // Applied before saving for the same reason: the saved volume is the live one, so the reverse
    // order would store the previous value.
    settings::apply_master_volume(db);
    save_settings();
}

std::string SettingsPage::not_saved_text(const std::string& reason) {
    return "Could not save settings: " + reason;
}

// Shows the result of the latest write. Being called on every sync as well as every save, it keeps
// a failure on display when the page is reopened and restores the normal hint after a write
// succeeds.
void SettingsPage::show_write_state() {
    eng::Label* h = hint();
    if (!h) return;
    const WriteStatus& status = settings::write_status();
    h->set_text(status.ok() ? std::string(HINT) : not_saved_text(status.reason()));
    h->set_font_color(status.ok() ? theme::TEXT_HINT : theme::PAUSE_WRITE_FAILED);
}

std::vector<eng::HSlider*> SettingsPage::sliders() const {
    // An entry is null when its slider is not found; PauseRouter::slider_at() skips such entries.
    return {volume_slider(), touch_scale_slider()};
}

eng::CheckButton* SettingsPage::fullscreen_toggle() const {
    return get_node_as<eng::CheckButton>("FullscreenToggle");
}
eng::CheckButton* SettingsPage::aim_assist_toggle() const {
    return get_node_as<eng::CheckButton>("AimAssistToggle");
}
eng::CheckButton* SettingsPage::haptics_toggle() const {
    return get_node_as<eng::CheckButton>("HapticsToggle");
}
eng::HSlider* SettingsPage::volume_slider() const {
    return get_node_as<eng::HSlider>("VolumeSlider");
}
eng::HSlider* SettingsPage::touch_scale_slider() const {
    return get_node_as<eng::HSlider>("TouchScaleSlider");
}
eng::Label* SettingsPage::hint() const {
    return get_node_as<eng::Label>("SettingsHint");
}

}  // namespace game
