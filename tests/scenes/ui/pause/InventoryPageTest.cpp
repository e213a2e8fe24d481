// The pause menu's inventory page in the in-run scene: the header and tabs, the slots, the
// details of each kind of item, and what equipping, merging, potions and materials do.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridContainer.h"
#include "engine/ui/Label.h"
#include "engine/ui/PanelContainer.h"
#include "engine/ui/RichTextLabel.h"
#include "engine/ui/TextureRect.h"
#include "scenes/GameTestSupport.h"
#include "scenes/characters/Player/Player.h"
#include "scenes/characters/Player/PlayerWeapons.h"
#include "scenes/ui/PauseMenu.h"
#include "scenes/ui/Theme.h"
#include "scenes/ui/pause/InventoryPage.h"

using game::InventoryPage;
using game::PauseMenu;
using Tab = InventoryPage::Tab;
using Type = InventoryPage::Selection::Type;

namespace {

// These are registry paths, not weapon keys. The tests pass the key beside the path, and the title
// shows a third form: the axe has the key "BattleAxe" and reads "Battle Axe".
constexpr const char* CROSSBOW = "scenes/weapons/ranged/Crossbow";
constexpr const char* AXE = "scenes/weapons/melee/BattleAxe";

// Each test fills the record behind sd() first and then calls open(), because the scene takes its
// weapons, counts and hit points from that record as it starts. Afterwards the helpers read the
// page through real nodes and real clicks, and asked holds the requests made to the services, so
// tests clear it just before the step they measure. The slot helpers look the grid up again on
// each call, since a refresh may replace its children.
class InventoryPageTest : public qvtest::GameSceneTest {
protected:
    // A stored weapon the player rebuilds at the floor start, after the starter sword.
    void carry(const char* path, const char* key, int copies = 1, int level = 1,
               const char* trait = "standard") {
        // Call this before open(). The ASSERT below leaves only this helper when the scene is
        // unknown, so the test body would carry on without the weapon.
        auto w = eng::SceneRegistry::global().instance(path);
        ASSERT_NE(w, nullptr) << path;
        // The stored node keeps its scene path as metadata, next to the node itself.
        w->set_meta("source_scene_path", std::string(path));
        sd().weapons.push_back(std::move(w));
        // Copies, level and trait are filed under the key and not under the list position, so a
        // second carry() with the same key overwrites the first one's values.
        sd().weapon_copies[key] = copies;
        sd().weapon_levels[key] = level;
        sd().weapon_traits[key] = trait;
        sd().item_discovered[std::string("weapon:") + key] = true;
    }
    // The in-run scene with the menu open on the inventory.
    InventoryPage* open() {
        // emplace fills in the trait only when there is none, so a test that chose one for the
        // sword before open() keeps it. A standard sword is what the compare line later reads as
        // Common.
        sd().weapon_traits.emplace("Sword", "standard");
        game::Game* g = start();
        // Both pointers belong to the scene just started. A test that calls open() again gets new
        // nodes, and pointers taken from the earlier scene must not be used after that.
        menu = g->get_node_as<PauseMenu>("PauseMenu");
        player = g->get_node_as<game::Player>("Player");
        menu->open();
        menu->_show_page("inventory");
        return menu->inventory_page();
    }
    // Opens the menu in a bare scene. player stays null here, so only page helpers may be used
    // afterwards.
    InventoryPage* open_alone() {
        auto scene = std::make_unique<eng::Node2D>("Plain");
        // The raw pointer is taken before the scene is moved into start(). Moving the unique_ptr
        // hands over ownership but leaves the node where it is, so menu stays valid.
        menu = static_cast<PauseMenu*>(scene->add_child(std::make_unique<PauseMenu>()));
        start(std::move(scene));
        menu->open();
        menu->_show_page("inventory");
        return menu->inventory_page();
    }
    // Presses and releases the left button at the control's centre. The result tells whether the
    // press was taken; the release's own result is dropped. The centre is read once beforehand, so
    // the control is not touched again after the press, even if handling it replaces the slots.
    bool click_on(const eng::Control* c) {
        const eng::Vec2 p = c->get_screen_rect().center();
        const bool taken = send(eng::InputEvent::mouse_button(eng::MouseButton::Left, true, p));
        send(eng::InputEvent::mouse_button(eng::MouseButton::Left, false, p));
        return taken;
    }

    InventoryPage* page() const { return menu->inventory_page(); }
    // Gives the slot button at a grid position. On an empty tab the only child is a label, the
    // cast yields null, and badge() and icon() must not be called.
    eng::Button* slot(int i) const {
        return dynamic_cast<eng::Button*>(page()->grid()->get_child(size_t(i)));
    }
    // Counts grid children, so an empty tab gives 1 for its message and not 0.
    int slot_count() const { return int(page()->grid()->get_child_count()); }
    // A slot without a badge node and one with an empty badge both read as "".
    std::string badge(int i) const {
        auto* l = slot(i)->get_node_as<eng::Label>("Badge");
        return l ? l->get_text() : "";
    }
    // A slot without a texture reads as "", which no expected path equals.
    std::string icon(int i) const {
        const eng::TextureRef& t = slot(i)->get_node_as<eng::TextureRect>("Icon")->get_texture();
        return t ? t->resource_path() : "";
    }
    // Reads the message of an empty tab, or "" when the first child is a slot button.
    std::string grid_text() const {
        auto* l = dynamic_cast<eng::Label*>(page()->grid()->get_child(0));
        return l ? l->get_text() : "";
    }
    std::string title() const { return page()->item_title()->get_text(); }
    // The parsed text has the markup stripped, so tests on it check wording and line breaks but
    // not colours.
    std::string details() const { return page()->item_description()->get_parsed_text(); }
    // The state with nothing selected needs all four: both placeholder texts, and both buttons
    // hidden.
    bool shows_empty_details() const {
        return title() == InventoryPage::EMPTY_TITLE && details() == InventoryPage::EMPTY_TEXT &&
               !page()->action_button()->is_visible() && !page()->merge_button()->is_visible();
    }
    // Goes through a real click, so the tab must be visible and laid out for the switch to happen.
    void show_tab(Tab t) { click_on(page()->tab_button(t)); }

    PauseMenu* menu = nullptr;
    game::Player* player = nullptr;
};

// --- layout, header and tabs ---

TEST_F(InventoryPageTest, TheLayoutHoldsItsNamedPartsInTheirLooks) {
    InventoryPage* p = open();
    for (const char* name :
         {"InventoryText", "Tabs", "WeaponsTab", "UsablesTab", "RelicsTab", "InventoryBody", "BagPanel",
          "BagScroll", "EntryGrid", "DetailsPanel", "Details", "ItemIcon", "ItemTitle", "ItemDescription",
          "InventoryActionRow", "ActionButton", "MergeWeaponsButton"})
        EXPECT_NE(p->find_child(name), nullptr) << name;
    EXPECT_EQ(p->action_button()->get_parent()->get_name(), "InventoryActionRow");
    EXPECT_EQ(p->merge_button()->get_text(), "Merge");
    EXPECT_FALSE(p->merge_button()->is_visible());
    // The two buttons are compared with each other and not with fixed colours, so the theme may
    // change as long as both change together.
    EXPECT_EQ(p->merge_button()->get_style(eng::ButtonState::Hover).bg_color,
              p->action_button()->get_style(eng::ButtonState::Hover).bg_color);
    EXPECT_EQ(p->merge_button()->get_font_color(eng::ButtonState::Disabled),
              p->action_button()->get_font_color(eng::ButtonState::Disabled));
    EXPECT_GE(p->action_button()->get_screen_rect().size.y, 20.0f);
    struct Tabbed {
        Tab tab;
        const char* caption;
    };
    for (const Tabbed& t :
         {Tabbed{Tab::Weapons, "Weapons"}, Tabbed{Tab::Usables, "Usables"}, Tabbed{Tab::Relics, "Relics"}}) {
        eng::Button* b = p->tab_button(t.tab);
        EXPECT_EQ(b->get_text(), t.caption);
        EXPECT_EQ(b->get_screen_rect().size, (eng::Vec2{78, 20}));
        EXPECT_EQ(b->get_font_size(), 8);
    }
    // The gap runs from the right edge of one tab to the left edge of the next.
    EXPECT_FLOAT_EQ(p->tab_button(Tab::Usables)->get_screen_rect().position.x -
                        p->tab_button(Tab::Weapons)->get_screen_rect().end().x,
                    4.0f);
    EXPECT_EQ(p->grid()->get_columns(), 4);
    EXPECT_EQ(p->item_title()->get_font_size(), 9);
    EXPECT_EQ(p->item_description()->get_font_size(), 8);
    EXPECT_GE(p->item_description()->get_screen_rect().size.y, 68.0f);
    EXPECT_TRUE(p->item_description()->is_clipping_contents());
    EXPECT_TRUE(p->item_description()->is_scroll_active());
    for (const char* box : {"BagPanel", "DetailsPanel"})
        EXPECT_EQ(static_cast<eng::PanelContainer*>(p->find_child(box))->get_style().bg_color,
                  game::theme::PAUSE_SECTION_PANEL.fill)
            << box;
    // Opening the page puts the focus on the first tab, with nothing selected yet.
    EXPECT_TRUE(p->tab_button(Tab::Weapons)->has_focus());
    EXPECT_TRUE(shows_empty_details());
}

TEST_F(InventoryPageTest, TheHeaderCountsGoldKeysAndRelicsAndATabPressLeavesItAlone) {
    sd().gold = 12;
    sd().keys = 1;
    sd().relic_ids = {"iron_edge", "lucky_coin"};
    InventoryPage* p = open();
    EXPECT_EQ(p->header()->get_parsed_text(), "GOLD  12     KEYS  1     RELICS  2");
    // The record changes behind the page's back. The header must go on showing 12 after the tab
    // press, which proves that a tab switch does not read it again.
    sd().gold = 40;
    asked.clear();
    show_tab(Tab::Relics);
    // asked was cleared after opening, so this counts the tab press alone: one press, one request.
    EXPECT_EQ(asked.count("switch_page"), 1u);
    EXPECT_EQ(p->header()->get_parsed_text(), "GOLD  12     KEYS  1     RELICS  2");
    EXPECT_TRUE(p->tab_button(Tab::Relics)->is_pressed());
    EXPECT_FALSE(p->tab_button(Tab::Weapons)->is_pressed());
    // Showing the page again reads the record afresh and stays on the tab.
    menu->_show_page("main");
    menu->_show_page("inventory");
    EXPECT_EQ(p->header()->get_parsed_text(), "GOLD  40     KEYS  1     RELICS  2");
    EXPECT_EQ(p->tab(), Tab::Relics);
}

TEST_F(InventoryPageTest, EmptyTabsSayWhatIsMissing) {
    InventoryPage* p = open_alone();  // no player at all
    // With no player there is no starter sword either, which is how the weapons tab comes to be
    // empty.
    EXPECT_EQ(grid_text(), "No weapons");
    show_tab(Tab::Usables);
    EXPECT_EQ(grid_text(), "No usables");
    show_tab(Tab::Relics);
    EXPECT_EQ(grid_text(), "No relics yet");
    // The message is the grid's single child, so the text of the earlier tabs has been removed and
    // not just covered.
    EXPECT_EQ(p->grid()->get_child_count(), 1u);
}

TEST_F(InventoryPageTest, TheUsablesTabListsPotionsMaterialsAndTheKeyHeld) {
    // Six things are set and four get a slot: the haste potion and the upgrade powder have a count
    // of 0 and are left out. The order is potions, then materials, then the key.
    sd().potion_counts = {{"health", 2}, {"haste", 0}, {"power", 1}};
    sd().material_counts = {{"upgrade_powder", 0}, {"runic_catalyst", 3}};
    sd().keys = 1;
    open();
    show_tab(Tab::Usables);
    struct Slot {
        const char* badge;
        const char* tooltip;
        const char* icon;
        const char* rarity;
    };
    const Slot want[] = {
        {"x2", "Health Potion", "assets/sprites/items/potions/red.png", "Common"},
        {"x1", "Power Potion", "assets/sprites/items/potions/yellow.png", "Common"},
        {"x3", "Runic Catalyst", "assets/sprites/items/materials/runic_catalyst.png", "Rare"},
        {"x1", "Silver Key", "assets/sprites/items/keys/silver.png", "Common"},
    };
    ASSERT_EQ(slot_count(), 4);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(want[i].tooltip);
        EXPECT_EQ(badge(i), want[i].badge);
        EXPECT_EQ(slot(i)->get_tooltip_text(), want[i].tooltip);
        EXPECT_EQ(icon(i), want[i].icon);
        // The expected border comes from the theme function with the slot neither selected nor
        // hovered, so this checks which rarity the page passes on and not the colour itself.
        EXPECT_EQ(slot(i)->get_style(eng::ButtonState::Normal).border_color,
                  game::theme::inventory_slot_box(false, false, want[i].rarity).border_color);
        EXPECT_EQ(slot(i)->get_custom_minimum_size(), (eng::Vec2{40, 40}));
        EXPECT_GE(asked.count("bind_button", slot(i)->get_name()), 1u);
    }
    // The key is listed with its count like the rest but has nothing to use, so the action button
    // stays hidden.
    click_on(slot(3));
    EXPECT_EQ(title(), "Silver Key\nx1");
    EXPECT_FALSE(page()->action_button()->is_visible());
}

TEST_F(InventoryPageTest, TheRelicsTabShowsEachRelicsOwnPictureInPickOrder) {
    // The order given here is the order expected in the slots; the page must not sort it.
    sd().relic_ids = {"warlord_emblem", "iron_edge"};
    open();
    show_tab(Tab::Relics);
    ASSERT_EQ(slot_count(), 2);
    EXPECT_EQ(icon(0), "assets/sprites/items/relics/warlord_emblem.png");
    EXPECT_EQ(slot(0)->get_tooltip_text(), "Warlord Emblem");
    EXPECT_EQ(slot(1)->get_tooltip_text(), "Iron Edge");
    EXPECT_EQ(badge(0), "");
    click_on(slot(0));
    EXPECT_EQ(title(), "Warlord Emblem");
    EXPECT_EQ(details(), "+20% gold from enemies\nPassive — always active while carried.");
    EXPECT_FALSE(page()->action_button()->is_visible());
    // The large picture in the details is the same resource as the slot's.
    EXPECT_EQ(page()->item_icon()->get_texture()->resource_path(), icon(0));
}

// --- weapons ---

TEST_F(InventoryPageTest, TheEquippedSlotIsMarkedAndAnotherWeaponComparesItselfAndOffersItsMerge) {
    // Two copies at level 1 are enough for a merge, and "keen" is a Rare trait, so one weapon
    // exercises the count badge, the border, the compare line and the merge button.
    carry(CROSSBOW, "Crossbow", 2, 1, "keen");
    InventoryPage* p = open();
    ASSERT_EQ(slot_count(), 2);
    EXPECT_EQ(badge(0), "✓");
    EXPECT_EQ(badge(1), "x2");
    EXPECT_EQ(slot(0)->get_tooltip_text(), "Sword");
    EXPECT_EQ(slot(1)->get_tooltip_text(), "Crossbow");
    // The equipped slot is drawn selected, the Rare crossbow in its colour.
    EXPECT_EQ(slot(0)->get_style(eng::ButtonState::Normal).border_color,
              game::theme::inventory_slot_box(true, false, "Common").border_color);
    EXPECT_EQ(slot(1)->get_style(eng::ButtonState::Normal).border_color,
              game::theme::inventory_slot_box(false, false, "Rare").border_color);

    click_on(slot(0));
    EXPECT_EQ(title(), "Sword\nLevel 1");
    EXPECT_NE(details().find("\nEquipped\n"), std::string::npos) << details();
    EXPECT_FALSE(p->action_button()->is_visible());

    click_on(slot(1));
    EXPECT_EQ(p->selection().type, Type::Weapon);
    EXPECT_EQ(p->selection().index, 1);
    EXPECT_EQ(title(), "Crossbow\nLevel 1");
    // The title uses the rarity colour lightened by 0.18, not the slot's border colour.
    const eng::Color lit = game::theme::lightened(game::theme::rarity_color("Rare"), 0.18f);
    EXPECT_FLOAT_EQ(p->item_title()->get_font_color().b, lit.b);
    EXPECT_NE(details().find("Skill  Triple Shot"), std::string::npos) << details();
    // Both weapons are level 1, and the Rare trait is set against the sword's Common one.
    EXPECT_NE(details().find("Same level  ·  Trait Rare vs Common"), std::string::npos);
    EXPECT_NE(details().find("Merge progress: 2 / 2 copies"), std::string::npos);
    EXPECT_TRUE(p->action_button()->is_visible());
    EXPECT_EQ(p->action_button()->get_text(), "Equip");
    EXPECT_TRUE(p->merge_button()->is_visible());
    EXPECT_EQ(p->merge_button()->get_text(), "Merge → Lv.2");
    EXPECT_FLOAT_EQ(p->merge_button()->get_screen_rect().size.x,
                    p->action_button()->get_screen_rect().size.x);

    // Another selection puts the title's own colour back and hides the merge.
    show_tab(Tab::Usables);
    // The expected colour is read from a newly made label, so the rarity tint must be gone and not
    // merely replaced by that of another item.
    EXPECT_EQ(p->item_title()->get_font_color(), eng::Label().get_font_color());
    EXPECT_TRUE(shows_empty_details());
}

TEST_F(InventoryPageTest, MergingRaisesTheLevelPlaysThePickupAndClearsTheSelection) {
    carry(CROSSBOW, "Crossbow", 2, 1);
    InventoryPage* p = open();
    click_on(slot(1));
    asked.clear();
    // The click must be taken by the button itself, otherwise the checks below would be about a
    // merge that never ran.
    ASSERT_TRUE(click_on(p->merge_button()));
    EXPECT_EQ(sd().get_weapon_level("Crossbow"), 2);
    // The merge uses up one copy: 2 copies at level 1 become 1 copy at level 2.
    EXPECT_EQ(sd().get_weapon_copy_count("Crossbow"), 1);
    EXPECT_EQ(asked.count("play_sfx", "pickup"), 1u);
    // The sound is the only feedback for a merge. Upgrading and reforging in the tests below
    // announce themselves with a toast, and this must not.
    EXPECT_EQ(asked.count("show_pickup_toast"), 0u);
    EXPECT_EQ(asked.count("log_event"), 0u);
    EXPECT_EQ(p->selection().type, Type::None);
    EXPECT_TRUE(shows_empty_details());
    // One copy, not equipped, leaves the badge empty where it read "x2" before.
    EXPECT_EQ(badge(1), "");
    // Level 2 with one copy: progress 1 of 2 and no merge.
    click_on(slot(1));
    EXPECT_NE(details().find("Merge progress: 1 / 2 copies"), std::string::npos);
    EXPECT_FALSE(p->merge_button()->is_visible());
    // Level 3: the last level.
    sd().weapon_levels["Crossbow"] = 3;
    // The level was written straight into the record, so the page is shown again, the old
    // selection dropped and the page refreshed before the click, which then selects the weapon at
    // its new level.
    menu->_show_page("main");
    menu->_show_page("inventory");
    p->clear_selection();
    p->refresh();
    click_on(slot(1));
    EXPECT_NE(details().find("Max merge level"), std::string::npos);
    EXPECT_FALSE(p->merge_button()->is_visible());
}

TEST_F(InventoryPageTest, EquipTakesTheSlotAndTheBadgesFollow) {
    carry(CROSSBOW, "Crossbow");
    InventoryPage* p = open();
    int switches = 0;
    // Adds 1 only when the second argument, the new slot, is 1. A total of 1 therefore means one
    // switch to the crossbow, with no repeated signal for it.
    player->weapon_switched.connect([&](int, int now) { switches += now == 1; });
    click_on(slot(1));
    ASSERT_TRUE(click_on(p->action_button()));
    EXPECT_EQ(player->get_equipped_weapon_index(), 1);
    EXPECT_EQ(switches, 1);
    // The choice must reach the record as well as the player.
    EXPECT_EQ(sd().equipped_weapon_index, 1);
    EXPECT_EQ(badge(0), "");
    EXPECT_EQ(badge(1), "✓");
    EXPECT_TRUE(shows_empty_details());
}

TEST_F(InventoryPageTest, AWeaponChosenBeforeADropIsForgottenSoItNeverEquipsTheWrongOne) {
    // The slots are 0 for the sword, 1 for the crossbow and 2 for the axe.
    carry(CROSSBOW, "Crossbow");
    carry(AXE, "BattleAxe");
    InventoryPage* p = open();
    click_on(slot(2));  // the axe
    ASSERT_EQ(p->selection().index, 2);
    // Closed, the crossbow dropped: the axe moves up to slot 1 and slot 2 is empty.
    menu->close();
    // drop() lets go of the weapon in hand, so the crossbow has to be equipped first.
    player->inventory().equip(1);
    player->inventory().drop();
    ASSERT_EQ(int(player->get_inventory_weapon_entries().size()), 2);
    menu->open();
    menu->_show_page("inventory");
    EXPECT_EQ(p->selection().type, Type::None);
    EXPECT_TRUE(shows_empty_details());
    // The action button is hidden now and a click could not reach it, so the handler is called
    // directly to show that it does nothing without a selection.
    p->on_action();
    EXPECT_EQ(player->get_equipped_weapon_index(), 0) << "nothing equipped from a stale slot";

    // A selection whose slot still holds its weapon is kept as it was shown.
    click_on(slot(1));
    menu->_show_page("main");
    menu->_show_page("inventory");
    EXPECT_EQ(p->selection().type, Type::Weapon);
    // Slot 1 now belongs to the axe, and leaving the page and coming back keeps both the selection
    // and its text.
    EXPECT_EQ(title(), "Battle Axe\nLevel 1");
}

// --- potions ---

TEST_F(InventoryPageTest, PotionsAreSpentBeforeTheirEffects) {
    struct Case {
        const char* id;
        int hp;       // before, of 100
        bool sealed;  // healing blocked in the room
        bool spent;
        int hp_after;
    };
    // Health restores 25 and stops at 100: 60 becomes 85, while 90 becomes 100 and not 115. At
    // full health the potion is kept. In a sealed room it is spent although the 60 hit points stay
    // as they are. Haste and power do not depend on hit points and are spent at 100.
    const Case cases[] = {
        {"health", 100, false, false, 100},  // full: nothing at all
        {"health", 60, false, true, 85},    {"health", 90, false, true, 100}, {"health", 60, true, true, 60},
        {"haste", 100, false, true, 100},   {"power", 100, false, true, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.id) + " at " + std::to_string(c.hp) + (c.sealed ? " sealed" : ""));
        // All other counts go to 0 so that the potion under test is the only entry and sits in
        // slot 0. Both this and the hit points must be set before open().
        sd().potion_counts = {{"health", 0}, {"haste", 0}, {"power", 0}};
        sd().potion_counts[c.id] = 2;
        sd().hp = c.hp;
        InventoryPage* p = open();  // a fresh in-run scene each time
        ASSERT_EQ(player->get_hp(), c.hp);
        // Each open() makes a new player, so the mark is set afterwards and does not carry over to
        // the next case.
        if (c.sealed) player->set_meta("no_healing", true);
        show_tab(Tab::Usables);
        click_on(slot(0));
        EXPECT_EQ(p->action_button()->get_text(), "Use");
        asked.clear();
        ASSERT_TRUE(click_on(p->action_button()));
        EXPECT_EQ(sd().get_potion_count(c.id), c.spent ? 1 : 2);
        EXPECT_EQ(player->get_hp(), c.hp_after);
        // Spending clears the selection even though a second potion is left; a refused potion
        // stays selected.
        EXPECT_EQ(p->selection().type, c.spent ? Type::None : Type::Usable);
        EXPECT_EQ(badge(0), c.spent ? "x1" : "x2");
        EXPECT_EQ(asked.count("show_pickup_toast", "Healing blocked in this room"), c.sealed ? 1u : 0u);
        EXPECT_EQ(asked.count("play_sfx"), 0u);
        // The comparison is exact, so any time taken off the boost between the click and this line
        // would fail it.
        if (std::string(c.id) == "haste") EXPECT_DOUBLE_EQ(player->speed_boost_time_left(), 10.0);
        if (std::string(c.id) == "power") EXPECT_DOUBLE_EQ(player->damage_boost_time_left(), 10.0);
    }
}

// --- materials ---

TEST_F(InventoryPageTest, UpgradePowderRaisesTheWeaponInHandUntilTheLastLevel) {
    // Two are needed: the first is used up by the upgrade, and the second keeps slot 0 filled for
    // the check at the last level.
    sd().material_counts["upgrade_powder"] = 2;
    InventoryPage* p = open();
    show_tab(Tab::Usables);
    click_on(slot(0));
    EXPECT_EQ(title(), "Upgrade Powder\nx2");
    EXPECT_NE(details().find("\nRare drop from elite enemies."), std::string::npos);
    asked.clear();
    ASSERT_TRUE(click_on(p->action_button()));
    EXPECT_EQ(sd().get_weapon_level("Sword"), 2);
    EXPECT_EQ(sd().get_material_count("upgrade_powder"), 1);
    EXPECT_EQ(asked.count("play_sfx", "upgrade"), 1u);
    // Comparing the whole list of arguments also proves that there was just one toast, and below
    // just one log line with the same text.
    EXPECT_EQ(asked.args("show_pickup_toast"), std::vector<std::string>{"Weapon upgraded to Level 2"});
    EXPECT_EQ(asked.args("log_event"), std::vector<std::string>{"Weapon upgraded to Level 2"});
    EXPECT_EQ(p->selection().type, Type::None);

    // At level 3 the button is shut and reads so.
    sd().weapon_levels["Sword"] = 3;
    // The click comes after the level is raised, because selecting the powder is what shows the
    // button's caption and state for the weapon in hand.
    click_on(slot(0));
    EXPECT_EQ(p->action_button()->get_text(), "Max Level");
    EXPECT_TRUE(p->action_button()->is_disabled());
    asked.clear();
    // Called directly, past the disabled button, so the handler's own check for the last level is
    // what keeps the powder at 1.
    p->on_action();
    EXPECT_EQ(sd().get_material_count("upgrade_powder"), 1);
    EXPECT_TRUE(asked.asks().empty());
    EXPECT_EQ(p->selection().type, Type::Material) << "nothing happened at all";
}

TEST_F(InventoryPageTest, TheCatalystReforgesTheWeaponInHandAndNothingWithoutOne) {
    sd().material_counts["runic_catalyst"] = 2;
    InventoryPage* p = open();
    show_tab(Tab::Usables);
    click_on(slot(0));
    asked.clear();
    ASSERT_TRUE(click_on(p->action_button()));
    // Which trait comes out is not fixed here, only that it is no longer Standard. The name is
    // read back so the toast can be checked against it.
    const std::string trait = sd().get_weapon_trait_name("Sword");
    EXPECT_NE(trait, "Standard");
    EXPECT_EQ(sd().get_material_count("runic_catalyst"), 1);
    EXPECT_EQ(asked.args("show_pickup_toast"), std::vector<std::string>{"Weapon reforged: " + trait});
    EXPECT_EQ(asked.count("play_sfx", "upgrade"), 1u);

    // Nothing in hand: nothing spent, nothing said.
    eng::Node2D* box = player->weapons();
    while (box->get_child_count() > 0) box->remove_child(box->get_child(0));
    ASSERT_EQ(player->get_current_weapon_key(), "");
    click_on(slot(0));
    asked.clear();
    // One catalyst remains and is selected, so the only thing that can stop the reforge is the
    // missing weapon.
    p->on_action();
    EXPECT_EQ(sd().get_material_count("runic_catalyst"), 1);
    EXPECT_EQ(asked.count("show_pickup_toast"), 0u);
    EXPECT_EQ(asked.count("play_sfx"), 0u);
}

// --- the menu's routing of the details ---

TEST_F(InventoryPageTest, TheWheelOverTheDetailsTextScrollsIt) {
    carry(CROSSBOW, "Crossbow", 2, 1, "keen");
    InventoryPage* p = open();
    click_on(slot(1));
    std::string tall;
    // Twenty lines are more than the details box shows, which gives the bar something to scroll.
    for (int i = 0; i < 20; ++i) tall += "line\n";
    p->item_description()->set_text(tall);
    // The bar's range follows the new text only once a frame has run.
    frames(1);
    eng::VScrollBar* bar = p->item_description()->get_v_scroll_bar();
    // The hidden part must be longer than one wheel step of 24, or the step would be cut short and
    // the value below would be wrong.
    ASSERT_GT(bar->get_max() - bar->get_page(), 24.0);
    const eng::Vec2 at = p->item_description()->get_screen_rect().center();
    EXPECT_TRUE(send(eng::InputEvent::mouse_button(eng::MouseButton::WheelDown, true, at)));
    EXPECT_DOUBLE_EQ(bar->get_value(), 24.0);
    // Over the backpack the wheel is the backpack's own.
    send(eng::InputEvent::mouse_button(eng::MouseButton::WheelDown, true,
                                       p->grid()->get_screen_rect().center()));
    // The value is still 24 from the first turn, so the second one did not reach the text.
    EXPECT_DOUBLE_EQ(bar->get_value(), 24.0);
    click_on(slot(0));
    EXPECT_DOUBLE_EQ(bar->get_value(), 0.0) << "a new selection starts at the top";
}

}  // namespace
