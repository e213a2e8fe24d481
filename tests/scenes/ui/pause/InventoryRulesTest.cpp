// The inventory page's texts from plain values, the rarity looks they use, and the item tables.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/ui/RichTextLabel.h"
#include "scenes/ui/Theme.h"
#include "scenes/ui/pause/InventoryRules.h"
#include "scenes/ui/pause/ItemTables.h"
#include "src/services/RelicTables.h"

namespace inv = game::inventory;
namespace items = game::items;
namespace theme = game::theme;

namespace {

// Reduces markup to what a reader sees: text runs are joined, a line-break run becomes a newline,
// and colours and sizes are dropped. Tests that care about colour search the raw markup instead.
std::string plain(const std::string& markup) {
    std::string out;
    for (const eng::RichRun& r : eng::RichTextLabel::parse_markup(markup, {}, 8))
        out += r.line_break ? "\n" : r.text;
    return out;
}

// Key and name are the same here, and copies, ability and trait texts keep the entry's defaults.
game::WeaponInventoryEntry weapon(int level, const char* rarity, const char* name = "Crossbow") {
    game::WeaponInventoryEntry e;
    e.name = name;
    e.key = name;
    e.level = level;
    e.trait_rarity = rarity;
    return e;
}

TEST(InventoryRules, TheHeaderCentresThreeColouredPairsWithBoldCounts) {
    const std::string m = inv::header_markup(12, 1, 2);
    // The markup is compared whole, so the five spaces between pairs and the two before each count
    // are part of the rule. The page test expects the same plain text for these counts.
    EXPECT_EQ(m,
              "[center][color=#f2d67a]GOLD  [b]12[/b][/color]     [color=#c9d4dc]KEYS  [b]1[/b][/color]     "
              "[color=#c39cf2]RELICS  [b]2[/b][/color][/center]");
    EXPECT_EQ(plain(m), "GOLD  12     KEYS  1     RELICS  2");
}

TEST(InventoryRules, BadgesMarkTheEquippedSlotAndCopiesAboveOne) {
    struct Case {
        bool equipped;
        int copies;
        const char* badge;
    };
    // The tick and the count are independent, joined by a space when both apply. A count of 1 or 0
    // adds nothing, so an unequipped single copy has an empty badge.
    const Case cases[] = {
        {true, 1, "✓"}, {true, 2, "✓ x2"}, {false, 3, "x3"}, {false, 1, ""}, {false, 0, ""}};
    for (const Case& c : cases) EXPECT_EQ(inv::slot_badge(c.equipped, c.copies), c.badge) << c.copies;
}

TEST(InventoryRules, TheMergeCaptionNamesTheNextLevelUpToThree) {
    EXPECT_EQ(inv::merge_caption(1), "Merge → Lv.2");
    EXPECT_EQ(inv::merge_caption(2), "Merge → Lv.3");
    // Level 3 is the last, so the caption stays at Lv.3 and does not run on to Lv.4.
    EXPECT_EQ(inv::merge_caption(3), "Merge → Lv.3");
}

TEST(InventoryRules, RarityWordsGiveTheirColoursRanksAndMarkupDigits) {
    struct Case {
        const char* word;
        const char* hex;
        int rank;
    };
    // Case does not matter, and any word outside the known ones, such as "Legendary" or an empty
    // one, falls back on Common's colour and rank 0. The rank orders the rarities for the compare
    // line.
    const Case cases[] = {{"Rare", "5c9efa", 1}, {"EPIC", "b36bf5", 2},      {"Common", "526659", 0},
                          {"rare", "5c9efa", 1}, {"Legendary", "526659", 0}, {"", "526659", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        EXPECT_EQ(theme::rarity_hex(c.word), c.hex);
        EXPECT_EQ(theme::rarity_rank(c.word), c.rank);
    }
    // The hex above is this colour rounded: 0.7 of 255 is 178.5, which gives b3, or 179.
    EXPECT_FLOAT_EQ(theme::rarity_color("epic").r, 0.7f);
    // Each channel moves a fifth of the way to 1: 0.5 becomes 0.6, 0 becomes 0.2, and 1 has
    // nowhere to go. Alpha is left alone.
    const eng::Color l = theme::lightened({0.5f, 0.0f, 1.0f, 0.4f}, 0.2f);
    EXPECT_FLOAT_EQ(l.r, 0.6f);
    EXPECT_FLOAT_EQ(l.g, 0.2f);
    EXPECT_FLOAT_EQ(l.b, 1.0f);
    EXPECT_FLOAT_EQ(l.a, 0.4f);
}

TEST(InventoryRules, TheSlotBoxLightensItsBorderWhenHoveredOrSelected) {
    const eng::Color rare = theme::rarity_color("Rare");
    const eng::StyleBox idle = theme::inventory_slot_box(false, false, "Rare");
    EXPECT_EQ(idle.bg_color, theme::INVENTORY_SLOT_FILL);
    // An idle border is the plain rarity colour at reduced alpha; selection or hovering makes it
    // opaque and lighter.
    EXPECT_FLOAT_EQ(idle.border_color.a, 0.72f);
    EXPECT_FLOAT_EQ(idle.border_color.b, rare.b);
    EXPECT_FLOAT_EQ(idle.border_width[0], 1.0f);
    EXPECT_FLOAT_EQ(idle.corner_radius[0], 3.0f);
    const eng::StyleBox selected = theme::inventory_slot_box(true, false, "Rare");
    EXPECT_FLOAT_EQ(selected.border_color.r, theme::lightened(rare, 0.2f).r);
    EXPECT_FLOAT_EQ(selected.border_color.a, 1.0f);
    // With both flags set, hovering wins: the border is lightened by 0.14 and not by the 0.2 of a
    // selected slot, and the fill changes too.
    const eng::StyleBox hovered = theme::inventory_slot_box(true, true, "Rare");
    EXPECT_EQ(hovered.bg_color, theme::INVENTORY_SLOT_HOVER_FILL);
    EXPECT_FLOAT_EQ(hovered.border_color.r, theme::lightened(rare, 0.14f).r);
}

// The compare line against an equipped level-2 Rare weapon in slot 0.
TEST(InventoryRules, TheCompareLineMeasuresLevelAndTraitAgainstTheEquippedWeapon) {
    // The second member is the equipped index, so every weapon passed in for slot 1 is measured
    // against the level 2 Rare sword.
    const inv::Carried carried{{weapon(2, "Rare", "Sword"), weapon(1, "Common")}, 0};
    struct Case {
        int level;
        const char* rarity;
        const char* text;
        const char* level_colour;
        const char* trait_colour;
    };
    // Red marks a worse value, green a better one and grey an equal one, separately for level and
    // trait. Equal rarities drop the "vs" part. The lowercase "common" is ranked like Common but
    // printed as it was given. Level 0 is read as 1, hence -1 against 2 and not -2.
    const Case cases[] = {
        {1, "Common", "Level -1  ·  Trait Common vs Rare", "#e27a6f", "#e27a6f"},
        {1, "Rare", "Level -1  ·  Trait Rare", "#e27a6f", "#9ca8a0"},
        {2, "Epic", "Same level  ·  Trait Epic vs Rare", "#9ca8a0", "#74c98a"},
        {2, "Rare", "Same level  ·  Trait Rare", "#9ca8a0", "#9ca8a0"},
        {3, "common", "Level +1  ·  Trait common vs Rare", "#74c98a", "#e27a6f"},
        {3, "Epic", "Level +1  ·  Trait Epic vs Rare", "#74c98a", "#74c98a"},
        {0, "Rare", "Level -1  ·  Trait Rare", "#e27a6f", "#9ca8a0"},  // a missing level counts as 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string m = inv::compare_markup(carried, 1, weapon(c.level, c.rarity));
        EXPECT_EQ(plain(m), c.text);
        const auto runs = eng::RichTextLabel::parse_markup(m, {}, 8);
        ASSERT_GE(runs.size(), 3u);
        EXPECT_EQ(runs.front().font_size, 7);
        const std::string text = c.text;
        const std::string dot = inv::DOT;
        // The expected text is cut at the dot so that each half can be looked up with its own
        // colour around it; the plain text alone would not show swapped colours.
        const std::string level_part = text.substr(0, text.find(dot));
        const std::string trait_part = text.substr(text.find(dot) + dot.size());
        EXPECT_NE(m.find(std::string("[color=") + c.level_colour + "]" + level_part + "[/color]"),
                  std::string::npos);
        EXPECT_NE(m.find(std::string("[color=") + c.trait_colour + "]" + trait_part + "[/color]"),
                  std::string::npos);
    }
    EXPECT_EQ(plain(inv::compare_markup(carried, 0, weapon(2, "Rare", "Sword"))), "Equipped");
    // The entry here has another name than the sword, yet it still counts as equipped: the slot
    // index decides, not the name.
    EXPECT_NE(inv::compare_markup(carried, 0, weapon(2, "Rare")).find("#74c98a"), std::string::npos);
    // Nothing to compare with: no carried list, or an equipped index outside the fresh list.
    EXPECT_EQ(inv::compare_markup(std::nullopt, 1, weapon(1, "Rare")), "");
    // The list has two entries, so 2 is the first index past its end and -1 lies before its start.
    // Both must give an empty line and never read the list.
    for (int at : {-1, 2, 7})
        EXPECT_EQ(inv::compare_markup(inv::Carried{carried.entries, at}, 1, weapon(1, "Rare")), "") << at;
}

TEST(InventoryRules, WeaponDetailsFallBackOnTheirDefaultsAndTellTheMergeProgress) {
    game::WeaponInventoryEntry bare;
    bare.name = "";
    bare.level = 0;
    bare.copies = 0;
    // A requirement that is not positive means there is nothing more to merge, so the last line
    // reads "Max merge level".
    bare.merge_required = -3;
    EXPECT_EQ(inv::weapon_title(bare), "Weapon\nLevel 1");
    // Without an ability the skill line is left out altogether. The compare text keeps its place
    // even when empty, which is why three line breaks stand before the merge line.
    EXPECT_EQ(plain(inv::weapon_details_markup(bare, "")),
              std::string(items::GENERIC_WEAPON_DESCRIPTION) +
                  "\nCommon Standard  ·  No modifier\n\n\nMax merge level");

    game::WeaponInventoryEntry bow = weapon(1, "Rare");
    bow.ability = "Triple Shot";
    bow.copies = 2;
    bow.merge_required = 2;
    bow.trait_name = "Keen";
    // The line break inside the trait text must come through unchanged.
    bow.trait_desc = "+10 damage\nPierce";
    // The compare line is handed over as ready markup and set in as it is.
    const std::string m = inv::weapon_details_markup(bow, "[font_size=7]Same level[/font_size]");
    EXPECT_EQ(plain(m), std::string(items::weapon_description("Crossbow")) +
                            "\nSkill  Triple Shot\nRare Keen  ·  +10 damage\nPierce\n\nSame level\n"
                            "Merge progress: 2 / 2 copies");
    EXPECT_NE(m.find("[font_size=7][color=#9fd0f5]Skill  Triple Shot"), std::string::npos);
    // The trait line takes its colour from the rarity: this is the hex for Rare.
    EXPECT_NE(m.find("[font_size=7][color=#5c9efa]Rare Keen"), std::string::npos);
    EXPECT_NE(m.find("[color=#9ca8a0]Merge progress"), std::string::npos);
}

TEST(ItemTables, WeaponDescriptionsGoByNameThenByTheWordsOfTheName) {
    std::set<std::string_view> seen;
    for (const items::WeaponText& w : items::WEAPON_DESCRIPTIONS) {
        EXPECT_EQ(items::weapon_description(w.name), w.description);
        seen.insert(w.description);
    }
    // A set keeps equal texts once, so nine entries mean that no two weapons share a description.
    EXPECT_EQ(seen.size(), 9u) << "each weapon has its own";
    struct Case {
        const char* name;
        const char* row;  // null: the generic line below
        std::string_view generic;
    };
    // A staff is recognised by its element and the word staff in any case and either order, even
    // when written together. Without an element it gets the general staff text. An element alone
    // is not enough, so "Fire Club" gets the general weapon text.
    const Case cases[] = {
        {"Frozen WATER staff", "Water Staff", {}},
        {"Staff of Fire", "Fire Staff", {}},
        {"earthstaff", "Earth Staff", {}},
        {"Lightning Staff II", "Lightning Staff", {}},
        {"Old Staff", nullptr, items::GENERIC_STAFF_DESCRIPTION},
        {"Fire Club", nullptr, items::GENERIC_WEAPON_DESCRIPTION},
        {"", nullptr, items::GENERIC_WEAPON_DESCRIPTION},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(items::weapon_description(c.name), c.row ? items::weapon_description(c.row) : c.generic);
    }
    // The facts the player relies on.
    EXPECT_NE(items::weapon_description("Legendary Sword").find("Radiant Dash"), std::string_view::npos);
    EXPECT_NE(items::weapon_description("War Hammer").find("Quake Slam"), std::string_view::npos);
    EXPECT_NE(items::weapon_description("Crossbow").find("Cyclops eye"), std::string_view::npos);
    EXPECT_NE(items::weapon_description("Water Staff").find("Stone Golem"), std::string_view::npos);
}

TEST(ItemTables, EveryRelicShowsItsOwnPicture) {
    // Equal sizes together with the loop below rule out a picture entry left over for a relic that
    // does not exist.
    ASSERT_EQ(items::RELIC_ICONS.size(), game::RELICS.size());
    for (const game::RelicDefinition& r : game::RELICS)
        EXPECT_EQ(items::relic_icon(r.id), "assets/sprites/items/relics/" + std::string(r.id) + ".png")
            << r.id;
    // An unknown id gives an empty path, not a made-up one.
    EXPECT_EQ(items::relic_icon("wooden_spoon"), "");
}

TEST(ItemTables, PotionsAndMaterialsAreFoundByTheirIds) {
    for (std::string_view id : game::POTION_IDS) {
        // Stops the test before the next line would read through a null pointer.
        ASSERT_NE(items::find_potion(id), nullptr) << id;
        EXPECT_FALSE(items::find_potion(id)->description.empty());
    }
    for (std::string_view id : game::MATERIAL_IDS) ASSERT_NE(items::find_material(id), nullptr) << id;
    EXPECT_EQ(items::find_potion("health")->icon, "assets/sprites/items/potions/red.png");
    EXPECT_EQ(items::find_material("runic_catalyst")->name, "Runic Catalyst");
    // The two tables do not answer for each other: a material's id is unknown among the potions,
    // and the other way round.
    EXPECT_EQ(items::find_potion("upgrade_powder"), nullptr);
    EXPECT_EQ(items::find_material("health"), nullptr);
}

}  // namespace
