#pragma once
// MainPage: the pause menu's first page, "PAUSED" over the run summary line and the buttons
// Resume, Inventory, Statistics, Field Guide, Settings and Quit to Title. It also holds a
// Restart button that its set-up hides for good: the menu offers no restart.
//
// The run summary reads "Floor %d  -  %d Gold  -  %d Relics" and, with a player in the tree,
// "  -  %d HP"; the floor is never shown below 1. It is refreshed when asked (the menu's set-up
// and every opening), not when a sub-page returns here.
#include <optional>
#include <string>

#include "engine/ui/BoxContainer.h"

namespace eng {
class Button;
class Label;
}  // namespace eng

namespace game {

class MainPage : public eng::VBoxContainer {
public:
    static constexpr const char* NODE_NAME = "MainPage";
    static constexpr float BUTTON_HEIGHT = 25.0f;
    static constexpr int BUTTON_FONT_SIZE = 9;
    static constexpr int TITLE_FONT_SIZE = 16;

    // The buttons by name, in their order on the page.
    static constexpr const char* BUTTONS[] = {"ResumeButton",     "InventoryButton", "StatsButton",
                                              "FieldGuideButton", "RestartButton",   "SettingsButton",
                                              "MenuButton"};

    // The page's layout: its title and buttons with their captions.
    MainPage();

    // The page's set-up, once with the menu's: the title, the summary line below it, the
    // restart button hidden, the six others sized alike.
    void setup();
    void refresh_summary();
    static std::string summary_text(int num_floor, int gold, int relics, std::optional<int> hp);

    eng::Button* button(const char* name) const;
    eng::Label* title() const;
    eng::Label* run_summary() const;
};

}  // namespace game
