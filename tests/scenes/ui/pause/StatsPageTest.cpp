// The pause menu's statistics page: its texts from the run's values, its tabs, and what it reads
// in the in-run scene.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/RichTextLabel.h"
#include "scenes/GameTestSupport.h"
#include "scenes/ui/PauseMenu.h"
#include "scenes/ui/pause/InventoryPage.h"
#include "scenes/ui/pause/StatsPage.h"

using game::PauseMenu;
using game::StatsPage;

namespace {

// Joins the parsed runs in order and turns each line-break run into a newline, so a test can
// compare the text a reader sees without colour or bold tags.
std::string plain(const std::string& markup) {
    std::string out;
    for (const eng::RichRun& r : eng::RichTextLabel::parse_markup(markup, {}, 8))
        out += r.line_break ? "\n" : r.text;
    return out;
}

// The box-drawing character takes several bytes in UTF-8, so the string is built by appending; the
// std::string fill constructor repeats a single char and could not hold it.
const std::string DIVIDER = [] {
    std::string d;
    for (int i = 0; i < 24; ++i) d += "─";
    return d;
}();

// Minutes are never carried into hours: 3725 s is 62 * 60 + 5 and shows as 62:05, and 6000 s needs
// three minute digits. A negative time, as from a clock set back, shows as zero.
TEST(StatsPageText, TheRunTimeIsMinutesAndSecondsWithUncappedMinutes) {
    struct Case {
        int64_t seconds;
        const char* shown;
    };
    for (const Case& c : {Case{3725, "62:05"}, Case{6000, "100:00"}, Case{-5, "00:00"}, Case{59, "00:59"}}) {
        StatsPage::Values v;
        v.seconds = c.seconds;
        // The newline in the searched text pins the time to the end of its row, so extra digits
        // after the seconds would fail.
        EXPECT_NE(plain(StatsPage::markup("overview", v)).find(std::string("TIME  ") + c.shown + "\n"),
                  std::string::npos)
            << c.seconds;
    }
}

TEST(StatsPageText, TheAverageDamagePerKillRoundsHalfAwayFromZero) {
    struct Case {
        int damage, kills, average;
    };
    // 25 / 2 is 12.5 and gives 13, 5 / 2 is 2.5 and gives 3; rounding halves to even would give 12
    // and 2. Zero or negative kills must give 0 instead of dividing.
    for (const Case& c :
         {Case{25, 2, 13}, Case{5, 2, 3}, Case{7, 3, 2}, Case{40, 0, 0}, Case{40, -1, 0}, Case{0, 4, 0}})
        EXPECT_EQ(StatsPage::average_per_kill(c.damage, c.kills), c.average) << c.damage << " / " << c.kills;
}

TEST(StatsPageText, EachTabHasItsRowsInOrder) {
    StatsPage::Values v;
    v.seconds = 125;
    v.kills = 2;
    v.bosses = 1;
    v.rooms = 3;
    v.damage = 25;
    // The floor is counted from zero here and shown from one, so 0 must read as FLOOR 1.
    v.floor = 0;
    v.gold = 12;
    v.potions = 3;
    v.discovered = 4;
    v.relics = 2;
    v.keys = 1;
    v.codex_found = 3;
    v.codex_total = 10;
    v.mission_title = "Hunt";
    v.mission_text = "Kills  2/7";
    EXPECT_EQ(plain(StatsPage::markup("overview", v)), "FLOOR  1     TIME  02:05\n" + DIVIDER +
                                                           "\nROOMS  3     GOLD  12     POTIONS  3\n\n"
                                                           "Current run overview");
    // An id that is no known tab falls back to the overview instead of giving an empty page.
    EXPECT_EQ(plain(StatsPage::markup("anything else", v)), plain(StatsPage::markup("overview", v)));
    EXPECT_EQ(plain(StatsPage::markup("combat", v)),
              "ENEMIES  2     BOSSES  1\n" + DIVIDER +
                  "\nDAMAGE DEALT  25     AVG / KILL  13\nDISCOVERED ENEMIES  4\n\n"
                  "Combat stats update throughout the current run.");
    EXPECT_EQ(plain(StatsPage::markup("progress", v)),
              "RELICS  2     KEYS  1     CODEX  3/10\n" + DIVIDER + "\nFLOOR OBJECTIVE\nHunt\nKills  2/7");

    // Every row centred; labels muted, values bold and bright, the heading bold in its accent.
    const std::string m = StatsPage::markup("progress", v);
    // Line-break runs are skipped because only runs with text have to be centred.
    for (const eng::RichRun& r : eng::RichTextLabel::parse_markup(m, {}, 8))
        if (!r.line_break) EXPECT_TRUE(r.centered) << r.text;
    // These checks search the raw markup, since plain() drops the colours and bold tags they are
    // about.
    EXPECT_NE(m.find("[color=#9ca8a0]RELICS[/color]  [b][color=#e8efe9]2[/color][/b]"), std::string::npos);
    EXPECT_NE(m.find("[color=#3a4540]" + DIVIDER + "[/color]"), std::string::npos);
    EXPECT_NE(m.find("[b][color=#e0b45a]FLOOR OBJECTIVE[/color][/b]"), std::string::npos);
    EXPECT_NE(StatsPage::markup("overview", v).find("[color=#6f7a74]Current run overview[/color]"),
              std::string::npos);
}

class StatsPageTest : public qvtest::GameSceneTest {
protected:
    // Each call starts the game scene again and returns the new scene's menu, so a second call
    // within one test stands for the next floor. Values set in sd() beforehand are what the page
    // reads.
    PauseMenu* open_stats() {
        game::Game* g = start();
        PauseMenu* m = g->get_node_as<PauseMenu>("PauseMenu");
        m->open();
        m->_show_page("stats");
        return m;
    }
    // Presses and releases at the centre of the control's screen rectangle. The result tells
    // whether the press was taken; that of the release is dropped.
    bool click_on(const eng::Control* c) {
        const eng::Vec2 p = c->get_screen_rect().center();
        const bool taken = send(eng::InputEvent::mouse_button(eng::MouseButton::Left, true, p));
        send(eng::InputEvent::mouse_button(eng::MouseButton::Left, false, p));
        return taken;
    }
    static std::string shown(PauseMenu* m) { return m->stats_page()->text()->get_parsed_text(); }
};

TEST_F(StatsPageTest, TheTabsSitUnderTheTitleInTheInventoryTabsLooks) {
    PauseMenu* m = open_stats();
    StatsPage* page = m->stats_page();
    // Index 1 fixes the tab row's place right after the page's first child.
    EXPECT_EQ(page->get_child(1)->get_name(), "StatsTabs");
    eng::Button* weapons = m->inventory_page()->tab_button(game::InventoryPage::Tab::Weapons);
    std::vector<std::string> captions;
    for (std::string_view id : StatsPage::TABS) {
        eng::Button* b = page->tab_button(id);
        ASSERT_NE(b, nullptr) << id;
        captions.push_back(b->get_text());
        // The looks are compared with a live inventory tab, not with fixed colours, so both pages
        // may be recoloured together but not one alone.
        for (eng::ButtonState s :
             {eng::ButtonState::Normal, eng::ButtonState::Hover, eng::ButtonState::Pressed,
              eng::ButtonState::Focus, eng::ButtonState::Disabled})
            EXPECT_EQ(b->get_style(s).bg_color, weapons->get_style(s).bg_color) << id;
        EXPECT_GE(asked.count("bind_button", b->get_name()), 1u);
    }
    EXPECT_EQ(captions, (std::vector<std::string>{"Overview", "Combat", "Progress"}));
    EXPECT_TRUE(page->tab_button("overview")->is_pressed());
    // Opening the page leaves the focus on the back button, even though the overview tab is the
    // pressed one.
    EXPECT_TRUE(m->top_back()->has_focus());
    // Nine characters reach just past the floor number; the closing space rules out a number such
    // as 10.
    EXPECT_EQ(page->text()->get_parsed_text().substr(0, 9), "FLOOR  1 ");
}

TEST_F(StatsPageTest, ATabPressAlwaysSoundsAndRebuildsAndTheTabLastsTheFloor) {
    sd().run_kills = 2;
    sd().run_damage = 25;
    PauseMenu* m = open_stats();
    StatsPage* page = m->stats_page();
    // Forgets the calls recorded while the menu opened, so the count of two below comes from the
    // two tab clicks alone.
    asked.clear();
    ASSERT_TRUE(click_on(page->tab_button("combat")));
    EXPECT_EQ(page->tab(), "combat");
    EXPECT_TRUE(page->tab_button("combat")->is_pressed());
    EXPECT_FALSE(page->tab_button("overview")->is_pressed());
    EXPECT_NE(shown(m).find("AVG / KILL  13"), std::string::npos) << shown(m);
    // Changed while Combat is already showing: the second click selects nothing new, so only a
    // rebuild can bring the 5 onto the page.
    sd().run_kills = 5;
    ASSERT_TRUE(click_on(page->tab_button("combat")));
    EXPECT_EQ(asked.count("switch_page"), 2u);
    EXPECT_NE(shown(m).find("ENEMIES  5"), std::string::npos) << "the same tab, read again";

    // Closed and opened again on this floor: Combat still.
    m->close();
    // The same page object is used after reopening, so its tab must survive close() and open().
    m->open();
    m->_show_page("stats");
    EXPECT_EQ(page->tab(), "combat");
    EXPECT_NE(shown(m).find("ENEMIES  5"), std::string::npos);
    // The next floor's menu starts on the overview.
    PauseMenu* next = open_stats();
    // A menu from a newly started scene does not take over the tab chosen in the earlier one.
    EXPECT_EQ(next->stats_page()->tab(), "overview");
    EXPECT_NE(shown(next).find("FLOOR  "), std::string::npos);
}

TEST_F(StatsPageTest, TheProgressTabMakesTheFloorsObjectiveWhenThereIsNone) {
    sd().relic_ids = {"iron_edge"};
    sd().lore_pages = {"shrines", "mimics"};
    PauseMenu* m = open_stats();
    // Emptied after the menu is open, so an objective made during the start cannot satisfy the
    // test; the click has to make it.
    sd().floor_mission = {};  // as on a floor whose objective was never made
    ASSERT_TRUE(click_on(m->stats_page()->tab_button("progress")));
    // The text is captured before the getters below are called, so they cannot be what filled the
    // page.
    const std::string text = shown(m);
    EXPECT_NE(text.find("RELICS  1     KEYS  0     CODEX  2/10"), std::string::npos) << text;
    const std::string title = sd().get_floor_mission_title();
    // An empty title would make the search below prove little, so it is ruled out first.
    EXPECT_FALSE(title.empty());
    EXPECT_NE(text.find("FLOOR OBJECTIVE\n" + title + "\n" + sd().get_floor_mission_text()),
              std::string::npos)
        << text;
}

TEST_F(StatsPageTest, TheOverviewReadsTheRunRecord) {
    sd().gold = 12;
    // POTIONS is the sum over the kinds: 2 + 1 + 0 gives 3.
    sd().potion_counts = {{"health", 2}, {"haste", 1}, {"power", 0}};
    // A start 3725 s before the test clock's time gives 62:05.
    sd().run_started_unix = START_UNIX_TIME - 3725;
    // An id the guide does not know still counts, hence 2 discovered below.
    sd().enemy_discovered = {{"goblin", true}, {"not_in_the_guide", true}};
    PauseMenu* m = open_stats();
    EXPECT_NE(shown(m).find("TIME  62:05"), std::string::npos) << shown(m);
    EXPECT_NE(shown(m).find("GOLD  12     POTIONS  3"), std::string::npos);
    click_on(m->stats_page()->tab_button("combat"));
    EXPECT_NE(shown(m).find("DISCOVERED ENEMIES  2"), std::string::npos);
    // No kills were set, so the average takes the zero-kills path.
    EXPECT_NE(shown(m).find("AVG / KILL  0"), std::string::npos);
}

}  // namespace
