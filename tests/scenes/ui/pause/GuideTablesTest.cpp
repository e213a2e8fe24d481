// What the field guide and the codex say apart from their layout: the written notes as one
// table, names, drop labels, matchup notes, the picture chain, the item texts and statuses, and
// the codex's badge and opening page.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/io/Resources.h"
#include "scenes/characters/Enemies/Base/EnemyArchetypes.h"
#include "scenes/ui/pause/GuideProse.h"
#include "scenes/ui/pause/GuideTables.h"
#include "support/TestWorld.h"

namespace guide = game::guide;

namespace {

// Counts characters, not bytes: bytes of the form 10xxxxxx continue a character and are skipped.
// "é" is stored as C3 A9 and counts as 1, so accents and dashes do not use up the length limits.
size_t utf8_length(std::string_view s) {
    size_t n = 0;
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}

// Sentence ends: ".", "!" or "?" before a space or the end ("0.5" is no end).
int sentences(std::string_view s) {
    // "Wait 0.5 s. Go!" gives 2: the point in 0.5 is followed by a digit, while the others meet a
    // space or the end. A run such as "..." counts once, by its last point.
    int n = 0;
    for (size_t i = 0; i < s.size(); ++i)
        if ((s[i] == '.' || s[i] == '!' || s[i] == '?') && (i + 1 == s.size() || s[i + 1] == ' ')) ++n;
    return n;
}

TEST(GuideProse, EveryEnemyAndPageHasItsTextsInTheirForms) {
    // Fatal, as the loop uses one index for both tables and would read past the shorter one.
    ASSERT_EQ(guide::FIELD_GUIDE.size(), game::FIELD_GUIDE_IDS.size());
    for (size_t i = 0; i < guide::FIELD_GUIDE.size(); ++i) {
        const guide::EnemyNotes& n = guide::FIELD_GUIDE[i];
        SCOPED_TRACE(std::string(n.id));
        // The notes are matched to the ids by position, so a new enemy needs its row at the same
        // place in both tables.
        EXPECT_EQ(n.id, game::FIELD_GUIDE_IDS[i]) << "in guide order";
        // The limits are in characters: 35 to 100 for the description, which is a single sentence,
        // and 30 to 125 for the tip, which may have up to three.
        EXPECT_GE(utf8_length(n.info), 35u);
        EXPECT_LE(utf8_length(n.info), 100u);
        EXPECT_EQ(sentences(n.info), 1);
        EXPECT_GE(utf8_length(n.tip), 30u);
        EXPECT_LE(utf8_length(n.tip), 125u);
        EXPECT_GE(sentences(n.tip), 1);
        EXPECT_LE(sentences(n.tip), 3);
        // A square bracket opens a tag in rich text, so one inside the prose could be taken for
        // markup and vanish from the page.
        EXPECT_EQ(n.info.find('['), std::string_view::npos);
        EXPECT_EQ(n.tip.find('['), std::string_view::npos);
    }
    ASSERT_EQ(guide::CODEX_BODIES.size(), game::LORE_PAGES.size());
    for (size_t i = 0; i < guide::CODEX_BODIES.size(); ++i) {
        const guide::CodexBody& b = guide::CODEX_BODIES[i];
        SCOPED_TRACE(std::string(b.id));
        // The bodies follow the order of the lore pages, which is also the order of the codex's
        // entries.
        EXPECT_EQ(b.id, game::LORE_PAGES[i].id);
        EXPECT_GE(utf8_length(b.body), 160u);
        EXPECT_LE(utf8_length(b.body), 300u);
        EXPECT_GE(sentences(b.body), 2);
        EXPECT_LE(sentences(b.body), 3);
        EXPECT_EQ(b.body.find('\n'), std::string_view::npos) << "one paragraph";
    }
    EXPECT_EQ(sentences(guide::SILVER_KEY_DESCRIPTION), 2);
    EXPECT_NE(guide::SILVER_KEY_DESCRIPTION.find("Ancient Key"), std::string_view::npos);
    EXPECT_EQ(sentences(guide::LORE_SCROLL_DESCRIPTION), 1);
    for (const guide::SourceLine& s : guide::ITEM_SOURCES) EXPECT_EQ(sentences(s.sentence), 1) << s.kind;
}

TEST(GuideProse, TheTwoPickyBossesNameWhatHurtsThem) {
    // These tips carry rules the player needs in the fight, so certain words must survive any
    // rewording. The search is case-sensitive.
    const std::string cyclops(guide::find_enemy_notes("cyclops_boss")->tip);
    for (const char* word : {"Melee is halved", "magic does nothing", "crossbow", "double", "no aim"})
        EXPECT_NE(cyclops.find(word), std::string::npos) << word;
    const std::string golem(guide::find_enemy_notes("stone_golem_boss")->tip);
    for (const char* word : {"Arrows do nothing", "melee is halved", "Water hits double", "barely", "shield"})
        EXPECT_NE(golem.find(word), std::string::npos) << word;
}

TEST(GuideTables, NamesDropsAndNotesFollowTheirTables) {
    struct Case {
        const char* id;
        const char* name;
        std::string_view drops;
    };
    for (const Case& c : {
             Case{"slime", "Slime", guide::DROPS_COMMON},
             Case{"blue_slime", "Blue Slime", guide::DROPS_COMMON},
             Case{"flying_creature", "Cave Bat", guide::DROPS_COMMON},
             Case{"forest_bear", "Terror Bear", guide::DROPS_COMMON},
             Case{"knight_templar", "Knight Templar", guide::DROPS_HEAVY},
             Case{"goblin_king", "Goblin King", guide::DROPS_HEAVY},
             Case{"green_slime_boss", "Green Mother Slime", guide::DROPS_BOSS},
             Case{"slime_boss", "Mother Slime", guide::DROPS_BOSS},
             Case{"cyclops_boss", "Cyclops", guide::DROPS_BOSS},
         }) {
        EXPECT_EQ(guide::enemy_name(c.id), c.name) << c.id;
        EXPECT_EQ(guide::drop_text(c.id), c.drops) << c.id;
    }
    // The rows above compare with the constants themselves, so the wording is fixed here once.
    EXPECT_EQ(guide::DROPS_BOSS, "Gold - boss relic - rare material chance");
    EXPECT_EQ(guide::DROPS_HEAVY, "Extra gold - potion - rare material");
    EXPECT_EQ(guide::DROPS_COMMON, "Gold - rare potion");
    // 50 names by the word rule, 13 of the guide's own.
    int own = 0;
    // A name counts as the guide's own when it differs from the words of its id: "flying_creature"
    // is shown as "Cave Bat". With 63 ids, 13 such names leave 50 that follow the rule.
    for (std::string_view id : game::FIELD_GUIDE_IDS)
        own += guide::enemy_name(id) != game::id_words(id) ? 1 : 0;
    EXPECT_EQ(own, 13);

    // Weakness comes first and resistance second, with three spaces between the coloured parts. A
    // boss with an opening has that in place of both, and an enemy without a note gets an empty
    // string.
    EXPECT_EQ(guide::matchup_note_markup("cyclops_boss"),
              "[color=#74c98a]Weakness  Crossbow[/color]   [color=#e27a6f]Resists  Magic[/color]");
    EXPECT_EQ(guide::matchup_note_markup("stone_golem_boss"),
              "[color=#74c98a]Weakness  Water[/color]   [color=#e27a6f]Resists  Magic[/color]");
    EXPECT_EQ(guide::matchup_note_markup("minotaur_boss"),
              "[color=#f2d27a]Opening  after charge recovery[/color]");
    EXPECT_EQ(guide::matchup_note_markup("slime"), "");
}

TEST(GuideTables, ThePictureIsTheFirstFileOfTheChainInTheVisualKindsFolder) {
    const std::string dir = "assets/sprites/enemies/";
    struct Case {
        const char* what;
        const char* id;
        std::set<std::string> files;
        std::string picture;
    };
    // Each row lists the files that exist and the one to be picked. An attack frame alone gives no
    // picture, and the acid slime takes the green slime's folder even though its own folder has a
    // portrait.
    const Case cases[] = {
        {"portrait first",
         "slime",
         {dir + "slime/portrait.png", dir + "slime/idle_00.png"},
         dir + "slime/portrait.png"},
        {"idle frames only",
         "orc",
         {dir + "orc/idle_00.png", dir + "orc/move_00.png"},
         dir + "orc/idle_00.png"},
        {"wake only", "mimic", {dir + "mimic/wake_00.png"}, dir + "mimic/wake_00.png"},
        {"none", "troll", {dir + "troll/attack_00.png"}, ""},
        {"a borrowed folder",
         "acid_slime",
         {dir + "green_slime/portrait.png", dir + "acid_slime/portrait.png"},
         dir + "green_slime/portrait.png"},
    };
    for (const Case& c : cases) {
        // Stands in for the file lookup, so the chain is tested without touching the content on
        // disk. It refers to the current row and is used only within this pass of the loop.
        auto exists = [&c](const std::string& p) { return c.files.count(p) > 0; };
        EXPECT_EQ(guide::enemy_picture_path(c.id, exists), c.picture) << c.what;
    }
}

TEST(GuideTables, TheCodexBadgeCountsUnreadPages) {
    EXPECT_EQ(guide::codex_badge(0), "Codex");
    // A negative count is treated as none, so the badge never shows a minus sign.
    EXPECT_EQ(guide::codex_badge(-1), "Codex");
    EXPECT_EQ(guide::codex_badge(2), "Codex  -  2 NEW");
}

// --- with the run record and the content tree ---

class GuideRecordTest : public qvtest::WorldTest {};

TEST_F(GuideRecordTest, EveryEnemyOfTheGameHasAPictureInTheContent) {
    // No lookup is passed here, so the paths are checked against the real content: an enemy added
    // without a portrait, idle or wake picture fails by its id.
    for (std::string_view id : game::FIELD_GUIDE_IDS) EXPECT_NE(guide::enemy_picture_path(id), "") << id;
}

TEST_F(GuideRecordTest, EveryItemHasANameATypeADescriptionASourceAndAnIconThatExists) {
    // Collects the names so that the size check after the loop finds duplicates: two items with
    // the same name would leave the set smaller than the id table.
    std::set<std::string> names;
    for (std::string_view id : guide::ITEM_GUIDE_IDS) {
        SCOPED_TRACE(std::string(id));
        const std::string name = guide::item_name(id, sd());
        EXPECT_FALSE(name.empty());
        names.insert(name);
        // The bare label "ITEM" does not count as a type; each kind needs a label of its own.
        EXPECT_NE(guide::item_type_label(id), "ITEM");
        EXPECT_FALSE(guide::item_description(id, sd()).empty());
        EXPECT_FALSE(guide::item_source(id).empty());
        EXPECT_TRUE(eng::resource_exists(std::string(guide::item_icon(id)))) << guide::item_icon(id);
        EXPECT_FALSE(guide::item_status(id, sd()).empty());
    }
    EXPECT_EQ(names.size(), guide::ITEM_GUIDE_IDS.size());
    // The four staffs share one icon; each relic has its own.
    EXPECT_EQ(guide::item_icon("weapon:StaffFire"), guide::item_icon("weapon:StaffLightning"));
    EXPECT_NE(guide::item_icon("relic:iron_edge"), guide::item_icon("relic:lucky_coin"));
    EXPECT_EQ(guide::item_name("utility:lore_scroll", sd()), "Ancient Scroll");
    EXPECT_EQ(guide::item_name("weapon:StaffWater", sd()), "Water Staff");
    EXPECT_EQ(guide::item_type_label("material:runic_catalyst"), "UPGRADE MATERIAL");
    EXPECT_EQ(guide::item_type_label("utility:silver_key"), "DUNGEON ITEM");
}

TEST_F(GuideRecordTest, ItemStatusesReadTheRunRecord) {
    sd().ensure_weapon_copy("Sword");
    EXPECT_EQ(guide::item_status("weapon:Sword", sd()), "Lv1  •  Copies 1");
    // The sword starts with 1 copy, and two more make 3. Merging returns the new level, 2, and
    // uses up one copy, which leaves the 2 shown.
    sd().register_weapon_copy("Sword");
    sd().register_weapon_copy("Sword");
    ASSERT_EQ(sd().merge_weapon("Sword"), 2);
    EXPECT_EQ(guide::item_status("weapon:Sword", sd()), "Lv2  •  Copies 2") << "one copy used up";

    sd().keys = 2;
    EXPECT_EQ(guide::item_status("utility:silver_key", sd()), "Owned 2");
    sd().keys = 0;
    // A count of zero is still written out, so an item that was spent reads differently from one
    // never found.
    EXPECT_EQ(guide::item_status("utility:silver_key", sd()), "Owned 0");

    EXPECT_EQ(guide::item_status("utility:lore_scroll", sd()), "Pages 0 / 10");
    sd().unlock_lore_page("mimics");
    sd().unlock_lore_page("shrines");
    EXPECT_EQ(guide::item_status("utility:lore_scroll", sd()), "Pages 2 / 10");

    // The status tells only whether the relic is held: without it the text is "Discovered", even
    // though nothing was registered here. Hiding unknown items is left to the page.
    EXPECT_EQ(guide::item_status("relic:iron_edge", sd()), "Discovered");
    sd().add_relic("iron_edge");
    EXPECT_EQ(guide::item_status("relic:iron_edge", sd()), "Acquired");

    sd().add_potion("haste", 3);
    EXPECT_EQ(guide::item_status("potion:haste", sd()), "Owned 3");
    // Materials use the same wording as potions, and one that was never picked up counts as 0.
    EXPECT_EQ(guide::item_status("material:upgrade_powder", sd()), "Owned 0");
}

TEST_F(GuideRecordTest, TheCodexOpensOnTheLowestUnreadPageElseTheFirst) {
    EXPECT_EQ(guide::codex_opening_index(sd()), 0) << "nothing found";
    // The later page is unlocked first on purpose, so that an opening chosen by time of discovery
    // would give 7 and fail.
    sd().unlock_lore_page("mimics");       // the eighth
    sd().unlock_lore_page("stone_crypt");  // the third
    sd().unlock_lore_page("enchanted_grove");
    // Read at once, so this page is found but must not be chosen at any step below.
    sd().mark_lore_read("enchanted_grove");
    EXPECT_EQ(guide::codex_opening_index(sd()), 2);
    sd().mark_lore_read("stone_crypt");
    // With index 2 read, the mimics page at index 7 is the only unread one left.
    EXPECT_EQ(guide::codex_opening_index(sd()), 7);
    sd().mark_lore_read("mimics");
    EXPECT_EQ(guide::codex_opening_index(sd()), 0) << "found, none unread, the first page locked";
}

}  // namespace
