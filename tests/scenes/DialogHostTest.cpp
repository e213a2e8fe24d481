/*
 * Checks the dialog host through a running scene: what a dialog is made of, how its buttons look
 * and sound, and where presses go. A dialog opens on its own canvas layer and pauses the tree, and
 * input is routed to the buttons on that layer. The tests send events at screen positions and
 * count what fires. The last test runs the host under a bare scene with no game around it.
 */
#include <gtest/gtest.h>

#include "engine/render/CanvasLayer.h"
#include "engine/ui/BoxContainer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Gui.h"
#include "engine/ui/Label.h"
#include "scenes/GameTestSupport.h"

namespace {

// The base fixture supplies start, send, frames and the records of calls made; the helpers here
// only add buttons and clicks.
class DialogHostTest : public qvtest::GameSceneTest {
protected:
    // A button placed straight on the dialog layer, counting its presses.
    eng::Button* place(game::Game* g, const std::string& name, eng::Rect2 r, int& presses) {
        auto b = g->dialogs()->make_button(name);
        b->set_name(name);
        b->set_position(r.position);
        b->set_size(r.size);
        // The layer takes ownership, and the raw pointer serves the test while the dialog lives.
        // Order matters: a later button lies above an earlier one.
        auto* raw = static_cast<eng::Button*>(g->dialogs()->layer()->add_child(std::move(b)));
        // The counter is captured by reference, so it has to outlive every press of the button.
        raw->pressed.connect([&presses] { ++presses; });
        return raw;
    }
    // Press and release arrive at the same point with no frame between them.
    void left_click(eng::Vec2 p) {
        send(eng::InputEvent::mouse_button(eng::MouseButton::Left, true, p));
        send(eng::InputEvent::mouse_button(eng::MouseButton::Left, false, p));
    }
};

TEST_F(DialogHostTest, FrameHoldsRouterShadeAndCentredPanelWithTitleAndSubtitle) {
    game::Game* g = start();
    eng::VBoxContainer* column = g->dialogs()->begin("Wandering Merchant", "Supplies for the road ahead.");
    ASSERT_NE(column, nullptr);
    eng::CanvasLayer* layer = g->dialogs()->layer();
    // Later children are drawn on top, so shade and panel must come in this order. The lookups by
    // index below rely on it.
    ASSERT_EQ(layer->get_child_count(), 3u);
    EXPECT_EQ(layer->get_child(0)->get_name(), "ModalInputRouter");
    // The router runs in any state, while the layer around it runs only when the tree is paused.
    EXPECT_EQ(layer->get_child(0)->get_process_mode(), eng::ProcessMode::Always);
    EXPECT_EQ(layer->get_process_mode(), eng::ProcessMode::WhenPaused);
    auto* shade = dynamic_cast<eng::Control*>(layer->get_child(1));
    auto* panel = dynamic_cast<eng::Control*>(layer->get_child(2));
    ASSERT_TRUE(shade && panel);
    EXPECT_EQ(shade->get_screen_rect(), eng::Rect2(0, 0, 480, 270));
    // Centred in the view: (480 - 360) / 2 = 60 and (270 - 224) / 2 = 23.
    EXPECT_EQ(panel->get_screen_rect(), eng::Rect2(60, 23, 360, 224));
    ASSERT_EQ(column->get_child_count(), 2u);
    auto* title = dynamic_cast<eng::Label*>(column->get_child(0));
    auto* subtitle = dynamic_cast<eng::Label*>(column->get_child(1));
    ASSERT_TRUE(title && subtitle);
    EXPECT_EQ(title->get_text(), "Wandering Merchant");
    EXPECT_EQ(title->get_font_size(), 17);
    EXPECT_EQ(subtitle->get_text(), "Supplies for the road ahead.");
    EXPECT_TRUE(subtitle->has_autowrap());
    // Lower bounds, since the column may be larger than its minimum.
    EXPECT_GE(column->get_size().x, 328.0f);
    EXPECT_GE(column->get_size().y, 194.0f);
}

TEST_F(DialogHostTest, DialogButtonsCarryTheAccentInTheirLooksAndTheirSounds) {
    game::Game* g = start();
    // Empties the record, so that the sound count below covers only the button made next.
    asked.clear();
    auto b = g->dialogs()->make_button("Leave merchant", {0.5f, 1.0f, 0.25f, 1.0f}, 24);
    EXPECT_EQ(b->get_combined_minimum_size().y, 24.0f);
    EXPECT_EQ(b->get_font_size(), 9);
    // The resting border is the accent at 0.72 of its strength with alpha unchanged: 0.5, 1.0 and
    // 0.25 become 0.36, 0.72 and 0.18. Hover and focus show the full accent.
    EXPECT_EQ(b->get_style(eng::ButtonState::Normal).border_color, eng::Color(0.36f, 0.72f, 0.18f, 1.0f));
    EXPECT_EQ(b->get_style(eng::ButtonState::Hover).border_color, eng::Color(0.5f, 1.0f, 0.25f, 1.0f));
    EXPECT_EQ(b->get_style(eng::ButtonState::Focus), b->get_style(eng::ButtonState::Hover));
    EXPECT_EQ(b->get_style(eng::ButtonState::Pressed).border_color, b->get_style(eng::ButtonState::Normal).border_color);
    EXPECT_EQ(b->get_style(eng::ButtonState::Pressed).bg_color, eng::Color(0.055f, 0.075f, 0.065f, 1.0f));
    EXPECT_EQ(count_sounds("bind_button", "ModalButton"), 1u);
    // Without a height argument the button is 28 high.
    EXPECT_EQ(g->dialogs()->make_button("Default")->get_combined_minimum_size().y, 28.0f);
}

// The two rectangles overlap from x = 140 to 180 and y = 110 to 130. The point (150, 120) lies in
// both, and the button added last gets the press, while (110, 105) lies only in the first.
TEST_F(DialogHostTest, ARoutedPressFiresTheLastButtonUnderThePointOnceOnThePress) {
    game::Game* g = start();
    g->dialogs()->begin("Choose", "");
    int first = 0, second = 0;
    place(g, "First", {100, 100, 80, 30}, first);
    eng::Button* top = place(g, "Second", {140, 110, 80, 30}, second);
    frames(1);
    // The press alone fires the button.
    EXPECT_TRUE(send(eng::InputEvent::mouse_button(eng::MouseButton::Left, true, {150, 120})));
    EXPECT_EQ(second, 1);
    EXPECT_TRUE(top->has_focus());
    send(eng::InputEvent::mouse_button(eng::MouseButton::Left, false, {150, 120}));
    // The release must not count as a second press.
    EXPECT_EQ(second, 1);
    EXPECT_EQ(first, 0);
    left_click({110, 105});
    EXPECT_EQ(first, 1);
}

// All three buttons share one rectangle and the two unusable ones were added later, so the search
// must pass over them to reach the one beneath.
TEST_F(DialogHostTest, DisabledAndHiddenButtonsLetThePressThroughToTheOneBeneath) {
    game::Game* g = start();
    g->dialogs()->begin("Choose", "");
    int beneath = 0, disabled = 0, hidden = 0;
    place(g, "Beneath", {100, 100, 80, 30}, beneath);
    place(g, "Disabled", {100, 100, 80, 30}, disabled)->set_disabled(true);
    auto* holder = g->dialogs()->layer()->add_child_new<eng::Control>("Holder");
    auto b = g->dialogs()->make_button("Hidden");
    b->set_position({100, 100});
    b->set_size({80, 30});
    static_cast<eng::Button*>(holder->add_child(std::move(b)))->pressed.connect([&hidden] { ++hidden; });
    // Hides the parent and not the button, so the button's visibility has to be judged through its
    // ancestors.
    holder->hide();
    frames(1);
    left_click({120, 110});
    EXPECT_EQ(beneath, 1);
    EXPECT_EQ(disabled, 0);
    EXPECT_EQ(hidden, 0);
}

TEST_F(DialogHostTest, TouchActsLikeALeftClickWhileOtherButtonsAndMissesDoNothing) {
    game::Game* g = start();
    g->dialogs()->begin("Choose", "");
    int presses = 0;
    place(g, "Only", {100, 100, 80, 30}, presses);
    frames(1);
    // A touch and its release together count as one press, as with the left mouse button.
    send(eng::InputEvent::touch(0, true, {120, 110}));
    send(eng::InputEvent::touch(0, false, {120, 110}));
    EXPECT_EQ(presses, 1);
    send(eng::InputEvent::mouse_button(eng::MouseButton::Right, true, {120, 110}));
    send(eng::InputEvent::mouse_button(eng::MouseButton::Right, false, {120, 110}));
    EXPECT_EQ(presses, 1);
    left_click({300, 200});  // on the panel, on no button
    left_click({5, 5});      // on the shade
    EXPECT_EQ(presses, 1);
    // Clicks that miss are no way to dismiss a dialog: it stays open and the tree stays paused.
    EXPECT_TRUE(g->is_modal_open());
    EXPECT_TRUE(tree->is_paused());
}

TEST_F(DialogHostTest, ThePressOfAClosingButtonClosesTheDialogOnce) {
    game::Game* g = start();
    eng::VBoxContainer* column = g->dialogs()->begin("RUN OVER", "The dungeon remembers the run.");
    auto* back = static_cast<eng::Button*>(column->add_child(g->dialogs()->make_button("Back to Main Menu", game::theme::ACCENT, 26)));
    int closes = 0;
    // The handler closes the dialog while the press is still being handled, so the host must cope
    // with losing its buttons at that moment. The release that follows must find nothing to fire.
    back->pressed.connect([g, &closes] {
        ++closes;
        g->dialogs()->close();
    });
    // One frame lets the column place the button, so that the centre used for the click is its
    // final position.
    frames(1);
    left_click(back->get_screen_rect().center());
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(tree->is_paused());
    // The pause ends with the click itself, but the layer is expected to be gone only after
    // another frame.
    frames(1);
    EXPECT_EQ(g->dialogs()->layer(), nullptr);
}

TEST_F(DialogHostTest, TheHostStandsAloneUnderAnyScene) {
    auto scene = std::make_unique<eng::Node2D>("Plain");
    // The scene owns the host, and moving the scene into start passes on ownership without moving
    // the host, so this pointer stays usable.
    auto* host = scene->add_child_new<game::DialogHost>();
    start(std::move(scene));
    sd().gold = 7;
    host->open_shop();
    EXPECT_TRUE(tree->is_paused());
    ASSERT_TRUE(host->is_open());
    EXPECT_EQ(host->layer()->get_parent(), host);
    EXPECT_EQ(host->layer()->layer, 120);
    EXPECT_EQ(host->shop_gold_text(), "Gold  7");
    // Without a player the offers do nothing; the shop stays.
    auto* heal = dynamic_cast<eng::Button*>(host->layer()->find_child("Offer_heal"));
    ASSERT_NE(heal, nullptr);
    heal->press();
    // Nothing is charged when the offer cannot be applied, and the reward check further down
    // counts from this same 7.
    EXPECT_EQ(sd().gold, 7);
    EXPECT_TRUE(host->is_open());

    // No relic left to offer: the gold and its notices, asked of the in-run scene.
    for (auto id : game::GENERAL_RELIC_IDS) sd().add_relic(std::string(id));
    host->close();
    EXPECT_FALSE(tree->is_paused());
    // Drops the calls recorded while the shop was open, so that only those of the reward are
    // compared.
    asked.clear();
    host->open_boss_reward("no_such_boss");
    // The gold is given directly, with no dialog to choose from.
    EXPECT_FALSE(host->is_open());
    const std::string gained = std::to_string(sd().gold - 7);  // 30 with the lucky coin's bonus
    EXPECT_EQ(gained, "41");
    // Each notice must have been asked for exactly once, naming the amount really added.
    EXPECT_EQ(asked.args("log_event"), (std::vector<std::string>{"Boss reward: +" + gained + " Gold"}));
    EXPECT_EQ(asked.args("show_banner"), (std::vector<std::string>{"BOSS REWARD  -  +" + gained + " GOLD"}));
}

}  // namespace
