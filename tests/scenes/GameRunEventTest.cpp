// Run event dialogs: what a definition opens, the icons, and the chosen id handed back once the
// dialog has closed.
#include <gtest/gtest.h>

#include "engine/render/Texture.h"
#include "engine/ui/BoxContainer.h"
#include "scenes/GameDialogsTestSupport.h"

using nlohmann::json;
using qvtest::TestRunEvent;

namespace {

// Each test hands open_run_event() a definition through a TestRunEvent and reads back what the
// dialog shows and which id the event receives.
class RunEventDialog : public qvtest::GameDialogsTest {
protected:
    // The event becomes a child of the scene, which owns it. It has to be in the tree, because
    // resolve_choice() asks the tree whether it is paused.
    TestRunEvent* add_event(game::Game* g, json def, std::string kind = "") {
        return g->add_child_new<TestRunEvent>(std::move(def), std::move(kind));
    }
};

TEST_F(RunEventDialog, OpensTheChoicesPausedAndHandsTheIdBackAfterClosing) {
    game::Game* g = start();
    TestRunEvent* shrine = add_event(
        g,
        {{"title", "Blood Shrine"},
         {"subtitle", "The shrine asks 15 HP."},
         {"choices", json::array({{{"id", "offer"}, {"text", "Offer blood"}, {"accent", {0.86, 0.36, 0.34}}},
                                  {{"id", "leave"}, {"text", "Leave"}}})}},
        "blood_shrine");
    g->open_run_event(shrine);
    ASSERT_TRUE(g->is_modal_open());
    EXPECT_TRUE(tree->is_paused());
    EXPECT_EQ(dialog_title(g), "Blood Shrine");
    EXPECT_EQ(button_texts(g), (std::vector<std::string>{"Offer blood", "Leave"}));
    eng::Button* offer = dialog_button(g, "Choice_offer");
    eng::Button* leave = dialog_button(g, "Choice_leave");
    ASSERT_TRUE(offer && leave);
    EXPECT_TRUE(offer->has_focus());
    EXPECT_EQ(offer->get_combined_minimum_size().y, 30.0f);
    // The accent lists three components, and the missing alpha is filled in as 1.
    EXPECT_EQ(offer->get_style(eng::ButtonState::Hover).border_color, eng::Color(0.86f, 0.36f, 0.34f, 1.0f));
    // The shrine's rune on its offer, none on leave; an icon puts the text on the left.
    EXPECT_NE(offer->get_icon(), nullptr);
    EXPECT_EQ(offer->get_text_alignment(), eng::HAlign::Left);
    EXPECT_EQ(leave->get_icon(), nullptr);
    EXPECT_EQ(leave->get_text_alignment(), eng::HAlign::Center);
    // The separator sits between the subtitle and the first choice.
    auto* column = dynamic_cast<eng::VBoxContainer*>(offer->get_parent());
    ASSERT_NE(column, nullptr);
    // Child 0 is the title and child 1 the subtitle, so the separator is child 2.
    EXPECT_EQ(column->get_child(2)->get_name(), "Separator");

    click(g, "Choice_offer");
    EXPECT_FALSE(g->is_modal_open());
    EXPECT_FALSE(tree->is_paused());
    ASSERT_EQ(shrine->resolved, std::vector<std::string>{"offer"});
    // The field starts out true, so false can only come from a call made after the pause was
    // lifted.
    EXPECT_FALSE(shrine->paused_when_resolved) << "the outcome runs in the running world";
}

// Pressing closes the dialog but only queues the choice; flushing the deferred calls delivers it.
// An event may therefore open another dialog or change the scene without doing so inside the
// button's own press.
TEST_F(RunEventDialog, TheChoiceArrivesAtTheEndOfTheStepNotDuringThePress) {
    game::Game* g = start();
    TestRunEvent* ev = add_event(g, {{"choices", json::array({{{"id", "pray"}}})}});
    g->open_run_event(ev);
    frames(1);
    dialog_button(g, "Choice_pray")->press();
    EXPECT_TRUE(ev->resolved.empty());
    tree->flush_deferred();
    EXPECT_EQ(ev->resolved, std::vector<std::string>{"pray"});
}

// Covers definitions that are malformed or incomplete. The return value tells the caller whether a
// dialog opened, and a refusal must not leave the tree paused.
TEST_F(RunEventDialog, DefinitionShapes) {
    game::Game* g = start();
    // Choices as an object: nothing opens (and the event is told so) and the world keeps running.
    EXPECT_FALSE(g->open_run_event(add_event(g, {{"choices", {{"id", "pray"}}}})));
    EXPECT_FALSE(g->is_modal_open());
    EXPECT_FALSE(tree->is_paused());

    // A number among two objects, and a choice with no text.
    EXPECT_TRUE(g->open_run_event(add_event(
        g, {{"choices", json::array({4, {{"id", "search"}}, {{"id", "leave"}, {"text", "Walk on"}}})}})));
    // The number is skipped, and the choice without text shows its id with a capital, "search"
    // becoming "Search". The missing title falls back to a general one.
    EXPECT_EQ(button_texts(g), (std::vector<std::string>{"Search", "Walk on"}));
    EXPECT_EQ(dialog_title(g), "Dungeon Event");

    // Not a run event at all.
    g->dialogs()->close();
    EXPECT_FALSE(g->open_run_event(g->add_child_new<eng::Node2D>("Plain")));
    EXPECT_FALSE(g->open_run_event(nullptr));
    EXPECT_FALSE(g->is_modal_open());
}

// An empty list and a list without a single object both get a "Leave" button. Without it the
// player would be stuck, as the world is paused and Escape doesn't close the dialog. The fallback
// reports its id like a normal choice.
TEST_F(RunEventDialog, ADefinitionWithoutUsableChoicesStillOffersAWayOut) {
    game::Game* g = start();
    for (json choices : {json::array(), json::array({1, "two", json::array()})}) {
        TestRunEvent* ev = add_event(g, {{"title", "Empty"}, {"choices", choices}});
        g->open_run_event(ev);
        ASSERT_EQ(button_texts(g), std::vector<std::string>{"Leave"});
        click(g, "Choice_leave");
        EXPECT_FALSE(g->is_modal_open());
        EXPECT_FALSE(tree->is_paused());
        EXPECT_EQ(ev->resolved, std::vector<std::string>{"leave"});
    }
}

// The event is queued for deletion while its dialog is open, and click() steps a frame before it
// presses, so the event is gone by then. The pointer must not be used after that, which is why the
// test looks only at the dialog.
TEST_F(RunEventDialog, AnEventGoneBeforeThePressLetsTheDialogCloseAndDropsTheChoice) {
    game::Game* g = start();
    TestRunEvent* ev = add_event(g, {{"choices", json::array({{{"id", "open"}}})}}, "cursed_chest");
    g->open_run_event(ev);
    ev->queue_free();
    click(g, "Choice_open");
    EXPECT_FALSE(g->is_modal_open());
    EXPECT_FALSE(tree->is_paused());
    frames(2);  // nothing is called on the freed event
}

// The upgrade's icon is taken from the weapon at the moment the dialog opens. Gold has its own
// icon, so it appears with empty hands too.
TEST_F(RunEventDialog, TheUpgradeChoiceShowsTheWeaponInHandOrNothing) {
    const json def = {{"choices", json::array({{{"id", "gold"}}, {{"id", "upgrade"}}, {{"id", "leave"}}})}};
    {
        game::Game* g = start_unarmed();
        g->open_run_event(add_event(g, def, "treasure_choice"));
        EXPECT_NE(dialog_button(g, "Choice_gold")->get_icon(), nullptr);
        EXPECT_EQ(dialog_button(g, "Choice_upgrade")->get_icon(), nullptr) << "no weapon in hand";
    }
    eng::TextureRef sword = eng::texture_from_image(eng::Image(8, 8, eng::Color(1, 1, 1, 1)));
    game::Game* g = start_armed(sword);
    g->open_run_event(add_event(g, def, "treasure_choice"));
    EXPECT_EQ(dialog_button(g, "Choice_upgrade")->get_icon(), sword);
}

// The first choice has the focus on opening, so one press of Down reaches "leave" and Enter
// presses it. The last frame delivers the queued choice.
TEST_F(RunEventDialog, KeysMoveTheFocusAndChooseWhileEscapeDoesNothing) {
    game::Game* g = start();
    TestRunEvent* ev = add_event(g, {{"choices", json::array({{{"id", "pray"}}, {{"id", "leave"}}})}});
    g->open_run_event(ev);
    frames(1);
    key(eng::Key::Escape);  // no way out but a choice
    EXPECT_TRUE(g->is_modal_open());
    key(eng::Key::Down);
    EXPECT_TRUE(dialog_button(g, "Choice_leave")->has_focus());
    key(eng::Key::Enter);
    frames(1);
    EXPECT_FALSE(g->is_modal_open());
    EXPECT_EQ(ev->resolved, std::vector<std::string>{"leave"});
}

}  // namespace
