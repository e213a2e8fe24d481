#pragma once
// StatsPage: the numbers of the run in three tabs, read each time the page is shown and at every
// tab press, and not otherwise (the run time shown stays as it was read).
//
//   Title, StatsTabs (Overview, Combat, Progress), BackButton (hidden; the menu's top back
//   button serves), StatsText (centred rows, fixed in size, no scrolling)
//
// Overview:  FLOOR  n     TIME  mm:ss / divider / ROOMS  n     GOLD  n     POTIONS  n
// Combat:    ENEMIES  n     BOSSES  n / divider / DAMAGE DEALT  n     AVG / KILL  n /
//            DISCOVERED ENEMIES  n
// Progress:  RELICS  n     KEYS  n     CODEX  n/10 / divider / FLOOR OBJECTIVE, its title and
//            progress (asking for them makes the floor's objective when it has none yet)
//
// The tab chosen lasts as long as the menu, which is built anew with every floor.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/ui/BoxContainer.h"

namespace eng {
class Button;
class RichTextLabel;
}  // namespace eng

namespace game {

class StatsPage : public eng::VBoxContainer {
public:
    static constexpr const char* NODE_NAME = "StatsPage";
    static constexpr const char* TITLE = "Statistics";
    static constexpr std::string_view TABS[] = {"overview", "combat", "progress"};
    static constexpr float TAB_WIDTH = 78.0f;
    static constexpr float TAB_HEIGHT = 20.0f;
    static constexpr int DIVIDER_LENGTH = 24;

    // What the page shows, read from the run record.
    struct Values {
        int64_t seconds = 0;
        int kills = 0;
        int bosses = 0;
        int rooms = 0;
        int damage = 0;
        int floor = 0;
        int gold = 0;
        int potions = 0;
        int discovered = 0;
        int relics = 0;
        int keys = 0;
        int codex_found = 0;
        int codex_total = 0;
        std::string mission_title;
        std::string mission_text;
    };

    // The layout: the title, the hidden back button and the text.
    StatsPage();

    // Once, with the menu's set-up: the tab row under the title, in the looks of `looks`.
    void setup_tabs(const eng::Button* looks);
    // A tab press: the tab, the page-switch sound (also for the tab shown), the text.
    void on_tab(std::string_view id);
    // Reads the run and writes the text of the tab; the tab's button shows pressed.
    void refresh();

    const std::string& tab() const { return tab_; }
    eng::Button* tab_button(std::string_view id) const;
    eng::RichTextLabel* text() const;

    // The run's values now; the objective only for the Progress tab (asking makes it).
    static Values read_values(bool with_objective);
    // The text of a tab; any id but "combat" and "progress" shows the overview.
    static std::string markup(std::string_view tab, const Values& v);
    // Damage per kill, rounded half away from zero; 0 without kills.
    static int average_per_kill(int damage, int kills);

private:
    std::string tab_ = "overview";
};

}  // namespace game
