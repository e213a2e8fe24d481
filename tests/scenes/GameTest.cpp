/*
 * Drives the in-run scene with keys, direct calls and simulated time, and checks what reaches the
 * overlay, the sounds, the run log and the tree's pause and time scale. A test first prepares the
 * run record sd(), then calls start(), because starting the scene already reads and changes that
 * record. The record outlives a scene, so a second start() in the same test continues the same
 * run. The last tests cover the pause that dialogs and the pause menu share: the tree may run
 * again only when both are closed.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/render/CanvasLayer.h"
#include "engine/ui/Control.h"
#include "scenes/GameTestSupport.h"
#include "scenes/ui/PauseMenu.h"

using ::testing::EndsWith;
using ::testing::HasSubstr;

namespace {

// The toast as displayed. Callers of show_one_time_hint pass only the sentence, and the "TIP  -  "
// in front is added on the way to the overlay.
constexpr const char* FIRST_FLOOR_TIP = "TIP  -  Cracked walls can hide secret rooms.";

class GameTest : public qvtest::GameSceneTest {
protected:
    game::PauseMenu* menu(game::Game* g) { return g->get_node_as<game::PauseMenu>("PauseMenu"); }
    // Counts the dialog layers still attached. rfind with position 0 tests for a prefix only, so a
    // name with something after "ModalLayer" counts too.
    size_t modal_layers(game::Game* g) {
        size_t n = 0;
        for (auto& c : g->dialogs()->children()) n += c->get_name().rfind("ModalLayer", 0) == 0 ? 1 : 0;
        return n;
    }
};

TEST_F(GameTest, TheSceneHoldsItsChildrenInSetUpOrder) {
    game::Game* g = start();
    ASSERT_NE(g, nullptr);
    std::vector<std::string> names;
    for (auto& c : g->children()) names.push_back(c->get_name());
    // Guards the begin() + 5 below, which would run past the end of a shorter list. Further
    // children may follow the first five.
    ASSERT_GE(names.size(), 5u);
    EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 5),
              (std::vector<std::string>{"Rooms", "UI", "Player", "Minimap", "PauseMenu"}));
    EXPECT_TRUE(g->get_node("Player")->is_in_group("player"));
    EXPECT_EQ(g->overlay()->layer, 85);
    EXPECT_FALSE(sd().floor_mission.is_empty());
}

TEST_F(GameTest, AControllerWithoutItsPartnersSkipsWhatNeedsThem) {
    // Passes a bare Game in place of the full scene, so the HUD, the pause menu and the minimap
    // are absent. The calls below must neither crash nor leave anything half done.
    game::Game* g = start(std::make_unique<game::Game>());
    ASSERT_NE(g, nullptr);
    EXPECT_NE(g->get_node("FeedbackOverlay/DashBar"), nullptr);  // no HUD: the bar sits on the overlay
    EXPECT_FALSE(key(eng::Key::Escape));                          // no pause menu: cancel is not taken
    EXPECT_TRUE(key(eng::Key::M));                                // the minimap key is taken in any case
    g->impact_feedback(2.0);
    g->show_room_clear();
    g->hit_stop(0.03);
    // 0.1 outlasts the hit stop of 0.03, so the time scale has to be back at 1.
    run_for(0.1);
    EXPECT_DOUBLE_EQ(tree->time_scale(), 1.0);
    // The minimap key was pressed above, yet the line stays at 5 and does not move to 88: there is
    // no minimap to make room for.
    EXPECT_EQ(g->overlay()->progress_line_position().y, 5.0f);
    EXPECT_THAT(last_log_line(), EndsWith("  Room cleared"));
}

TEST_F(GameTest, FloorBannerNamesTheFloorItsThemeAndObjectiveAndLogsTheEntry) {
    sd().num_floor = 3;  // the floor generator enters the next floor
    game::Game* g = start();
    EXPECT_EQ(sd().num_floor, 4);
    // The banner puts the theme in capitals, while the log line keeps its normal spelling.
    EXPECT_EQ(g->overlay()->banner_text(), "FLOOR 4\nBEAST WARRENS\nObjective: " + sd().get_floor_mission_text());
    EXPECT_THAT(last_log_line(), EndsWith("  Floor 4 entered \u2014 Beast Warrens"));
}

TEST_F(GameTest, FirstFloorHintShowsAfterTheDelayOncePerRecord) {
    game::Game* g = start();
    // 2.7 falls just short of the delay and the further 0.2 passes it, so the hint has to appear
    // between 2.7 and 2.9.
    run_for(2.7);
    EXPECT_EQ(g->overlay()->toast_text(), "");
    run_for(0.2);
    EXPECT_EQ(g->overlay()->toast_text(), FIRST_FLOOR_TIP);
    EXPECT_TRUE(sd().has_tutorial_hint_seen("cracked_wall"));

    game::Game* again = start();  // the next scene on the same run record
    // Well past the delay, so an empty toast means that the hint was held back, not that it is
    // still to come.
    run_for(3.0);
    EXPECT_EQ(again->overlay()->toast_text(), "");
}

TEST_F(GameTest, FirstFloorHintWaitsOutAPauseOnItsOwnClock) {
    game::Game* g = start();
    // The tree is paused before any time runs, so the hint can only appear if its delay counts on
    // during a pause.
    tree->set_paused(true);
    run_for(3.0);
    EXPECT_TRUE(sd().has_tutorial_hint_seen("cracked_wall"));
    EXPECT_EQ(g->overlay()->toast_text(), FIRST_FLOOR_TIP);
}

TEST_F(GameTest, NoFirstFloorHintFromTheSecondFloorOn) {
    sd().num_floor = 2;
    game::Game* g = start();
    run_for(3.0);
    EXPECT_EQ(g->overlay()->toast_text(), "");
    // The hint must not be marked as seen when it wasn't shown, or it would be used up for this
    // record.
    EXPECT_FALSE(sd().has_tutorial_hint_seen("cracked_wall"));
}

TEST_F(GameTest, OneTimeHintsShowOnlyTheFirstTime) {
    game::Game* g = start();
    g->show_one_time_hint("weapon_merge", "Merge copies in the pause menu.");
    EXPECT_EQ(g->overlay()->toast_text(), "TIP  -  Merge copies in the pause menu.");
    // Blanks the toast, so that the check after the second call can tell a hint held back from the
    // first one's text still standing.
    g->show_pickup_toast("", game::theme::TOAST_DEFAULT);
    g->show_one_time_hint("weapon_merge", "Merge copies in the pause menu.");
    EXPECT_EQ(g->overlay()->toast_text(), "");
    g->show_one_time_hint("", "No id, no hint.");
    EXPECT_EQ(g->overlay()->toast_text(), "");
}

TEST_F(GameTest, BlankToastIsShownButMakesNoSoundAndNoLogLine) {
    game::Game* g = start();
    const size_t lines = sd().get_run_log().size();
    // Drops the sounds asked for while the scene started, so the counts below cover only the
    // toasts.
    asked.clear();
    g->show_pickup_toast("   ");
    EXPECT_EQ(g->overlay()->toast_text(), "   ");
    EXPECT_TRUE(sounds().empty());
    EXPECT_EQ(sd().get_run_log().size(), lines);

    g->show_pickup_toast("+3 Gold");
    // The text of the toast picks the sound: "+3 Gold" asks for the gold variant.
    EXPECT_EQ(count_sounds("play_pickup_variant", "gold"), 1u);
    EXPECT_THAT(last_log_line(), EndsWith("  +3 Gold"));
    g->show_pickup_toast("Strange feeling");  // logged, but no pick-up sound
    // Still the one sound of the gold toast; this text added none.
    EXPECT_EQ(sounds().size(), 1u);
    EXPECT_THAT(last_log_line(), EndsWith("  Strange feeling"));
}

TEST_F(GameTest, BannerOperationsWriteTheirLines) {
    game::Game* g = start();
    // Each call replaces the whole banner. Without a second argument there is no second line, not
    // even an empty one.
    g->show_room_modifier("DARKNESS", "Light is scarce");
    EXPECT_EQ(g->overlay()->banner_text(), "DARKNESS\nLight is scarce");
    g->show_room_modifier("HASTE");
    EXPECT_EQ(g->overlay()->banner_text(), "HASTE");
    asked.clear();
    // The name is put in capitals for the banner only; the log keeps it as given.
    g->show_boss_intro("Goblin Warlord");
    EXPECT_EQ(g->overlay()->banner_text(), "BOSS ENCOUNTER\nGOBLIN WARLORD");
    EXPECT_EQ(count_sounds("play_sfx", "boss_intro"), 1u);
    EXPECT_THAT(last_log_line(), EndsWith("  Boss encountered: Goblin Warlord"));
    // This boss gets a third line with a hint, which the Goblin Warlord's banner above doesn't
    // have.
    g->show_boss_intro("Cyclops");
    EXPECT_EQ(g->overlay()->banner_text(), "BOSS ENCOUNTER\nCYCLOPS\nCrossbow the eye - magic is ineffective");
    g->show_boss_phase("PHASE II");
    EXPECT_EQ(g->overlay()->banner_text(), "PHASE II");
    EXPECT_EQ(count_sounds("play_sfx", "boss_phase"), 1u);
    g->show_boss_defeated("Minotaur");
    EXPECT_EQ(g->overlay()->banner_text(), "MINOTAUR DEFEATED");
    g->show_codex_unlock("The First Seal");
    EXPECT_EQ(g->overlay()->banner_text(), "NEW CODEX PAGE\nTHE FIRST SEAL");
}

TEST_F(GameTest, MinimapKeyTogglesTheLayerAndMovesTheHudLines) {
    game::Game* g = start();
    EXPECT_FALSE(g->is_minimap_visible());
    EXPECT_EQ(g->overlay()->progress_line_position().y, 5.0f);
    EXPECT_EQ(g->overlay()->mission_line_position().y, 18.0f);
    EXPECT_TRUE(key(eng::Key::M));
    // The lines are read one frame after the key. Both move down by 83 (5 to 88, 18 to 101), so
    // they keep their distance of 13.
    frames(1);
    EXPECT_TRUE(g->is_minimap_visible());
    EXPECT_EQ(g->overlay()->progress_line_position().y, 88.0f);
    EXPECT_EQ(g->overlay()->mission_line_position().y, 101.0f);
    key(eng::Key::M);
    frames(1);
    EXPECT_EQ(g->overlay()->progress_line_position().y, 5.0f);
    EXPECT_EQ(g->overlay()->mission_line_position().y, 18.0f);
}

TEST_F(GameTest, EscapeOpensThePauseMenuAndTheMenuClosesItself) {
    game::Game* g = start();
    EXPECT_TRUE(key(eng::Key::Escape));
    EXPECT_TRUE(menu(g)->is_visible());
    EXPECT_TRUE(tree->is_paused());
    EXPECT_TRUE(key(eng::Key::Escape));
    EXPECT_FALSE(menu(g)->is_visible());
    EXPECT_FALSE(tree->is_paused());
}

TEST_F(GameTest, ADialogPausesTheTreeAndSwallowsTheInRunKeys) {
    game::Game* g = start();
    ASSERT_NE(g->dialogs()->begin("Title", "Subtitle"), nullptr);
    EXPECT_TRUE(tree->is_paused());
    EXPECT_TRUE(g->is_modal_open());
    // Above the feedback overlay's layer of 85.
    EXPECT_EQ(g->dialogs()->layer()->layer, 120);
    key(eng::Key::Escape);
    key(eng::Key::M);
    EXPECT_FALSE(menu(g)->is_visible());
    EXPECT_FALSE(g->is_minimap_visible());
    // The time scale is read right after the call with no time run in between, so a hit stop that
    // had started would still show. With a dialog open it must not start at all.
    g->hit_stop(0.04);
    EXPECT_DOUBLE_EQ(tree->time_scale(), 1.0);
    g->dialogs()->close();
    EXPECT_FALSE(tree->is_paused());
    EXPECT_FALSE(g->is_modal_open());
    // Gives the closed layer a frame to leave the tree before the layers are counted.
    frames(1);
    EXPECT_EQ(modal_layers(g), 0u);
}

TEST_F(GameTest, ASecondDialogReplacesTheFirstAndTheTreeStaysPaused) {
    game::Game* g = start();
    g->dialogs()->begin("First", "");
    // Opened without closing the first. Replacing a dialog must not release the pause, neither at
    // once nor when the old layer goes a frame later.
    g->dialogs()->begin("Second", "");
    EXPECT_TRUE(tree->is_paused());
    frames(1);
    EXPECT_EQ(modal_layers(g), 1u);
    EXPECT_TRUE(tree->is_paused());
    g->dialogs()->close();
    g->dialogs()->close();  // closing with nothing open still unpauses, and nothing breaks
    EXPECT_FALSE(tree->is_paused());
}

TEST_F(GameTest, ClosingADialogOverTheOpenPauseMenuKeepsTheTreePaused) {
    game::Game* g = start();
    key(eng::Key::Escape);
    ASSERT_TRUE(menu(g)->is_visible());
    g->dialogs()->begin("Choose your reward", "One relic. One permanent change for this run.");
    g->dialogs()->close();
    // The menu still needs the pause, so closing the dialog may not lift it; only closing the menu
    // does.
    EXPECT_TRUE(tree->is_paused());
    menu(g)->close();
    EXPECT_FALSE(tree->is_paused());
}

TEST_F(GameTest, ClosingThePauseMenuUnderAnOpenDialogKeepsTheTreePaused) {
    game::Game* g = start();
    key(eng::Key::Escape);
    // The same two holders of the pause as in the test above, released in the other order.
    g->dialogs()->begin("Choose your reward", "");
    key(eng::Key::Escape);  // the menu takes its own cancel and closes
    EXPECT_FALSE(menu(g)->is_visible());
    EXPECT_TRUE(tree->is_paused());
    g->dialogs()->close();
    EXPECT_FALSE(tree->is_paused());
}

TEST_F(GameTest, OpeningThePauseMenuFocusesResume) {
    game::Game* g = start();
    key(eng::Key::Escape);
    auto* resume = menu(g)->get_node("Panel/Pages/MainPage/ResumeButton");
    // The cast below is unchecked, so a wrong path has to stop the test here.
    ASSERT_NE(resume, nullptr);
    EXPECT_TRUE(static_cast<eng::Control*>(resume)->has_focus());
}

}  // namespace
