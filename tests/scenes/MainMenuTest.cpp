/*
 * Plays the title screen through simulated clicks, touches, keys and actions, then checks which
 * popups are shown, where the focus sits, what the labels say and what has reached the disk. Where
 * a test needs a stored or damaged slot, it writes that before enter(), which builds a new tree
 * and points menu_ at the new screen. Presses land at screen positions, so a popup has to be open,
 * and a scrolled row in view, before its button can be hit. The rebinding tests rest on one rule:
 * while an action waits for input, a click or wheel step becomes its binding instead of doing its
 * usual work.
 */
#include <gtest/gtest.h>

#include "MainMenuTestSupport.h"
#include "engine/io/ConfigFile.h"
#include "engine/ui/ScrollContainer.h"
#include "sdl/SdlFonts.h"
#include "src/services/UiAudio.h"

using eng::Key;
using eng::MouseButton;
using game::InputBindings;
using game::MainMenu;
using game::SavedData;

namespace {

// Adds what these tests share to the general helpers. Slots are numbered from 0 in the code and
// from 1 on screen, so slot 2 reads "Slot 3".
class TitleScreen : public qvtest::MainMenuTest {
protected:
    // Looked up again on each call, because enter() replaces the menu and a kept pointer would
    // refer to the old one.
    eng::ScrollContainer* scroll() const {
        return menu_->get_node_as<eng::ScrollContainer>("ControlsPopup/Panel/Margin/Column/BindingsScroll");
    }
    // Goes through the slot list, since the slot buttons are part of SavePopup and a click needs
    // them on screen. Where the slot can be opened, this ends with SlotActionPopup lying over the
    // list.
    void open_slot(int slot) {
        click(main_start());
        click(slot_button(slot));
    }
};

TEST_F(TitleScreen, EnteringShowsTheMainPanelOnly) {
    eng::OS::get().set_version_text("1.2.3");
    auto& m = enter();
    EXPECT_FALSE(tree->is_paused());
    EXPECT_EQ(menu_->get_node_as<eng::Label>("MainPanel/VersionLabel")->get_text(), "v1.2.3");
    EXPECT_EQ(menu_->get_node_as<eng::Label>("MainPanel/Title")->get_text(), "QUORVANE");
    EXPECT_TRUE(main_quit()->is_visible());
    EXPECT_FALSE(shown("SavePopup"));
    EXPECT_FALSE(shown("SlotActionPopup"));
    EXPECT_FALSE(shown("ControlsPopup"));
    EXPECT_TRUE(main_start()->has_focus());
    // No slot is chosen yet; -1 cannot be mistaken for a slot, as those start at 0.
    EXPECT_EQ(m.selected_slot(), -1);
    eng::OS::get().set_version_text("");
    EXPECT_EQ(MainMenu::version_text(), "v0.0.4");
}

TEST_F(TitleScreen, EnteringUnpausesWhatThePreviousSceneLeftPaused) {
    // Does the work of enter() by hand, because the pause has to be set after the tree is made and
    // before the menu becomes its scene. menu_ stays null here, so the helpers that look up nodes
    // cannot be used.
    game::configure_project_input();
    InputBindings::get().start();
    tree = std::make_unique<eng::SceneTree>();
    tree->set_paused(true);
    tree->set_current_scene(MainMenu::build_scene());
    EXPECT_FALSE(tree->is_paused());
}

TEST_F(TitleScreen, QuitIsHiddenOnTouchDevicesAndInWebPagesAndNeverPressed) {
    for (const char* tag : {"web", "mobile"}) {
        SCOPED_TRACE(tag);
        // Clears the tag of the previous pass, so that "mobile" is tested alone and not together
        // with "web".
        eng::OS::get().reset_features();
        eng::OS::get().set_feature(tag, true);
        enter();
        EXPECT_FALSE(main_quit()->is_visible());
        // The hidden button still has a rectangle, so its middle can be aimed at. Mouse and touch
        // are both tried, since they arrive as different events.
        click_at(middle(main_quit()));
        touch_at(middle(main_quit()));
        EXPECT_FALSE(eng::OS::get().quit_requested());
        EXPECT_FALSE(tree->quit_requested());
    }
}

TEST_F(TitleScreen, QuitEndsTheProgram) {
    enter();
    click(main_quit());
    // The request is recorded in two places, the tree and the OS object, and both have to be set.
    EXPECT_TRUE(tree->quit_requested());
    EXPECT_TRUE(eng::OS::get().quit_requested());
}

TEST_F(TitleScreen, SlotTextsInBothFormats) {
    // Slot index 1 is the line "Slot 2". The list shows how many relics a run holds, not their
    // names: the two ids stored in slot 3 below become "Relics 2".
    store_run(1, 4, 75, 12);
    store_run(3, 9, 140, 305, {"iron_edge", "stone_heart"});
    enter();
    click(main_start());
    ASSERT_TRUE(shown("SavePopup"));
    EXPECT_EQ(slot_button(0)->get_text(), "Slot 1   New Run");
    EXPECT_EQ(slot_button(1)->get_text(), "Slot 2   Floor 4   HP 75   Gold 12   Relics 0");
    EXPECT_EQ(slot_button(3)->get_text(), "Slot 4   Floor 9   HP 140   Gold 305   Relics 2");
    EXPECT_TRUE(slot_button(0)->has_focus());

    click(slot_button(1));
    ASSERT_TRUE(shown("SlotActionPopup"));
    EXPECT_EQ(action_title()->get_text(), "Slot 2  -  Floor 4  -  HP 75  -  Gold 12");
    EXPECT_EQ(action_start()->get_text(), "Start");
    EXPECT_FALSE(action_delete()->is_disabled());
    EXPECT_EQ(menu_->selected_slot(), 1);

    click(action_back());
    EXPECT_FALSE(shown("SlotActionPopup"));
    EXPECT_TRUE(shown("SavePopup"));
    // Going back puts the focus on the slot that was opened, not on the first one, so keyboard
    // players keep their place.
    EXPECT_TRUE(slot_button(1)->has_focus());
    click(slot_button(4));
    EXPECT_EQ(action_title()->get_text(), "Slot 5  -  New Run");
    // Slot index 4 has no stored run, so there is nothing to delete, while Start remains the way
    // to begin one.
    EXPECT_TRUE(action_delete()->is_disabled());
}

TEST_F(TitleScreen, ALongSlotLineWidensTheListAboutTheCentreOfTheScreen) {
    ASSERT_TRUE(eng::install_sdl_fonts()) << "DejaVu Sans is needed to measure the slot lines";
    // Builds a very long line: HP and gold are the largest 32-bit values, ten digits each, next to
    // a three-digit floor and a two-digit relic count.
    store_run(4, 123, 2147483647, 2147483647, std::vector<std::string>(40, "iron_edge"));
    enter();
    click(main_start());
    frames(1);
    auto* panel = menu_->get_node_as<eng::Control>("SavePopup/Panel");
    ASSERT_TRUE(panel);
    const eng::Rect2 r = panel->get_screen_rect();
    const eng::Rect2 line = slot_button(4)->get_screen_rect();
    EXPECT_GT(r.size.x, 300.0f);  // wider than planned, to hold the line
    // The panel has to grow equally to both sides of x = 240. At a width of 340, for example, it
    // must start at 70, since 70 + 170 = 240. Half a pixel is allowed for rounding.
    EXPECT_LE(std::abs(r.position.x + r.size.x / 2.0f - 240.0f), 0.5f) << r.position.x << " " << r.size.x;
    EXPECT_GE(line.position.x, r.position.x);
    EXPECT_LE(line.position.x + line.size.x, r.position.x + r.size.x);
    EXPECT_GE(r.position.x, 0.0f);
    EXPECT_LE(r.position.x + r.size.x, 480.0f);
}

TEST_F(TitleScreen, DeleteRemovesTheRunAndClosesTheSlotActions) {
    store_run(2, 3, 60, 40);
    enter();
    open_slot(2);
    click(action_delete());
    // Asks the save service as well as the screen, so a line that merely changed its text would
    // not be enough.
    EXPECT_FALSE(SavedData::get().slot_exists(2));
    EXPECT_FALSE(shown("SlotActionPopup"));
    EXPECT_EQ(slot_button(2)->get_text(), "Slot 3   New Run");
    EXPECT_TRUE(slot_button(2)->has_focus());
}

TEST_F(TitleScreen, ADamagedSlotCannotStartButCanBeDeleted) {
    // The slot file exists but does not hold a usable run. That is a third case beside a stored
    // run and an empty slot: it cannot be started, yet there is something to delete.
    damage_slot(2);
    enter();
    click(main_start());
    EXPECT_EQ(slot_button(2)->get_text(), "Slot 3   Damaged save");
    click(slot_button(2));
    EXPECT_EQ(action_title()->get_text(), "Slot 3  -  Damaged save");
    EXPECT_FALSE(action_delete()->is_disabled());
    click(action_start());
    // The log uses the number the player sees, so index 2 appears as slot 3.
    EXPECT_TRUE(eng::log_contains("Could not load save slot 3"));
    EXPECT_FALSE(menu_->is_starting());
    EXPECT_TRUE(shown("SlotActionPopup"));
    EXPECT_TRUE(shown("SlotActionPopup/Panel/Margin/Column/Status"));
    // The load has to fail before any scene change is asked for; otherwise the player would be
    // taken away from the message in the popup.
    EXPECT_FALSE(transistor_->is_transitioning());
    click(action_delete());
    EXPECT_FALSE(SavedData::get().slot_exists(2));
    EXPECT_EQ(slot_button(2)->get_text(), "Slot 3   New Run");
}

TEST_F(TitleScreen, StartingARunLocksTheScreenAndAsksForTheInRunScene) {
    enter();
    open_slot(0);
    click(action_start());
    EXPECT_TRUE(menu_->is_starting());
    EXPECT_TRUE(SavedData::get().slot_exists(0));  // an empty slot is a new run, written at once
    EXPECT_EQ(SavedData::get().active_slot, 0);
    EXPECT_TRUE(transistor_->is_transitioning());
    EXPECT_EQ(transistor_->target_path(), "scenes/Game");
    for (eng::Button* b : {main_start(), main_controls(), main_quit(), controls_reset(), controls_back(),
                           save_back(), action_start(), action_delete(), action_back()})
        EXPECT_TRUE(b->is_disabled()) << b->get_name();
    // The slot buttons stay enabled during the start, so their disabled flag is not what stops
    // them. The click and touch on slot 3 below check that they are ignored all the same.
    EXPECT_FALSE(slot_button(0)->is_disabled());

    // Double presses, Escape, clicks and touches do nothing now.
    menu_->_on_slot_action_start_pressed();
    click(slot_button(3));
    touch(slot_button(3));
    // The cancel action still counts as handled while the screen is locked, so it does not travel
    // on to other receivers.
    EXPECT_TRUE(action("ui_cancel"));
    key(Key::Escape);
    // Still slot 0: had the click or touch on slot 3 got through, this would be 3.
    EXPECT_EQ(menu_->selected_slot(), 0);
    EXPECT_TRUE(shown("SlotActionPopup"));
    EXPECT_EQ(transistor_->target_path(), "scenes/Game");
}

TEST_F(TitleScreen, AFailedPassageToTheRunLeavesTheTitleUsable) {
    enter();
    open_slot(0);
    click(action_start());
    ASSERT_TRUE(menu_->is_starting());
    // Emits the failure signal by hand, in place of a scene change that really fails. The screen
    // has to undo its lock in answer to this signal.
    transistor_->change_failed.emit("scenes/Game");
    EXPECT_FALSE(menu_->is_starting());
    EXPECT_TRUE(shown("SlotActionPopup"));
    EXPECT_FALSE(action_start()->is_disabled());
    EXPECT_FALSE(action_delete()->is_disabled());  // the run it started is stored now
    // The title was "New Run" before the start. Starting wrote a run with its first values, so the
    // texts have to be read again after the failure.
    EXPECT_EQ(action_title()->get_text(), "Slot 1  -  Floor 1  -  HP 100  -  Gold 0");
    EXPECT_TRUE(action_start()->has_focus());
}

TEST_F(TitleScreen, AStartWhileTheCoverStillFadesIsServedOnceItEnds) {
    // Makes the scenes known by path, because this test lets the transition build the title itself
    // instead of handing it over ready made.
    game::register_game_scenes(eng::SceneRegistry::global());
    enter();
    // Come back to the title through the transition, as from the pause menu.
    transistor_->start_transition_to(MainMenu::SCENE_PATH);
    // Kept for comparing addresses only. The old menu is gone once the scene changes, so this
    // pointer must not be followed after the loop.
    game::MainMenu* first = menu_;
    // Waits for the scene to change, for 120 frames at most, so a transition that hangs fails the
    // checks below instead of blocking the run.
    for (int i = 0; i < 120 && tree->current_scene() == first; ++i) frames(1);
    // The button helpers search from menu_, so it has to point at the new screen before
    // open_slot() is called.
    menu_ = dynamic_cast<game::MainMenu*>(tree->current_scene());
    ASSERT_TRUE(menu_);
    // The point of the test: the new title is already in place while the transition that brought
    // it is still running. Without this overlap the start below would be an ordinary one.
    ASSERT_TRUE(transistor_->is_transitioning());
    open_slot(0);
    click(action_start());
    EXPECT_TRUE(menu_->is_starting());
    // The start was accepted at once, but the target path may turn to the run later, when the
    // first transition has ended. Hence a second wait with a limit.
    for (int i = 0; i < 120 && transistor_->target_path() != "scenes/Game"; ++i) frames(1);
    EXPECT_EQ(transistor_->target_path(), "scenes/Game");
    EXPECT_TRUE(transistor_->is_transitioning());
}

TEST_F(TitleScreen, CancelClosesTheTopMostThingOpenAndIsAlwaysConsumed) {
    enter();
    EXPECT_TRUE(action("ui_cancel"));  // nothing open: nothing visible happens
    EXPECT_FALSE(shown("SavePopup"));
    // Opens two layers, the slot list and the slot actions above it. One cancel closes one layer,
    // so it takes two to get back to the main panel; the second is sent as the Escape key to show
    // that it does the same as the action.
    open_slot(1);
    action("ui_cancel");
    EXPECT_FALSE(shown("SlotActionPopup"));
    EXPECT_TRUE(shown("SavePopup"));
    key(Key::Escape);
    EXPECT_FALSE(shown("SavePopup"));
    EXPECT_TRUE(main_start()->has_focus());
    click(main_controls());
    action("ui_cancel");
    EXPECT_FALSE(shown("ControlsPopup"));
    EXPECT_TRUE(main_controls()->has_focus());
}

TEST_F(TitleScreen, APressOnABackdropClosesItsList) {
    enter();
    click(main_start());
    // A point near the corner, outside the panel, so the press meets the backdrop.
    click_at({8, 8});
    EXPECT_FALSE(shown("SavePopup"));
    click(main_controls());
    touch_at({8, 262});
    EXPECT_FALSE(shown("ControlsPopup"));
    // A press on the slot actions' own shade leaves both lists open.
    open_slot(0);
    click_at({8, 8});
    EXPECT_TRUE(shown("SlotActionPopup"));
}

TEST_F(TitleScreen, PointerPressesStayInsideTheTopMostPopup) {
    enter();
    click(main_start());
    // The main panel's Controls button lies under the slot list: a press there hits a slot.
    eng::Rect2 controls = main_controls()->get_screen_rect();
    // Finds a slot button that overlaps the Controls button instead of naming one, so the test
    // survives small changes of layout. If none overlaps, the assertion stops the test, as the
    // press would prove nothing.
    int hit = -1;
    for (int i = 0; i < 5 && hit < 0; ++i)
        if (slot_button(i)->get_screen_rect().intersects(controls)) hit = i;
    ASSERT_GE(hit, 0);
    // The middle of the shared area lies within both buttons, so what opens tells which of them
    // took the press.
    eng::Rect2 both = slot_button(hit)->get_screen_rect().intersection(controls);
    click_at(both.position + both.size * 0.5f);
    EXPECT_FALSE(shown("ControlsPopup"));
    EXPECT_TRUE(shown("SlotActionPopup"));
    EXPECT_EQ(menu_->selected_slot(), hit);
}

// --- rebinding ---

TEST_F(TitleScreen, EscapeCancelsAWaitAndIsNeverBound) {
    enter();
    click(main_controls());
    ASSERT_TRUE(shown("ControlsPopup"));
    eng::Button* dash = menu_->binding_button("dash");
    ASSERT_TRUE(dash);
    EXPECT_TRUE(menu_->binding_button("move_up")->has_focus());
    click(dash);
    EXPECT_EQ(dash->get_text(), "Press input...");
    EXPECT_EQ(menu_->pending_action(), "dash");
    // The first Escape ends the wait and brings back the old label, leaving the popup open and
    // writing no file. The second finds no wait and closes the popup.
    key(Key::Escape);
    EXPECT_EQ(dash->get_text(), "Space");
    EXPECT_EQ(menu_->pending_action(), "");
    EXPECT_TRUE(shown("ControlsPopup"));
    EXPECT_FALSE(eng::file_exists(InputBindings::config_path()));
    key(Key::Escape);
    EXPECT_FALSE(shown("ControlsPopup"));
}

TEST_F(TitleScreen, AKeyPressBindsAndIsStored) {
    enter();
    click(main_controls());
    eng::Button* up = menu_->binding_button("move_up");
    click(up);
    send(eng::InputEvent::key(Key::I, true, true));  // a repeat does not count
    EXPECT_EQ(menu_->pending_action(), "move_up");
    key(Key::I);
    EXPECT_EQ(up->get_text(), "I");
    EXPECT_EQ(menu_->pending_action(), "");
    eng::ConfigFile cfg;
    ASSERT_EQ(cfg.load(InputBindings::config_path()), eng::ConfigFile::LoadStatus::Ok);
    // The file lists the changed action alone; bindings left at their defaults are not written.
    EXPECT_EQ(cfg.keys("bindings"), std::vector<std::string>{"move_up"});
    // One event means that the new key replaced the old one instead of being added beside it.
    EXPECT_EQ(eng::Input::get().action_get_events("move_up").size(), 1u);
}

TEST_F(TitleScreen, AClickWhileWaitingBindsTheLeftButtonAndPressesNothing) {
    enter();
    click(main_controls());
    eng::Button* dash = menu_->binding_button("dash");
    click(dash);
    click(controls_reset());  // a click on Reset becomes the binding; no reset happens
    EXPECT_EQ(dash->get_text(), "Left Mouse");
    // Also shows that Reset did not run, since a reset deletes this file.
    EXPECT_TRUE(eng::file_exists(InputBindings::config_path()));
    EXPECT_TRUE(shown("ControlsPopup"));
    // A click on the backdrop while waiting binds too, and leaves the list open.
    eng::Button* throw_b = menu_->binding_button("ui_throw");
    // The row may lie outside the view of the list, and click() aims at the button's middle
    // wherever that is, so it is scrolled into view first.
    scroll()->ensure_control_visible(throw_b);
    click(throw_b);
    click_at({8, 8}, MouseButton::Right);
    EXPECT_EQ(throw_b->get_text(), "Right Mouse");
    EXPECT_TRUE(shown("ControlsPopup"));
}

TEST_F(TitleScreen, AWheelStepWhileWaitingBindsInsteadOfScrolling) {
    enter();
    click(main_controls());
    eng::Button* minimap = menu_->binding_button("toggle_minimap");
    click(menu_->binding_button("dash"));
    float before = scroll()->get_scroll_vertical();
    click_at(middle(scroll()), MouseButton::WheelDown);
    EXPECT_EQ(scroll()->get_scroll_vertical(), before);
    EXPECT_EQ(menu_->binding_button("dash")->get_text(), "Wheel Down");
    EXPECT_EQ(minimap->get_text(), "M");
}

TEST_F(TitleScreen, TheWheelScrollsTheBindingsListBySteps) {
    enter();
    click(main_controls());
    // The range must exceed one step of 28. Otherwise the first step down would stop at the end of
    // the list and the exact check below would fail.
    ASSERT_GT(scroll()->get_max_scroll_vertical(), 28.0f) << "the list should be taller than its view";
    click_at(middle(scroll()), MouseButton::WheelUp);
    EXPECT_EQ(scroll()->get_scroll_vertical(), 0.0f);  // not above the top
    click_at(middle(scroll()), MouseButton::WheelDown);
    EXPECT_EQ(scroll()->get_scroll_vertical(), 28.0f);
    click_at({8, 8}, MouseButton::WheelDown);  // anywhere on screen while the list is open
    // Two steps make 56, unless the list ends earlier: with a range of 40 the result would be 40.
    EXPECT_EQ(scroll()->get_scroll_vertical(), std::min(56.0f, scroll()->get_max_scroll_vertical()));
    EXPECT_TRUE(shown("ControlsPopup"));
}

TEST_F(TitleScreen, ATouchOnAnotherBindingButtonMovesTheWait) {
    enter();
    click(main_controls());
    eng::Button* up = menu_->binding_button("move_up");
    eng::Button* down = menu_->binding_button("move_down");
    click(up);
    // Unlike a mouse click, which would be bound to the waiting action, a touch counts as a press
    // on the button under it. The first row gets its old text back and the second starts to wait.
    touch(down);
    EXPECT_EQ(up->get_text(), "W");
    EXPECT_EQ(down->get_text(), "Press input...");
    EXPECT_EQ(menu_->pending_action(), "move_down");
    EXPECT_TRUE(down->has_focus());
}

TEST_F(TitleScreen, ResetRestoresEveryBindingAndDeletesTheFile) {
    enter();
    click(main_controls());
    // Stores a changed binding first, so that the reset has both a label to restore and a file to
    // delete.
    click(menu_->binding_button("dash"));
    key(Key::F);
    ASSERT_TRUE(eng::file_exists(InputBindings::config_path()));
    scroll()->ensure_control_visible(menu_->binding_button("ui_throw"));
    click(menu_->binding_button("ui_throw"));
    EXPECT_EQ(menu_->pending_action(), "ui_throw");
    // The wait has to end before Reset is clicked, because a click during a wait would be bound as
    // "Left Mouse" and no reset would happen.
    action("ui_cancel");  // cancels the wait only
    EXPECT_TRUE(shown("ControlsPopup"));
    click(controls_reset());
    EXPECT_FALSE(eng::file_exists(InputBindings::config_path()));
    EXPECT_EQ(menu_->binding_button("dash")->get_text(), "Space");
    EXPECT_TRUE(controls_reset()->has_focus());
}

TEST_F(TitleScreen, KeyboardFocusBringsItsRowIntoView) {
    enter();
    click(main_controls());
    eng::Button* last = menu_->binding_button("toggle_minimap");
    // Makes sure the row starts below the view, so that taking the focus really has to scroll.
    ASSERT_GT(middle(last).y, scroll()->get_screen_rect().end().y);
    last->grab_focus();
    EXPECT_LE(last->get_screen_rect().end().y, scroll()->get_screen_rect().end().y + 0.5f);
    // Opening the list again starts at its top.
    action("ui_cancel");
    click(main_controls());
    EXPECT_EQ(scroll()->get_scroll_vertical(), 0.0f);
}

TEST_F(TitleScreen, AScrolledAwayRowCannotBePressedThroughTheBackdrop) {
    enter();
    click(main_controls());
    // Scroll so that the second row sits above the list's view, over the backdrop.
    eng::Button* down = menu_->binding_button("move_down");
    float view_top = scroll()->get_screen_rect().position.y;
    // Scrolling by some amount moves the rows up by the same amount. The list opens at offset 0,
    // so a row whose middle is at y = 100 would be scrolled by 92 and end at 8.
    scroll()->set_scroll_vertical(middle(down).y - 8.0f);
    eng::Vec2 p = middle(down);
    ASSERT_NEAR(p.y, 8.0f, 1.0f);
    ASSERT_LT(p.y, view_top);
    // The button still counts as visible although its row is outside the view, so visibility alone
    // does not keep the press away from it.
    ASSERT_TRUE(down->is_visible_in_tree());
    click_at(p);
    EXPECT_EQ(menu_->pending_action(), "");
    EXPECT_FALSE(shown("ControlsPopup"));  // the press reached the backdrop
}

TEST_F(TitleScreen, EveryButtonCarriesTheInterfaceSounds) {
    // Made before the screen is entered, so the sound service is already there when the buttons
    // appear.
    auto audio = std::make_unique<game::UiAudio>();
    enter();
    for (eng::BaseButton* b : game::ModalInputRouter::collect_buttons(menu_)) {
        EXPECT_TRUE(b->get_meta(game::UiAudio::BOUND_META).to_bool()) << b->get_path();
        EXPECT_EQ(b->pressed.connection_count(), 2u) << b->get_path();  // the screen's own and the click
    }
    EXPECT_EQ(menu_->binding_button("dash")->mouse_entered.connection_count(), 1u);
}

}  // namespace
