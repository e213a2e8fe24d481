/*
 * Checks the plain rules behind the in-run dialogs without starting a scene: JSON becomes an event
 * definition, ids become labels and icons, a boss kill becomes a list of reward relics, and a run
 * record becomes rows of text. The tests call free functions in the game namespace and compare
 * what they return, so they can run in any order. Random numbers appear only in the boss reward
 * test, which seeds its own generators.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "scenes/DialogRules.h"
#include "scenes/ui/Theme.h"

using game::DialogChoice;
using nlohmann::json;

namespace {

TEST(RunEventDefinitionReading, ShapesOfChoices) {
    // Choices as an object, or any other non-list value: no dialog at all.
    EXPECT_FALSE(game::read_run_event_definition(json{{"title", "Shrine"}, {"choices", {{"id", "pray"}}}}));
    EXPECT_FALSE(game::read_run_event_definition(json{{"choices", "pray"}}));
    // Here the root itself is not an object: first a list, then the null value that json() builds.
    // The reader must check the root's type before it looks up a key, and answer with no
    // definition instead of throwing.
    EXPECT_FALSE(game::read_run_event_definition(json::array({1, 2})));
    EXPECT_FALSE(game::read_run_event_definition(json()));

    // A list holding a number and two objects: two choices, in order.
    auto def = game::read_run_event_definition(
        json{{"choices", json::array({7, {{"id", "pray"}, {"text", "Pray"}}, {{"id", "leave"}}})}});
    // ASSERT, not EXPECT, because the lines below dereference def and index its choices. The
    // number 7 is skipped without leaving a gap, so "pray" lands at index 0.
    ASSERT_TRUE(def);
    ASSERT_EQ(def->choices.size(), 2u);
    EXPECT_EQ(def->choices[0].id, "pray");
    EXPECT_EQ(def->choices[0].text, "Pray");
    EXPECT_EQ(def->choices[1].id, "leave");
    // The second object has no "text", so its label is made from its id: "leave" gives "Leave".
    EXPECT_EQ(def->choices[1].text, "Leave");
}

// The braces decide the JSON shape. A list of two-item lists that each start with a string becomes
// an object, so {{"r", 1}} is an object, while {0.1, 0.2, 0.3} stays an array.
TEST(RunEventDefinitionReading, EveryFieldHasADefault) {
    auto def = game::read_run_event_definition(
        json{{"title", 3},
             {"choices", json::array({json::object(),
                                      {{"id", "search"}},
                                      {{"id", "open_chest"}, {"text", "  "}},
                                      {{"id", 5}, {"text", "Odd"}, {"accent", "#ff0000"}},
                                      {{"id", "a"}, {"accent", {0.1, 0.2, 0.3}}},
                                      {{"id", "b"}, {"accent", {0.1, "x", 0.3}}},
                                      {{"id", "c"}, {"accent", {{"r", 1}}}}})}});
    ASSERT_TRUE(def);
    // A title of the wrong type is replaced by the default, not converted: 3 does not become "3".
    // The subtitle has no key at all and ends up empty.
    EXPECT_EQ(def->title, "Dungeon Event");
    EXPECT_EQ(def->subtitle, "");
    ASSERT_EQ(def->choices.size(), 7u);
    // An empty object is still a choice. The id defaults first and the label follows from it, so
    // {} reads as "leave" with the text "Leave".
    EXPECT_EQ(def->choices[0].id, "leave");
    EXPECT_EQ(def->choices[0].text, "Leave");
    EXPECT_EQ(def->choices[0].accent, game::theme::RUN_EVENT_ACCENT);
    EXPECT_EQ(def->choices[1].text, "Search");
    // Text made only of spaces counts as missing, so the label falls back to the id: "open_chest"
    // gives "Open Chest".
    EXPECT_EQ(def->choices[2].text, "Open Chest");
    // The fallback works field by field. The numeric id 5 turns into "leave", yet the accent
    // beside it is kept, and "#ff0000" parses to opaque red.
    EXPECT_EQ(def->choices[3].id, "leave");
    EXPECT_EQ(def->choices[3].accent, eng::Color(1, 0, 0, 1));
    EXPECT_EQ(def->choices[4].accent, eng::Color(0.1f, 0.2f, 0.3f, 1.0f));
    // One bad component rejects the whole accent: {0.1, "x", 0.3} gives the theme colour, not a
    // mix of the two. An accent given as an object is treated alike.
    EXPECT_EQ(def->choices[5].accent, game::theme::RUN_EVENT_ACCENT);
    EXPECT_EQ(def->choices[6].accent, game::theme::RUN_EVENT_ACCENT);

    // No "choices" key: the empty list, so a dialog whose only way out the controller adds.
    auto bare = game::read_run_event_definition(json{{"title", "Quiet"}, {"subtitle", "Nothing here."}});
    // A missing "choices" key still yields a definition, unlike the string or object under that
    // key in the test above, which yields none.
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->title, "Quiet");
    EXPECT_EQ(bare->subtitle, "Nothing here.");
    EXPECT_TRUE(bare->choices.empty());
}

TEST(RunEventDefinitionReading, IdsBecomeLabels) {
    // Underscores separate words, and leading, trailing or doubled ones leave no extra spaces:
    // "_a__b_" gives "A B". Letters after the first of a word are lowered, so "HEALTH" gives
    // "Health".
    const std::pair<const char*, const char*> cases[] = {{"search", "Search"},
                                                         {"fortune_shrine", "Fortune Shrine"},
                                                         {"HEALTH", "Health"},
                                                         {"_a__b_", "A B"},
                                                         {"", ""}};
    for (auto [id, label] : cases) EXPECT_EQ(game::capitalize_id(id), label) << id;
}

TEST(RunEventChoiceIcons, ByKindAndChoice) {
    struct Case {
        const char* kind;
        const char* id;
        const char* path;  // null: none
        bool weapon;
    };
    // The icon depends on kind and id together: "leave" at a cursed chest has none. The two shrine
    // rows with id "x" get their rune although "x" names no real option. The "upgrade" row sets
    // the weapon flag and leaves the path null.
    const Case cases[] = {
        {"cursed_chest", "open", "assets/sprites/variety/marker_alert.png", false},
        {"cursed_chest", "leave", nullptr, false},
        {"treasure_choice", "gold", "assets/sprites/variety/marker_coin.png", false},
        {"treasure_choice", "potions", "assets/sprites/items/potions/green.png", false},
        {"treasure_choice", "upgrade", nullptr, true},
        {"treasure_choice", "relic", nullptr, false},
        {"blood_shrine", "offer", "assets/sprites/variety/brimol_rune_1.png", false},
        {"chaos_shrine", "x", "assets/sprites/variety/brimol_rune_2.png", false},
        {"fortune_shrine", "x", "assets/sprites/variety/brimol_rune_3.png", false},
        {"challenge", "accept", "assets/sprites/ui/brimol/minimap_icon_star_yellow.png", false},
        {"floor_event", "help", "assets/sprites/variety/marker_plus.png", false},
        {"floor_event", "trade", "assets/sprites/variety/marker_coin.png", false},
        {"floor_event", "rob", nullptr, false},
        {"lore", "read", nullptr, false},
    };
    for (const Case& c : cases) {
        game::ChoiceIcon icon = game::run_event_choice_icon(c.kind, c.id);
        EXPECT_EQ(icon.current_weapon, c.weapon) << c.kind << " " << c.id;
        // Building a std::string from a null pointer is undefined, so null is mapped to "" on both
        // sides first. A null path and an empty path therefore compare as equal here.
        EXPECT_EQ(icon.path ? std::string(icon.path) : "", c.path ? std::string(c.path) : "")
            << c.kind << " " << c.id;
    }
}

TEST(BossRewardCandidates, SignatureFirstThenShuffledGeneralRelics) {
    const std::vector<std::string> general = {"iron_edge", "swift_boots", "blink_feather", "arcane_clock"};
    std::set<std::vector<std::string>> orders;
    // With the signature fixed in front, four general relics fill two places in 4 x 3 = 12
    // possible orders. Forty seeds must show more than four of them, which a fixed order could not
    // do.
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        eng::Pcg32 rng(seed);
        auto c = game::boss_reward_candidates("slime_core", false, general, rng);
        ASSERT_EQ(c.size(), 3u);
        EXPECT_EQ(c[0], "slime_core");
        EXPECT_NE(c[1], c[2]);
        // Starts at 1 because slot 0 holds the signature relic, which is not in the general list.
        for (size_t i = 1; i < 3; ++i)
            EXPECT_NE(std::find(general.begin(), general.end(), c[i]), general.end());
        orders.insert(c);
    }
    EXPECT_GT(orders.size(), 4u) << "the general relics come in a shuffled order";

    // Signature held (or none): three general relics.
    eng::Pcg32 rng(7);
    auto held = game::boss_reward_candidates("slime_core", true, general, rng);
    EXPECT_EQ(held.size(), 3u);
    EXPECT_EQ(std::count(held.begin(), held.end(), "slime_core"), 0);
    EXPECT_EQ(game::boss_reward_candidates("", false, general, rng).size(), 3u);
    // Fewer left than three; a signature relic that is also general is not offered twice.
    EXPECT_EQ(game::boss_reward_candidates("", false, {"lucky_coin"}, rng),
              std::vector<std::string>{"lucky_coin"});
    EXPECT_EQ(game::boss_reward_candidates("lucky_coin", false, {"lucky_coin"}, rng),
              std::vector<std::string>{"lucky_coin"});
    // With the signature held and no general relics left the list is empty, so a caller cannot
    // count on a first element.
    EXPECT_TRUE(game::boss_reward_candidates("slime_core", true, {}, rng).empty());
}

TEST(RunSummaryRows, FourteenPairsInOrderWithTheRunTime) {
    game::RunSummaryRecord r;
    r.floor = 4;
    // 62 * 60 + 5 is 3725 seconds. The minutes do not roll over into hours, so the row reads
    // "62:05".
    r.seconds = 62 * 60 + 5;
    r.kills = 31;
    r.weapon = "Crossbow";
    r.cause = "Minotaur";
    auto rows = game::run_summary_rows(r);
    ASSERT_EQ(rows.size(), 14u);
    // The value checks below use fixed indexes (11 is Weapon, 12 is Cause), so a row added or
    // moved changes this table and those indexes together.
    const char* labels[] = {"Floor",  "Run time", "Enemies",     "Elites", "Bosses", "Rooms", "Secrets",
                            "Chests", "Damage",   "Gold gained", "Relics", "Weapon", "Cause", "Codex pages"};
    for (size_t i = 0; i < 14; ++i) EXPECT_EQ(rows[i].label, labels[i]);
    EXPECT_EQ(rows[0].value, "4");
    EXPECT_EQ(rows[1].value, "62:05");
    EXPECT_EQ(rows[2].value, "31");
    EXPECT_EQ(rows[11].value, "Crossbow");
    EXPECT_EQ(rows[12].value, "Minotaur");
    // The braces build a default record, whose unset weapon and cause are shown as words instead
    // of blanks.
    EXPECT_EQ(game::run_summary_rows({})[11].value, "None");
    EXPECT_EQ(game::run_summary_rows({})[12].value, "Unknown");

    // Negative times clamp to zero, both parts are padded to two digits, and the minutes may grow
    // wider: 6000 / 60 gives "100:00".
    const std::pair<int64_t, const char*> times[] = {
        {0, "00:00"}, {-5, "00:00"}, {59, "00:59"}, {6000, "100:00"}};
    for (auto [s, text] : times) EXPECT_EQ(game::format_run_time(s), text) << s;
}

TEST(ShopOffers, ButtonTexts) {
    std::vector<std::string> texts;
    for (const auto& offer : game::SHOP_OFFERS) texts.push_back(game::shop_button_text(offer));
    // Comparing the whole vector checks the number of offers, their order and their prices at
    // once.
    EXPECT_EQ(texts, (std::vector<std::string>{"Heal +25 HP  -  6g", "Mystery Potion  -  9g",
                                               "Weapon Upgrade  -  14g", "Silver Key  -  12g",
                                               "Random Relic  -  24g"}));
}

TEST(DialogChoices, ADialogWithoutChoicesStillOffersAWayOut) {
    auto none = game::usable_dialog_choices({});
    ASSERT_EQ(none.size(), 1u);
    EXPECT_EQ(none[0].id, "leave");
    EXPECT_EQ(none[0].text, "Leave");
    // A list that already has a choice comes back without an added "leave", so the size stays 1.
    auto given = game::usable_dialog_choices({{"pray", "Pray", {1, 0, 0, 1}}});
    ASSERT_EQ(given.size(), 1u);
    EXPECT_EQ(given[0].id, "pray");
}

}  // namespace
