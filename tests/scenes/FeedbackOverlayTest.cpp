/*
 * Runs the feedback overlay inside a live game scene: a test starts the scene, changes the saved
 * data or sends input, steps frames, and then reads the overlay's nodes by path. Values written to
 * sd() reach the labels on a later frame, so the order of write, step and read matters. Positions
 * are worked out from the edges of a 480 x 270 screen. One test places the overlay under a bare
 * scene and calls it directly, to show that it does not need the game around it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/ColorRect.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/RichTextLabel.h"
#include "engine/ui/ScrollBar.h"
#include "engine/ui/TextureRect.h"
#include "scenes/GameTestSupport.h"
#include "scenes/characters/Player/PlayerAnswers.h"
#include "scenes/ui/PauseMenu.h"
#include "scenes/ui/Theme.h"

namespace {

// Takes the real player's place in the scene. It joins the "player" group and answers as a
// DashCooldownSource, so a test can set the cooldown ratio directly instead of dashing and
// waiting.
class DashingPlayer : public eng::Node2D, public game::DashCooldownSource {
public:
    DashingPlayer() : eng::Node2D("Player") { add_to_group("player"); }
    double get_dash_cooldown_ratio() const override { return ratio; }
    // Not clamped here, so tests can feed the overlay values outside 0 to 1.
    double ratio = 1.0;
};

class FeedbackOverlayTest : public qvtest::GameSceneTest {
protected:
    template <class T>
    T* overlay(game::Game* g, const std::string& path) {
        return g->get_node_as<T>(path);
    }
    eng::Button* log_button(game::Game* g) { return overlay<eng::Button>(g, "FeedbackOverlay/RunLogButton"); }
    eng::Panel* log_panel(game::Game* g) { return overlay<eng::Panel>(g, "FeedbackOverlay/RunLogPanel"); }
    eng::RichTextLabel* log_text(game::Game* g) {
        return overlay<eng::RichTextLabel>(g, "FeedbackOverlay/RunLogPanel/RunLogText");
    }
    // Sends a full press and release, so a later click starts from a button that is up. The result
    // tells whether the press was handled; that of the release is dropped.
    bool click(eng::Vec2 p) {
        bool handled = send(eng::InputEvent::mouse_button(eng::MouseButton::Left, true, p));
        send(eng::InputEvent::mouse_button(eng::MouseButton::Left, false, p));
        return handled;
    }
    // Swaps the player before the scene starts, so that startup already meets the replacement. The
    // old index is read before the node is removed, and move_child puts the new one back at the
    // same place among its siblings. The scene owns the new node; the pointer handed back through
    // the reference is just for access.
    game::Game* start_with_dashing_player(DashingPlayer*& player) {
        auto scene = game::make_game_scene();
        eng::Node* stand_in = scene->get_node("Player");
        const int index = stand_in->get_index();
        scene->remove_child(stand_in);
        player = static_cast<DashingPlayer*>(scene->add_child(std::make_unique<DashingPlayer>()));
        scene->move_child(player, index);
        return start(std::move(scene));
    }
};

TEST_F(FeedbackOverlayTest, TheOverlayStandsAloneUnderAnyScene) {
    auto scene = std::make_unique<eng::Node2D>("Plain");
    auto* overlay = scene->add_child_new<game::FeedbackOverlay>();
    start(std::move(scene));
    // The null argument stands for no HUD to attach to. The overlay is built after it has joined
    // the running tree.
    overlay->build(nullptr);
    EXPECT_EQ(overlay->layer, 85);
    EXPECT_NE(overlay->get_node("DashBar"), nullptr) << "no HUD: the bar sits on the overlay";
    overlay->show_pickup_toast("+5 Gold");
    EXPECT_EQ(overlay->toast_text(), "+5 Gold");
    EXPECT_EQ(count_sounds("play_pickup_variant", "gold"), 1u);
    // A toast also writes a line to the run log. The line begins with more than the toast's text,
    // so only its end is compared.
    EXPECT_THAT(last_log_line(), ::testing::EndsWith("  +5 Gold"));
    sd().gold = 12;
    // Called by hand, so the label takes the new gold without a frame being stepped.
    overlay->update_lines(true, nullptr);
    EXPECT_EQ(overlay->get_node_as<eng::Label>("ProgressLabel")->get_text(), "Gold 12  -  Relics 0");
    EXPECT_EQ(overlay->get_node_as<eng::Label>("ProgressLabel")->get_offset(eng::SideTop), 88.0f);
    overlay->show_boss_intro("Minotaur");
    EXPECT_EQ(count_sounds("play_sfx", "boss_intro"), 1u);
    EXPECT_EQ(asked.count("impact_feedback"), 0u) << "the owner shakes the screen";
}

TEST_F(FeedbackOverlayTest, FreshRunShowsItsLinesInTheirPlaces) {
    game::Game* g = start();
    auto* gold = overlay<eng::Label>(g, "FeedbackOverlay/ProgressLabel");
    auto* mission = overlay<eng::Label>(g, "FeedbackOverlay/MissionLabel");
    ASSERT_TRUE(gold && mission);
    EXPECT_EQ(gold->get_text(), "Gold 0  -  Relics 0");
    EXPECT_EQ(mission->get_text(), sd().get_floor_mission_title() + "  -  " + sd().get_floor_mission_text());
    // Both labels end 8 pixels from the right edge: 354 + 118 and 322 + 150 are each 472.
    EXPECT_EQ(gold->get_screen_rect(), eng::Rect2(480 - 126, 5, 118, 12));
    EXPECT_EQ(mission->get_screen_rect(), eng::Rect2(480 - 158, 18, 150, 12));
    EXPECT_EQ(log_button(g)->get_screen_rect(), eng::Rect2(10, 270 - 30, 18, 18));
    // The panel spans y 126 to 228, which leaves 12 pixels above the button, whose top is at 240.
    EXPECT_EQ(log_panel(g)->get_screen_rect(), eng::Rect2(10, 270 - 144, 164, 102));
    EXPECT_FALSE(log_panel(g)->is_visible());
    // The dash bar lives in the HUD.
    EXPECT_NE(g->get_node("UI/DashBar"), nullptr);

    sd().gold = 12;
    // The label shows the number of ids, not their names, hence "Relics 2" below.
    sd().relic_ids = {"ancient_seed", "thorn_scale"};
    frames(1);
    EXPECT_EQ(gold->get_text(), "Gold 12  -  Relics 2");
}

TEST_F(FeedbackOverlayTest, TouchDevicesLiftTheRunLogButtonAndPanel) {
    // Set before start(), because the feature has to be in place when the overlay lays itself out.
    // The button then sits 92 pixels higher than on a desktop and the panel 68.
    eng::OS::get().set_feature("mobile", true);
    game::Game* g = start();
    EXPECT_EQ(log_button(g)->get_screen_rect(), eng::Rect2(10, 270 - 122, 18, 18));
    EXPECT_EQ(log_panel(g)->get_screen_rect(), eng::Rect2(10, 270 - 212, 164, 102));
    EXPECT_EQ(tree->group_size("mobile_controls"), 1u);
}

TEST_F(FeedbackOverlayTest, DashFillFollowsTheRatioAndBrightensOnlyWhenReady) {
    DashingPlayer* player = nullptr;
    game::Game* g = start_with_dashing_player(player);
    auto* fill = g->get_node_as<eng::ColorRect>("UI/DashBar/DashFill");
    ASSERT_NE(fill, nullptr);
    // The bar is 64 pixels wide and the fill is rounded to the nearest pixel: 0.99 x 64 = 63.36
    // gives 63, and 0.999 x 64 = 63.936 gives 64. Ratios of -1 and 7 are clamped to an empty and a
    // full bar.
    struct Case {
        double ratio;
        float width;
        eng::Color color;
    };
    // Widths land on whole pixels.
    for (Case c : {Case{0.99, 63.0f, game::theme::DASH_CHARGING}, {0.999, 64.0f, game::theme::DASH_READY},
                   {0.5, 32.0f, game::theme::DASH_CHARGING}, {-1.0, 0.0f, game::theme::DASH_CHARGING},
                   {7.0, 64.0f, game::theme::DASH_READY}}) {
        player->ratio = c.ratio;
        frames(1);
        EXPECT_NEAR(fill->get_size().x, c.width, 1e-3) << c.ratio;
        EXPECT_EQ(fill->get_size().y, 2.0f);
        EXPECT_EQ(fill->get_color(), c.color) << c.ratio;
    }
}

TEST_F(FeedbackOverlayTest, RunLogPanelShowsThePlaceholderOrTheLastThirtyLinesScrolledToTheEnd) {
    game::Game* g = start();
    // Drops whatever the start of the run logged, so the counts below depend on this test's lines
    // alone.
    sd().run_log.clear();
    g->log_event("   ");  // blank lines are not kept
    EXPECT_EQ(log_text(g)->get_text(), "[color=#748079]Your run events will appear here.[/color]");
    for (int i = 0; i < 31; ++i) g->log_event("Event " + std::to_string(i));
    click(log_button(g)->get_screen_rect().center());
    ASSERT_TRUE(log_panel(g)->is_visible());
    // The text needs a frame to be laid out before the scroll range can be read.
    frames(1);
    const std::string text = log_text(g)->get_parsed_text();
    EXPECT_EQ(text.find("Event 0\n"), std::string::npos);
    EXPECT_NE(text.find("Event 1\n"), std::string::npos);
    EXPECT_NE(text.find("Event 30"), std::string::npos);
    eng::VScrollBar* bar = log_text(g)->get_v_scroll_bar();
    ASSERT_NE(bar, nullptr);
    // Proves that there is something to scroll; if everything fitted, the equality below would
    // hold without any scrolling. The furthest value is the maximum less one page.
    EXPECT_GT(bar->get_max() - bar->get_page(), 0.0);
    EXPECT_DOUBLE_EQ(bar->get_value(), bar->get_max() - bar->get_page());
}

TEST_F(FeedbackOverlayTest, WheelOverTheLogTextScrollsBy34AndStopsAtTheEnds) {
    game::Game* g = start();
    for (int i = 0; i < 30; ++i) g->log_event("Event " + std::to_string(i));
    click(log_button(g)->get_screen_rect().center());
    frames(1);
    eng::VScrollBar* bar = log_text(g)->get_v_scroll_bar();
    const double bottom = bar->get_value();
    // Two steps of 34 must fit, so that the single step up below is not cut short at the top.
    ASSERT_GT(bottom, 68.0);
    const eng::Vec2 inside = log_text(g)->get_screen_rect().center();
    EXPECT_TRUE(send(eng::InputEvent::mouse_button(eng::MouseButton::WheelUp, true, inside)));
    EXPECT_DOUBLE_EQ(bar->get_value(), bottom - 34.0);
    // The first step down undoes the step up, and the second would pass the end, so it must be
    // stopped there.
    send(eng::InputEvent::mouse_button(eng::MouseButton::WheelDown, true, inside));
    send(eng::InputEvent::mouse_button(eng::MouseButton::WheelDown, true, inside));
    EXPECT_DOUBLE_EQ(bar->get_value(), bottom);
    for (int i = 0; i < 40; ++i) send(eng::InputEvent::mouse_button(eng::MouseButton::WheelUp, true, inside));
    EXPECT_DOUBLE_EQ(bar->get_value(), bar->get_min());
    // Outside the text the wheel is not the log's.
    send(eng::InputEvent::mouse_button(eng::MouseButton::WheelDown, true, {300, 100}));
    // The bar rests at its minimum, where a wheel-down that reached it would be seen to move it.
    // The point {300, 100} lies well right of the panel, which ends at x = 174.
    EXPECT_DOUBLE_EQ(bar->get_value(), bar->get_min());
}

TEST_F(FeedbackOverlayTest, RunLogButtonTogglesOnceForAPressJustOutsideItsEdges) {
    game::Game* g = start();
    const eng::Rect2 r = log_button(g)->get_screen_rect();
    // Forgets the sounds asked for during the start, so the count of one below belongs to this
    // click.
    asked.clear();
    // A press 3.5 pixels outside the left edge still counts, while the one 6 pixels out further
    // down does not. The single click sound shows that the wider area does not make one press
    // toggle twice.
    EXPECT_TRUE(click({r.position.x - 3.5f, r.position.y + 2}));
    EXPECT_TRUE(log_panel(g)->is_visible());
    EXPECT_EQ(count_sounds("click", ""), 1u);
    EXPECT_TRUE(send(eng::InputEvent::touch(0, true, r.center())));
    send(eng::InputEvent::touch(0, false, r.center()));
    EXPECT_FALSE(log_panel(g)->is_visible());
    EXPECT_FALSE(click({r.position.x - 6, r.position.y + 2}));
    EXPECT_FALSE(log_panel(g)->is_visible());
    // Any other way of pressing it toggles too.
    log_button(g)->press();
    EXPECT_TRUE(log_panel(g)->is_visible());
}

TEST_F(FeedbackOverlayTest, CancelClosesTheLogPanelFirstThenOpensThePauseMenu) {
    game::Game* g = start();
    click(log_button(g)->get_screen_rect().center());
    ASSERT_TRUE(log_panel(g)->is_visible());
    // The open panel uses up the first Escape. If the key went on to the game as well, the pause
    // menu would appear at the same time.
    EXPECT_TRUE(key(eng::Key::Escape));
    EXPECT_FALSE(log_panel(g)->is_visible());
    auto* menu = g->get_node_as<game::PauseMenu>("PauseMenu");
    EXPECT_FALSE(menu->is_visible());
    EXPECT_TRUE(key(eng::Key::Escape));
    EXPECT_TRUE(menu->is_visible());
    // The menu covers the overlay: a press on the run-log button does not reach it.
    click(log_button(g)->get_screen_rect().center());
    EXPECT_FALSE(log_panel(g)->is_visible());
    key(eng::Key::Escape);
    EXPECT_FALSE(menu->is_visible());
}

TEST_F(FeedbackOverlayTest, RunLogButtonWorksWhileTheTreeIsPaused) {
    game::Game* g = start();
    // Paused through the tree itself, so no menu lies over the button as it would after Escape.
    tree->set_paused(true);
    click(log_button(g)->get_screen_rect().center());
    EXPECT_TRUE(log_panel(g)->is_visible());
    click(log_button(g)->get_screen_rect().center());
    EXPECT_FALSE(log_panel(g)->is_visible());
}

TEST_F(FeedbackOverlayTest, ToastRisesAndFadesAndANewOneReplacesIt) {
    game::Game* g = start();
    auto* toast = overlay<eng::Label>(g, "FeedbackOverlay/PickupLabel");
    // The toast starts at y 67 and climbs 4 pixels. It is still opaque at 0.5 seconds, has begun
    // to fade by 0.75, and is gone within a second.
    g->show_pickup_toast("+3 Gold", {1, 0.9f, 0.4f, 1});
    EXPECT_EQ(toast->get_position(), eng::Vec2(10, 67));
    EXPECT_EQ(toast->modulate.a, 1.0f);
    EXPECT_EQ(toast->get_font_color(), eng::Color(1, 0.9f, 0.4f, 1));
    run_for(0.5);
    EXPECT_LT(toast->get_position().y, 64.5f);
    EXPECT_EQ(toast->modulate.a, 1.0f);
    run_for(0.25);
    EXPECT_NEAR(toast->get_position().y, 63.0f, 1e-3);
    EXPECT_LT(toast->modulate.a, 0.8f);
    // Sent while the first toast is fading. Position and opacity must restart in full, and the
    // first animation must not go on pulling at the shared label.
    g->show_pickup_toast("Silver Key");
    EXPECT_EQ(toast->get_position(), eng::Vec2(10, 67));
    EXPECT_EQ(toast->modulate.a, 1.0f);
    run_for(1.0);
    EXPECT_EQ(toast->modulate.a, 0.0f);
}

TEST_F(FeedbackOverlayTest, FloorBannerShowsItsIconAndFadesOut) {
    game::Game* g = start();
    auto* banner = overlay<eng::Label>(g, "FeedbackOverlay/BannerLabel");
    auto* icon = overlay<eng::TextureRect>(g, "FeedbackOverlay/BannerIcon");
    // Nothing here asks for a banner: starting the floor raises it. The first floor uses theme
    // index 0, hence the slime icon and colour.
    ASSERT_NE(icon->get_texture(), nullptr);
    EXPECT_EQ(icon->get_texture()->resource_path(), game::FeedbackOverlay::FLOOR_ICON_SLIME);
    EXPECT_EQ(banner->get_font_color(), game::FeedbackOverlay::floor_theme_color(0));
    run_for(0.3);
    EXPECT_EQ(banner->modulate.a, 1.0f);
    EXPECT_EQ(icon->modulate.a, 1.0f);
    EXPECT_NEAR(icon->get_scale().x, 1.0f, 1e-4);
    run_for(2.0);
    EXPECT_EQ(banner->modulate.a, 0.0f);
    EXPECT_EQ(icon->modulate.a, 0.0f);
}

TEST_F(FeedbackOverlayTest, FloorBannerObjectiveAgreesWithTheHudLineWhileItShows) {
    game::Game* g = start();
    auto* banner = overlay<eng::Label>(g, "FeedbackOverlay/BannerLabel");
    auto* mission = overlay<eng::Label>(g, "FeedbackOverlay/MissionLabel");
    // A reference into the saved data, so these writes change the mission the overlay reads. Fixed
    // values make the expected text independent of the mission the floor picked.
    game::FloorMission& m = sd().floor_mission;
    m.kind = "rooms";
    m.target = 3;
    m.progress = 0;
    frames(1);
    const std::string head = "FLOOR 1\nSLIME WARRENS\nObjective: ";
    EXPECT_EQ(banner->get_text(), head + "Rooms  0/3");
    // The spawn room clears after the banner came up: both lines show it on the same frame.
    g->show_room_clear();
    frames(1);
    EXPECT_EQ(mission->get_text(), "Delve  -  Rooms  1/3");
    EXPECT_EQ(banner->get_text(), head + "Rooms  1/3");
    // Another banner is left as it was written.
    g->show_banner("NEW CODEX PAGE", game::theme::BANNER_CODEX, 1.0);
    // This clear moves the mission to 2/3. The mission line follows, but the banner no longer
    // shows the floor text and must not be overwritten with it.
    g->show_room_clear();
    frames(1);
    EXPECT_EQ(banner->get_text(), "NEW CODEX PAGE");
    EXPECT_EQ(mission->get_text(), "Delve  -  Rooms  2/3");
}

}  // namespace
