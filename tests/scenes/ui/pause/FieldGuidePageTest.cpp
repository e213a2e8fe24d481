// The pause menu's field guide in the in-run scene: what an entry shows as the run discovers,
// hits and kills, the items tab, the tab and entry rules with their sounds, the wheel over the
// list, and presses on entries scrolled out of view.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/PanelContainer.h"
#include "engine/ui/RichTextLabel.h"
#include "engine/ui/ScrollContainer.h"
#include "engine/ui/TextureRect.h"
#include "scenes/GameTestSupport.h"
#include "scenes/ui/PauseMenu.h"
#include "scenes/ui/pause/CodexPage.h"
#include "scenes/ui/pause/FieldGuidePage.h"
#include "scenes/ui/pause/GuideProse.h"
#include "scenes/ui/pause/GuideTables.h"
#include "scenes/ui/pause/MainPage.h"

using game::FieldGuidePage;
using game::PauseMenu;

namespace {

// Finds an id's place in guide order by a linear search, which is also its entry index on the
// enemies tab. An id that is not in the table gives -1, which is no valid entry, so callers pass
// ids known to be there.
int guide_index(std::string_view id) {
    for (size_t i = 0; i < game::FIELD_GUIDE_IDS.size(); ++i)
        if (game::FIELD_GUIDE_IDS[i] == id) return int(i);
    return -1;
}

// Opens the guide in a running scene and reads it back as a player sees it: by clicks, wheel turns
// and parsed label text. The helpers below go through menu, which is null until open() has run; a
// second open() starts the scene anew and replaces it, so a page pointer kept from before belongs
// to the earlier menu.
class FieldGuidePageTest : public qvtest::GameSceneTest {
protected:
    // The in-run scene with the menu open on the field guide.
    FieldGuidePage* open() {
        game::Game* g = start();
        menu = g->get_node_as<PauseMenu>("PauseMenu");
        menu->open();
        menu->_show_page("guide");
        frame();
        return page();
    }
    FieldGuidePage* page() const { return menu->field_guide_page(); }
    // Sends a full press and release at one point on the screen. The returned value is the
    // press's, so true means that some control there took it, not necessarily the one intended.
    bool click(eng::Vec2 p) {
        const bool taken = send(eng::InputEvent::mouse_button(eng::MouseButton::Left, true, p));
        send(eng::InputEvent::mouse_button(eng::MouseButton::Left, false, p));
        return taken;
    }
    bool click_on(const eng::Control* c) { return click(c->get_screen_rect().center()); }
    // A wheel step is a single button press with no release, unlike click.
    bool wheel(bool down, eng::Vec2 at) {
        return send(eng::InputEvent::mouse_button(
            down ? eng::MouseButton::WheelDown : eng::MouseButton::WheelUp, true, at));
    }
    // Both texts come back with colour tags stripped, so expectations hold just the visible words.
    std::string summary() const { return page()->summary()->get_parsed_text(); }
    std::string details() const { return page()->details()->get_parsed_text(); }
    bool has_picture() const { return page()->portrait()->get_texture() != nullptr; }

    PauseMenu* menu = nullptr;
};

TEST_F(FieldGuidePageTest, AtTheRunsStartEveryEnemyIsUnknownAndTheFirstIsSelected) {
    FieldGuidePage* p = open();
    EXPECT_EQ(p->hint()->get_text(), "Discovered 0 / 63  •  select an enemy for notes");
    // Checked as a fatal assertion because the loop below reads every entry; the number must agree
    // with the total in the hint.
    ASSERT_EQ(p->entry_count(), 63);
    for (int i = 0; i < p->entry_count(); ++i) {
        EXPECT_EQ(p->entry(i)->get_text(), "???") << i;
        EXPECT_EQ(p->entry(i)->get_tooltip_text(), "Hit or defeat this enemy to reveal its entry.");
        EXPECT_EQ(p->entry(i)->get_icon(), nullptr);
        EXPECT_EQ(p->entry(i)->is_pressed(), i == 0);
    }
    EXPECT_EQ(p->selected(), 0);
    EXPECT_TRUE(p->entry(0)->has_focus());
    EXPECT_EQ(summary(), "UNKNOWN\n\nKills  ?\nDrops  ?");
    EXPECT_EQ(details(), "Encounter this creature to reveal its description and combat notes.");
    EXPECT_FALSE(has_picture());
    // The layout's named parts and looks.
    EXPECT_EQ(p->tab_button("enemies")->get_text(), "Enemies");
    EXPECT_EQ(p->tab_button("items")->get_text(), "Items");
    EXPECT_TRUE(p->tab_button("enemies")->is_pressed());
    EXPECT_FALSE(p->tab_button("items")->is_pressed());
    EXPECT_EQ(p->list_scroll()->get_vertical_scroll_mode(), eng::ScrollMode::AlwaysShow);
    EXPECT_FALSE(p->summary()->is_scroll_active());
    EXPECT_FALSE(p->details()->is_scroll_active());
    // The selected entry and the selected tab share one pressed look, so a change to either must
    // be made to both.
    EXPECT_EQ(p->entry(0)->get_style(eng::ButtonState::Pressed),
              p->tab_button("enemies")->get_style(eng::ButtonState::Pressed));
    EXPECT_EQ(p->entry(0)->get_style(eng::ButtonState::Focus),
              p->entry(0)->get_style(eng::ButtonState::Pressed))
        << "pressed and focused look alike, selected";
    EXPECT_NE(p->entry(0)->get_style(eng::ButtonState::Normal).border_color,
              p->entry(0)->get_style(eng::ButtonState::Pressed).border_color);
    // The codex button closes the page, in the looks of the main page's field guide button.
    eng::Button* codex = menu->codex_page()->codex_button();
    // Fatal, since the checks after it go through this pointer.
    ASSERT_NE(codex, nullptr);
    // The codex page owns the behaviour of this button, but the button sits in the guide page as
    // its last child. That puts it below the list and the notes in the page's order.
    EXPECT_EQ(codex->get_parent(), p);
    EXPECT_EQ(codex->get_index(), int(p->get_child_count()) - 1);
    EXPECT_EQ(codex->get_text(), "Codex");
    eng::Button* looks = menu->main_page()->button("FieldGuideButton");
    EXPECT_EQ(codex->get_style(eng::ButtonState::Hover), looks->get_style(eng::ButtonState::Hover));
    EXPECT_EQ(codex->get_font_size(), looks->get_font_size());
    EXPECT_TRUE(codex->is_visible_in_tree());
    // The button's lower edge must stay inside the panel; a taller list or larger text above would
    // push it out.
    EXPECT_LE(codex->get_screen_rect().end().y, menu->panel()->get_screen_rect().end().y);
}

TEST_F(FieldGuidePageTest, AnEntryShowsWhatTheRunKnowsOfItsKind) {
    // Each row changes the run record with prepare, then gives the texts expected for one id.
    // prepare is a plain function pointer, so its lambdas cannot capture anything and work only on
    // the record they are handed.
    struct Case {
        const char* what;
        const char* id;
        void (*prepare)(game::SavedData&);
        std::string summary;
        std::string details;
        bool picture;
    };
    // Being hit reveals name, picture and description; the combat notes wait for the first kill,
    // and until then this line stands in their place.
    const std::string kill_first =
        "Defeat this enemy once to reveal combat notes, weaknesses and resistances.";
    const Case cases[] = {
        {"unseen", "goblin", [](game::SavedData&) {}, "UNKNOWN\n\nKills  ?\nDrops  ?",
         "Encounter this creature to reveal its description and combat notes.", false},
        {"hit, never killed", "knight_templar",
         [](game::SavedData& s) { s.register_enemy_discovered("knight_templar"); },
         "Knight Templar\nSeen  ✓   Kills  0   Drops  Extra gold - potion - rare material\n\n" +
             std::string(game::guide::find_enemy_notes("knight_templar")->info),
         kill_first, true},
        {"killed", "slime", [](game::SavedData& s) { s.register_enemy_defeat(false, false, "slime"); },
         "Slime\nSeen  ✓   Kills  1   Drops  Gold - rare potion\n\n" +
             std::string(game::guide::find_enemy_notes("slime")->info),
         "COMBAT NOTES\n" + std::string(game::guide::find_enemy_notes("slime")->tip), true},
        {"the cyclops, killed twice", "cyclops_boss",
         [](game::SavedData& s) {
             // Two defeats recorded for one id show as Kills 2. The cyclops also has a matchup
             // line, which follows the tip on its own line.
             s.register_enemy_defeat(true, false, "cyclops_boss");
             s.register_enemy_defeat(true, false, "cyclops_boss");
         },
         "Cyclops\nSeen  ✓   Kills  2   Drops  Gold - boss relic - rare material chance\n\n" +
             std::string(game::guide::find_enemy_notes("cyclops_boss")->info),
         "COMBAT NOTES\n" + std::string(game::guide::find_enemy_notes("cyclops_boss")->tip) +
             "\nWeakness  Crossbow   Resists  Magic",
         true},
    };
    FieldGuidePage* p = open();
    // The rows share one record and build on each other: discoveries from earlier rows remain,
    // which is what the count after the loop relies on.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.prepare(sd());
        // The page is left and shown again so that it picks up what prepare just recorded; the
        // entries' names, icons and tooltips depend on it.
        menu->_show_page("main");
        menu->_show_page("guide");
        const int i = guide_index(c.id);
        p->select_entry(i);
        EXPECT_TRUE(p->entry(i)->is_pressed());
        // Written with i != 0 so that a row whose enemy is the first in the guide may keep entry 0
        // pressed.
        EXPECT_FALSE(p->entry(0)->is_pressed() && i != 0);
        EXPECT_EQ(summary(), c.summary);
        EXPECT_EQ(details(), c.details);
        EXPECT_EQ(has_picture(), c.picture);
        // The entry's icon and the large picture appear together, both from the moment of
        // discovery, so one flag covers them.
        EXPECT_EQ(p->entry(i)->get_icon() != nullptr, c.picture);
        EXPECT_EQ(p->entry(i)->get_text(), c.picture ? game::guide::enemy_name(c.id) : "???");
        EXPECT_EQ(p->entry(i)->get_tooltip_text(),
                  c.picture ? "Discovered" : "Hit or defeat this enemy to reveal its entry.");
    }
    // Four rows ran, but the goblin was never met, so templar, slime and cyclops make 3.
    EXPECT_EQ(p->hint()->get_text(), "Discovered 3 / 63  •  select an enemy for notes");
    // The picture is the kind's own: a borrowed folder's for the acid slime.
    sd().register_enemy_discovered("acid_slime");
    // Shows the page once more while it is already open, which is enough to take up the new
    // discovery.
    menu->_show_page("guide");
    p->select_entry(guide_index("acid_slime"));
    EXPECT_EQ(page()->portrait()->get_texture()->resource_path(),
              game::guide::enemy_picture_path("green_slime"));
}

TEST_F(FieldGuidePageTest, TheItemsTabShowsTheStarterWeaponAndWhereItemsAreFound) {
    FieldGuidePage* p = open();
    // Drops the sounds asked for while the page was opening, so that the count below belongs to
    // the tab click alone.
    asked.clear();
    ASSERT_TRUE(click_on(p->tab_button("items")));
    EXPECT_EQ(asked.count("switch_page"), 1u);
    EXPECT_EQ(p->tab(), "items");
    ASSERT_EQ(p->entry_count(), 31);
    EXPECT_EQ(p->entry(0)->get_text(), "Sword");
    EXPECT_NE(p->entry(0)->get_icon(), nullptr);
    EXPECT_EQ(p->selected(), 0);
    // Only the part before the first blank line is compared, which holds the name, type and
    // status; the description after it is left to the tables' own tests.
    EXPECT_EQ(summary().substr(0, summary().find("\n\n")), "Sword\nWEAPON   Lv1  •  Copies 1");
    EXPECT_EQ(details(), "FOUND IN\n" + std::string(game::guide::item_source("weapon:Sword")));
    EXPECT_TRUE(has_picture());
    int known = 0;
    // A run starts with some items known, so the expected number is counted from the record
    // instead of being written out. Each true adds 1.
    for (std::string_view id : game::guide::ITEM_GUIDE_IDS) known += sd().is_item_discovered(std::string(id));
    EXPECT_EQ(p->hint()->get_text(),
              "Discovered " + std::to_string(known) + " / 31  •  pick up items to reveal them");

    // An item not found yet can be selected and says how to find it.
    const int key = 29;
    // Ties the fixed index to its id: if the item table is reordered, the test stops here and not
    // at a puzzling text below.
    ASSERT_EQ(game::guide::ITEM_GUIDE_IDS[key], "utility:silver_key");
    ASSERT_FALSE(sd().is_item_discovered("utility:silver_key"));
    EXPECT_EQ(p->entry(key)->get_text(), "???");
    EXPECT_EQ(p->entry(key)->get_tooltip_text(), "Find or pick up this item to reveal its entry.");
    // Calls the handler directly, so the entry need not be scrolled into view for a click.
    p->on_entry_pressed(key);
    EXPECT_EQ(summary(), "UNKNOWN ITEM\n\nType  ?\nStatus  ?");
    EXPECT_EQ(details(), "Find or pick up this item to reveal its description and usage notes.");
    EXPECT_FALSE(has_picture());
    // Keys found and spent: still known, owned 0.
    sd().register_item_discovered("utility:silver_key");
    // Discovery and ownership are separate: spending the last key leaves the entry revealed with a
    // count of 0. The page has to be shown again to read both changes.
    sd().keys = 0;
    menu->_show_page("guide");
    p->select_entry(key);
    EXPECT_EQ(summary().substr(0, summary().find("\n\n")), "Silver Key\nDUNGEON ITEM   Owned 0");
}

TEST_F(FieldGuidePageTest, TabsAndEntriesFollowTheirRulesAndSounds) {
    FieldGuidePage* p = open();
    // Kept so that its address can be compared after the click; a rebuilt list would hold other
    // buttons.
    eng::Button* first = p->entry(0);
    asked.clear();
    // The tab shown: nothing but the button's own click.
    ASSERT_TRUE(click_on(p->tab_button("enemies")));
    EXPECT_EQ(asked.count("switch_page"), 0u);
    EXPECT_EQ(p->entry(0), first) << "not rebuilt";
    // Clicking the tab already shown must not toggle it off.
    EXPECT_TRUE(p->tab_button("enemies")->is_pressed());
    // An unknown tab: nothing.
    p->on_tab("weapons");
    EXPECT_EQ(p->tab(), "enemies");
    EXPECT_EQ(asked.count("switch_page"), 0u);
    // An entry press: the page-switch sound, then the entry.
    ASSERT_TRUE(click_on(p->entry(2)));
    // One sound in total since the record was cleared, so the two tab attempts above added none.
    EXPECT_EQ(asked.count("switch_page"), 1u);
    EXPECT_EQ(p->selected(), 2);
    EXPECT_TRUE(p->entry(2)->is_pressed());
    EXPECT_FALSE(p->entry(0)->is_pressed());
    // The other tab, pressed from the keyboard: the list from its top, one sound, entry 0, the
    // focus left on the tab.
    p->list_scroll()->set_scroll_vertical(84.0f);
    // Makes sure that the list really moved; otherwise the zero expected after the tab change
    // would hold even if nothing reset the scroll.
    ASSERT_GT(p->list_scroll()->get_scroll_vertical(), 0.0f);
    eng::Button* items = p->tab_button("items");
    // Focus goes to the tab before the sounds are cleared and the press is made, as it would be
    // for a keyboard user. Rebuilding the list must not take it away.
    items->grab_focus();
    asked.clear();
    items->press();
    // Selecting entry 0 as part of the tab change adds no second sound.
    EXPECT_EQ(asked.count("switch_page"), 1u);
    EXPECT_EQ(p->tab(), "items");
    EXPECT_TRUE(items->is_pressed());
    EXPECT_FALSE(p->tab_button("enemies")->is_pressed());
    EXPECT_EQ(p->list_scroll()->get_scroll_vertical(), 0.0f);
    EXPECT_EQ(p->entry_count(), 31);
    EXPECT_EQ(p->selected(), 0);
    EXPECT_TRUE(items->has_focus());
    // Shown again, the page selects entry 0 silently.
    p->select_entry(4);
    asked.clear();
    menu->_show_page("guide");
    EXPECT_EQ(asked.count("switch_page"), 0u);
    EXPECT_EQ(p->selected(), 0);
    // Showing the page puts the focus on the first entry, unlike a tab change, which leaves it on
    // the tab.
    EXPECT_TRUE(p->entry(0)->has_focus());
}

TEST_F(FieldGuidePageTest, TheTabChosenLastsTheFloorAndTheNextFloorOpensOnEnemies) {
    FieldGuidePage* p = open();
    ASSERT_TRUE(click_on(p->tab_button("items")));
    // Escape steps back from the guide to the main page and does not close the menu, so close() is
    // called separately.
    menu->handle_escape();
    EXPECT_EQ(menu->current_page(), "main");
    menu->close();
    menu->open();
    ASSERT_TRUE(click_on(menu->main_page()->button("FieldGuideButton")));
    EXPECT_EQ(menu->current_page(), "guide");
    EXPECT_EQ(p->tab(), "items");
    EXPECT_TRUE(p->tab_button("items")->is_pressed());
    // The tab survives closing the menu, but the selection does not: it starts again at entry 0.
    EXPECT_EQ(p->entry_count(), 31);
    EXPECT_EQ(p->selected(), 0);
    // The next floor's menu is a new one.
    FieldGuidePage* next = open();
    // Nothing outside the page remembers the tab, so a new page starts from its default.
    EXPECT_EQ(next->tab(), "enemies");
    EXPECT_EQ(next->entry_count(), 63);
}

TEST_F(FieldGuidePageTest, TheWheelOverTheListScrollsItFortyTwoPixels) {
    FieldGuidePage* p = open();
    // The list's own rectangle stays put while its contents scroll, so one point serves all the
    // wheel steps.
    const eng::Vec2 over = p->list_scroll()->get_screen_rect().center();
    EXPECT_TRUE(wheel(true, over));
    EXPECT_EQ(p->list_scroll()->get_scroll_vertical(), 42.0f);
    EXPECT_TRUE(wheel(true, over));
    EXPECT_EQ(p->list_scroll()->get_scroll_vertical(), 84.0f);
    EXPECT_TRUE(wheel(false, over));
    EXPECT_TRUE(wheel(false, over));
    // Two steps down reach 84; three steps up would give 84 - 126 = -42, and the list stops at 0.
    EXPECT_TRUE(wheel(false, over));
    EXPECT_EQ(p->list_scroll()->get_scroll_vertical(), 0.0f) << "not above the top";
    // Turned downwards, because the list rests at the top: an upward step could not move it even
    // if the list did react.
    wheel(true, p->details()->get_screen_rect().center());
    EXPECT_EQ(p->list_scroll()->get_scroll_vertical(), 0.0f) << "the wheel elsewhere leaves the list";
}

TEST_F(FieldGuidePageTest, AnEntryScrolledOutOfViewTakesNoPress) {
    FieldGuidePage* p = open();
    // Any entry but the first would do; a press that reached the hidden entry 0 would change the
    // selection.
    p->select_entry(5);
    // Three wheel steps of 42 pixels, enough to move the first entry wholly out of view, which the
    // assertion below confirms.
    p->list_scroll()->set_scroll_vertical(126.0f);
    frame();
    const eng::Rect2 view = p->list_scroll()->get_screen_rect();
    eng::Button* hidden = p->entry(0);
    ASSERT_LT(hidden->get_screen_rect().end().y, view.position.y) << "scrolled out above the list";
    asked.clear();
    click_on(hidden);
    EXPECT_EQ(p->selected(), 5);
    // The selection alone could miss a press that was handled and then undone, so the sound is
    // checked as well.
    EXPECT_EQ(asked.count("switch_page"), 0u);
    // The entry now at the list's top takes the press.
    int top = -1;
    // Stops at the first entry whose centre lies inside the list, since that is the point click_on
    // presses. An entry that shows only a sliver is passed over.
    for (int i = 0; i < p->entry_count() && top < 0; ++i)
        if (view.has_point(p->entry(i)->get_screen_rect().center())) top = i;
    // Fails both when no entry was found, which leaves -1, and when the hidden first entry counts
    // as visible.
    ASSERT_GT(top, 0);
    ASSERT_TRUE(click_on(p->entry(top)));
    EXPECT_EQ(p->selected(), top);
}

}  // namespace
