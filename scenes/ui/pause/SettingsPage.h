#pragma once
// SettingsPage: the pause menu's settings, applied at once and written at once to the settings
// file (SettingsFile.h) after every change:
//
//   DISPLAY  Fullscreen                 the window mode (never on a touch device: disabled there)
//   AUDIO    Master Volume, its slider   -30 to 0 dB by 1; -30 is silence
//   MOBILE   Aim Assist, Vibration,      the touch controls' settings, which they read again after
//            Touch Control Size slider   every save; 0.8 to 1.25 by 0.05
//            Changes save automatically. (in its place, while writes fail, why they do)
//
// The page keeps no state of its own: it shows the live window mode, the live volume of the
// "Master" bus and the file's three touch settings, and showing it writes nothing.
#include <string>
#include <vector>

#include "engine/ui/BoxContainer.h"

namespace eng {
class CheckButton;
class HSlider;
class Label;
}  // namespace eng

namespace game {

class SettingsPage : public eng::VBoxContainer {
public:
    static constexpr const char* NODE_NAME = "SettingsPage";
    static constexpr const char* HINT = "Changes save automatically.";
    static constexpr double VOLUME_MIN_DB = -30.0;
    static constexpr double VOLUME_MAX_DB = 0.0;
    static constexpr double VOLUME_STEP_DB = 1.0;
    static constexpr double TOUCH_SCALE_STEP = 0.05;

    // The page's layout: its title, controls and hint, connected to their handlers.
    SettingsPage();

    // Once, with the menu's set-up: the captions, the hint and the section labels.
    void setup_polish();
    // Once, at the end of the menu's set-up: the file's volume and window mode are applied
    // (nothing when the file is missing or cannot be read), then the page shows them.
    void load_settings();
    // Each time the page is shown: the controls take the live values and the file's touch
    // settings without running their handlers.
    void sync_settings_ui();
    // After every change on the page: the whole file is written, then the touch controls reload.
    void save_settings();

    // The handlers of the controls.
    void on_fullscreen_toggled(bool on);
    void on_volume_changed(double db);

    // The hint, or why the settings could not be saved.
    static std::string not_saved_text(const std::string& reason);

    // The sliders the menu's routing tries first, in order: volume, then touch scale.
    std::vector<eng::HSlider*> sliders() const;
    eng::CheckButton* fullscreen_toggle() const;
    eng::CheckButton* aim_assist_toggle() const;
    eng::CheckButton* haptics_toggle() const;
    eng::HSlider* volume_slider() const;
    eng::HSlider* touch_scale_slider() const;
    eng::Label* hint() const;

private:
    void show_write_state();
    void add_section_label(const char* name, const char* text, const char* before);
};

}  // namespace game
