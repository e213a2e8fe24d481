// The pause menu's codex in the in-run scene: its button's count of unread pages, the list and
// the page it opens on, marking pages read (and saving only then), and presses on entries
// scrolled out of view.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/PanelContainer.h"
#include "engine/ui/RichTextLabel.h"
#include "engine/ui/ScrollContainer.h"
#include "scenes/GameTestSupport.h"
#include "scenes/ui/PauseMenu.h"
#include "scenes/ui/Theme.h"
#include "scenes/ui/pause/CodexPage.h"
#include "scenes/ui/pause/FieldGuidePage.h"
#include "scenes/ui/pause/GuideProse.h"

using game::CodexPage;
using game::PauseMenu;

namespace {

// Drives the codex through real input events. The menu pointer is set by open_guide, so view() and
// any use of menu must come after it or after open_codex, which calls it.
class CodexPageTest : public qvtest::GameSceneTest {
protected:
    // The in-run scene with the menu open on the field guide, the codex button at its foot.
    CodexPage* open_guide() {
        game::Game* g = start();
        menu = g->get_node_as<PauseMenu>("PauseMenu");
        menu->open();
        menu->_show_page("guide");
        frame();
        return menu->codex_page();
    }
    // Presses and releases at the control's centre on screen, so clipping and whatever lies on top
    // count as they do for a player. The result tells whether the press was taken; the release's
    // result is dropped.
    bool click_on(const eng::Control* c) {
        const eng::Vec2 p = c->get_screen_rect().center();
        const bool taken = send(eng::InputEvent::mouse_button(eng::MouseButton::Left, true, p));
        send(eng::InputEvent::mouse_button(eng::MouseButton::Left, false, p));
        return taken;
    }
    // Goes in through the guide's button, not by page name, so the opening page is chosen and read
    // just as in play.
    CodexPage* open_codex() {
        CodexPage* c = open_guide();
        EXPECT_TRUE(click_on(c->codex_button()));
        frame();
        return c;
    }
    // The text with its markup removed, which lets the tests compare plain strings.
    std::string view() const { return menu->codex_page()->view()->get_parsed_text(); }

    PauseMenu* menu = nullptr;
};

TEST_F(CodexPageTest, WithNothingFoundEveryPageIsUnknown) {
    CodexPage* c = open_codex();
    EXPECT_EQ(menu->current_page(), "codex");
    EXPECT_EQ(c->codex_button()->get_text(), "Codex");
    ASSERT_EQ(c->entry_count(), 10);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(c->entry(i)->get_text(), "???");
        EXPECT_EQ(c->entry(i)->get_tooltip_text(), "Find ancient scrolls to reveal this page.");
        // Exactly one entry is pressed at a time, and here it is the first, as no page is unread.
        EXPECT_EQ(c->entry(i)->is_pressed(), i == 0);
    }
    EXPECT_EQ(c->selected(), 0);
    EXPECT_TRUE(c->entry(0)->has_focus());
    EXPECT_EQ(view(), "UNKNOWN PAGE\n\nFind Ancient Scrolls in dungeon rooms to reveal this page.");
    EXPECT_EQ(c->get_node_as<eng::Label>("CodexHint")->get_text(), "Ancient scrolls unlock dungeon notes");
    EXPECT_EQ(c->list_scroll()->get_vertical_scroll_mode(), eng::ScrollMode::AlwaysShow);
    EXPECT_TRUE(c->view()->is_scroll_active());
    EXPECT_EQ(c->view()->get_mouse_filter(), eng::MouseFilter::Stop);
    // A locked page can be selected too; back leaves for the main page.
    ASSERT_TRUE(click_on(c->entry(4)));
    EXPECT_EQ(c->selected(), 4);
    EXPECT_EQ(view(), "UNKNOWN PAGE\n\nFind Ancient Scrolls in dungeon rooms to reveal this page.");
    key(eng::Key::Escape);
    EXPECT_EQ(menu->current_page(), "main");
}

TEST_F(CodexPageTest, TheLowestUnreadPageOpensAndLosesItsMark) {
    // Index 2 and index 6 in the list. Both are unlocked before the menu opens, so the badge
    // starts at 2.
    sd().unlock_lore_page("stone_crypt");  // the third
    sd().unlock_lore_page("rune_doors");   // the seventh
    CodexPage* c = open_guide();
    EXPECT_EQ(c->codex_button()->get_text(), "Codex  -  2 NEW");
    ASSERT_TRUE(click_on(c->codex_button()));
    EXPECT_EQ(menu->current_page(), "codex");
    // The lower of the two unread pages wins, index 2 over index 6; focus is a separate matter and
    // stays on entry 0.
    EXPECT_EQ(c->selected(), 2);
    EXPECT_TRUE(c->entry(2)->is_pressed());
    EXPECT_FALSE(c->entry(0)->is_pressed());
    EXPECT_TRUE(c->entry(0)->has_focus()) << "focus starts on the first entry all the same";
    EXPECT_EQ(view(),
              "The Stone Crypt\nDUNGEON NOTES\n\n" + std::string(game::guide::codex_body("stone_crypt")));
    EXPECT_FALSE(sd().is_lore_unread("stone_crypt"));
    EXPECT_EQ(c->entry(2)->get_text(), "The Stone Crypt");
    EXPECT_EQ(c->entry(2)->get_tooltip_text(), "Unlocked");
    // Entry 0 is still locked, so a page that has been read shares its colour with locked ones;
    // CODEX_UNREAD marks the unread alone.
    EXPECT_EQ(c->entry(2)->get_font_color(eng::ButtonState::Normal),
              c->entry(0)->get_font_color(eng::ButtonState::Normal));
    EXPECT_EQ(c->entry(6)->get_text(), "● Runes & Seals");
    EXPECT_EQ(c->entry(6)->get_tooltip_text(), "NEW - unread");
    EXPECT_EQ(c->entry(6)->get_font_color(eng::ButtonState::Normal), game::theme::CODEX_UNREAD);
    // Opening the page read it, so the count falls from 2 to 1 at once, before the guide is shown
    // again.
    EXPECT_EQ(c->codex_button()->get_text(), "Codex  -  1 NEW");
    // The guide's button tells the count when the guide shows next.
    menu->_show_page("main");
    menu->_show_page("guide");
    EXPECT_EQ(c->codex_button()->get_text(), "Codex  -  1 NEW");
    // Selecting the seventh reads it.
    ASSERT_TRUE(click_on(c->codex_button()));
    // With index 2 read, index 6 is the lowest unread page, and opening the codex selects it
    // without a click on the entry.
    EXPECT_EQ(c->selected(), 6);
    EXPECT_EQ(c->entry(6)->get_text(), "Runes & Seals");
    EXPECT_EQ(c->codex_button()->get_text(), "Codex");
}

TEST_F(CodexPageTest, WithPagesFoundButNoneUnreadTheFirstPageOpensEvenLocked) {
    sd().unlock_lore_page("mimics");
    sd().mark_lore_read("mimics");
    CodexPage* c = open_codex();
    // Index 7 is found but already read, so it does not draw the opening; the choice falls back to
    // index 0, although that page is locked.
    EXPECT_EQ(c->selected(), 0);
    EXPECT_EQ(view(), "UNKNOWN PAGE\n\nFind Ancient Scrolls in dungeon rooms to reveal this page.");
    EXPECT_EQ(c->entry(7)->get_text(), "False Treasure");
    EXPECT_EQ(c->entry(7)->get_tooltip_text(), "Unlocked");
}

TEST_F(CodexPageTest, OnlyReadingAnUnreadPageSaves) {
    // The run gets a slot first, so that saves reach the slot writes counted below.
    sd().start_new_slot(0);
    sd().unlock_lore_page("beast_warrens");
    sd().unlock_lore_page("shrines");
    CodexPage* c = open_guide();
    // Taken after both unlocks and after the guide is open, so that any writes those steps make
    // stay out of the count.
    const uint64_t before = sd().slot_write_count();
    ASSERT_TRUE(click_on(c->codex_button()));
    // The pages unlocked are index 1 and index 5; the codex opens on 1 and reads it, which
    // accounts for the single write.
    EXPECT_EQ(c->selected(), 1);
    EXPECT_EQ(sd().slot_write_count(), before + 1) << "the opening page was read";
    const uint64_t read = sd().slot_write_count();
    ASSERT_TRUE(click_on(c->entry(1)));
    // Entry 1 was read on opening and entry 0 is locked, so neither click changes the record. A
    // write here would mean that mere browsing saves the run.
    ASSERT_TRUE(click_on(c->entry(0)));
    EXPECT_EQ(sd().slot_write_count(), read) << "an already read page and a locked one save nothing";
    ASSERT_TRUE(click_on(c->entry(5)));
    EXPECT_EQ(sd().slot_write_count(), read + 1);
    EXPECT_EQ(sd().get_unread_lore_count(), 0);
}

TEST_F(CodexPageTest, AnEntryScrolledOutOfViewTakesNoPress) {
    CodexPage* c = open_codex();
    // A shorter panel, so that the ten entries overflow their list.
    menu->panel()->set_offsets(-226, -70, 226, 70);
    // The new offsets reach the children's screen rectangles through layout, so a frame has to
    // pass before the list is measured; the same holds after the scroll below.
    frame();
    // Stops the test if the list does not overflow by more than 17 pixels; with too little to
    // scroll, entry 0 could not leave the view and the rest would prove nothing.
    ASSERT_GT(c->list_scroll()->get_max_scroll_vertical(), 17.0f);
    c->list_scroll()->set_scroll_vertical(c->list_scroll()->get_max_scroll_vertical());
    frame();
    eng::Button* hidden = c->entry(0);
    // The entry's bottom edge lies above the list's top edge, so no part of it shows.
    ASSERT_LT(hidden->get_screen_rect().end().y, c->list_scroll()->get_screen_rect().position.y);
    // Entry 0 was selected on opening. Moving the selection to 3 makes a press that wrongly
    // reached entry 0 visible as a change.
    c->select_entry(3);
    // The click's result is left unchecked, since something else at that spot may take it; what
    // matters is that the selection stays at 3.
    click_on(hidden);
    EXPECT_EQ(c->selected(), 3);
    // The wheel over the list scrolls it 42 pixels at a time.
    c->list_scroll()->set_scroll_vertical(0.0f);
    ASSERT_TRUE(send(eng::InputEvent::mouse_button(eng::MouseButton::WheelDown, true,
                                                   c->list_scroll()->get_screen_rect().center())));
    // The shortened list may have fewer than 42 pixels left to scroll, in which case one wheel
    // step stops at the maximum.
    EXPECT_EQ(c->list_scroll()->get_scroll_vertical(),
              std::min(42.0f, c->list_scroll()->get_max_scroll_vertical()));
}

}  // namespace
