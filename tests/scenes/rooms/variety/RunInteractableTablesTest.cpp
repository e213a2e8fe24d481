// The run events' tables: each kind's dialog as the dialog reads it, the prompts, the footprints
// and the pieces of each look.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "scenes/DialogRules.h"
#include "scenes/rooms/variety/RunInteractableTables.h"
#include "scenes/ui/Theme.h"

using nlohmann::json;

namespace {

// One expected button. The test compares id and text as they stand, and a missing accent must show
// up as a missing key in the JSON, not as some default colour written out.
struct WantChoice {
    const char* id;
    const char* text;
    std::optional<eng::Color> accent;  // none: the dialog's default
};
// One row per kind. kind is the string handed to run_event_definition, and the order of choices
// matters because buttons are compared by index.
struct WantDialog {
    const char* kind;
    const char* title;
    const char* subtitle;
    std::vector<WantChoice> choices;
};

// The accent the caller passes in. It matches none of the fixed colours below, so a row expecting
// it proves that the kind takes the caller's colour. In the table these are the first choices of
// the four corridor kinds.
constexpr eng::Color kAccent{0.25f, 0.5f, 0.75f, 1.0f};
// The colour of the way out in the kinds that fix their own colours. The corridor kinds and the
// fallback leave that button without an accent instead.
constexpr eng::Color kGrey{0.38f, 0.45f, 0.42f, 1.0f};
// Alpha is filled in only to make a whole colour. The accents are compared as three numbers, so it
// is never checked.
eng::Color rgb(float r, float g, float b) {
    return {r, g, b, 1.0f};
}

TEST(RunEventTables, EveryKindsDialogWordForWord) {
    const std::vector<WantDialog> want = {
        {"cursed_chest",
         "Cursed Cache",
         "Power is never free.",
         {{"accept", "Take relic  -  lose 20 HP", rgb(0.7f, 0.36f, 0.72f)}, {"leave", "Leave it", kGrey}}},
        {"treasure_choice",
         "Treasure Choice",
         "Choose one reward. The others fade.",
         {{"gold", "+18 Gold", rgb(0.9f, 0.72f, 0.28f)},
          {"potions", "2 Random Potions", rgb(0.54f, 0.78f, 0.96f)},
          {"upgrade", "Upgrade current weapon", rgb(0.62f, 0.82f, 0.56f)}}},
        {"blood_shrine",
         "Blood Shrine",
         "A blade-shaped rune drinks warmth from the air.",
         {{"accept", "-20 HP  -  +10 damage this floor", rgb(0.82f, 0.28f, 0.3f)},
          {"leave", "Leave", kGrey}}},
        {"fortune_shrine",
         "Fortune Shrine",
         "Feed it gold. Hope it likes you.",
         {{"accept", "Offer 10 Gold", rgb(0.86f, 0.7f, 0.3f)}, {"leave", "Leave", kGrey}}},
        {"chaos_shrine",
         "Chaos Shrine",
         "One blessing. One sting. No refunds.",
         {{"accept", "Invoke Chaos", rgb(0.68f, 0.42f, 0.88f)}, {"leave", "Leave", kGrey}}},
        {"challenge",
         "Trial Stone",
         "Clear the room, then summon an elite re-challenge.",
         {{"accept", "Start Rechallenge", rgb(0.92f, 0.5f, 0.28f)}, {"leave", "Not now", kGrey}}},
        {"reward_choice",
         "Room Reward",
         "Choose one. The others fade.",
         {{"gold", "+12 Gold", rgb(0.9f, 0.72f, 0.28f)},
          {"heal", "Heal 20 HP", rgb(0.52f, 0.82f, 0.58f)},
          {"upgrade", "Upgrade current weapon", rgb(0.62f, 0.82f, 0.96f)}}},
        {"corridor_backpack",
         "Abandoned Backpack",
         "Someone left in a hurry.",
         {{"search", "Search it", kAccent}, {"leave", "Leave it", std::nullopt}}},
        {"corridor_corpse",
         "Fallen Delver",
         "A key glints beneath a broken gauntlet.",
         {{"search", "Take what remains", kAccent}, {"leave", "Leave", std::nullopt}}},
        {"corridor_merchant",
         "Wandering Trader",
         "One quick deal before the next room.",
         {{"trade", "10 Gold  -  random potion", kAccent}, {"leave", "Move on", std::nullopt}}},
        {"corridor_altar",
         "Cursed Altar",
         "A cold rune asks for blood.",
         {{"accept", "Lose 10 HP  -  gain 12 Gold", kAccent}, {"leave", "Leave", std::nullopt}}},
        {"floor_event",
         "Wounded Wanderer",
         "A stranded delver guards a half-empty pack.",
         {{"help", "Give 5 Gold  -  receive a potion", rgb(0.52f, 0.78f, 0.58f)},
          {"trade", "Trade 10 HP  -  take 15 Gold", rgb(0.82f, 0.54f, 0.3f)},
          {"leave", "Move on", kGrey}}},
        // Any other kind: its label as the title and one way out.
        {"mystery_well", "OLD WELL", "", {{"leave", "Close", std::nullopt}}},
    };
    for (const WantDialog& w : want) {
        SCOPED_TRACE(w.kind);
        // Every kind gets the same label, but only the unknown one may show it. A known kind that
        // used "OLD WELL" as its title would fail on its own row.
        const json def = game::run_event_definition(w.kind, "OLD WELL", kAccent);
        EXPECT_EQ(def["title"], w.title);
        EXPECT_EQ(def["subtitle"], w.subtitle);
        // The loop below indexes both lists with the same i, and reading past the end of a const
        // JSON array is undefined. A wrong count therefore has to end the test here, which also
        // leaves the later rows unchecked.
        ASSERT_EQ(def["choices"].size(), w.choices.size());
        for (size_t i = 0; i < w.choices.size(); ++i) {
            const json& c = def["choices"][i];
            EXPECT_EQ(c["id"], w.choices[i].id);
            EXPECT_EQ(c["text"], w.choices[i].text);
            // The absent accent is tested with contains, since operator[] on a const JSON object
            // must not be given a key that is not there.
            if (!w.choices[i].accent) {
                EXPECT_FALSE(c.contains("accent")) << c.dump();
                continue;
            }
            const eng::Color a = *w.choices[i].accent;
            // This comparison has no tolerance. The JSON holds floats widened to double, so a
            // definition built from 0.7 instead of 0.7f would not match even though it looks the
            // same on screen.
            EXPECT_EQ(c["accent"], json::array({a.r, a.g, a.b})) << c.dump();
        }
        // The dialog reads it as it stands: the same buttons, none added.
        auto read = game::read_run_event_definition(def);
        // Stops the test before the two dereferences below if the reader rejects the definition.
        ASSERT_TRUE(read);
        EXPECT_EQ(read->choices.size(), w.choices.size());
        EXPECT_EQ(read->title, w.title);
    }
}

// Walks the real table rather than a copied list, so a newly added kind is checked at once. It
// must offer a "leave" choice or be named here as a kind where one reward has to be picked.
TEST(RunEventTables, OnlyThePaidAndRitualKindsLetThePlayerWalkAway) {
    for (const game::RunEventKindRow& row : game::RUN_EVENT_KINDS) {
        const json def = game::run_event_definition(row.kind, "X", kAccent);
        bool has_leave = false;
        // Collects over all the choices, so the way out may stand at any place in the list.
        for (const json& c : def["choices"]) has_leave |= c["id"] == "leave";
        const bool pick_one = row.kind == "treasure_choice" || row.kind == "reward_choice";
        EXPECT_EQ(has_leave, !pick_one) << row.kind;
    }
}

// A prompt is a device part and a verb chosen by kind: touch turns "E - PRAY" into "TAP - PRAY". A
// kind without a row, the empty string included, falls back to INSPECT.
TEST(RunEventTables, PromptsByKindAndDevice) {
    struct Case {
        const char* kind;
        bool touch;
        const char* prompt;
    } cases[] = {
        {"blood_shrine", false, "E - PRAY"},
        {"blood_shrine", true, "TAP - PRAY"},
        {"challenge", false, "E - RECHALLENGE"},
        {"cursed_chest", false, "E - OPEN"},
        {"reward_choice", true, "TAP - OPEN"},
        {"corridor_merchant", false, "E - TALK"},
        {"floor_event", false, "E - TALK"},
        {"corridor_altar", false, "E - PRAY"},
        {"corridor_corpse", false, "E - OPEN"},
        {"mystery_well", false, "E - INSPECT"},
        {"", true, "TAP - INSPECT"},
    };
    for (const Case& c : cases) EXPECT_EQ(game::run_event_prompt(c.kind, c.touch), c.prompt) << c.kind;
}

// An empty size means that the kind is known but has nothing solid under it. That differs from an
// unknown kind, for which there is no row at all.
TEST(RunEventTables, FootprintsOnlyUnderChestsShrinesAndTheStone) {
    struct Case {
        const char* kind;
        eng::Vec2 size;
    } cases[] = {
        {"cursed_chest", {11, 7}},   {"treasure_choice", {11, 7}}, {"blood_shrine", {10, 8}},
        {"fortune_shrine", {10, 8}}, {"chaos_shrine", {10, 8}},    {"challenge", {10, 8}},
        {"reward_choice", {}},       {"corridor_backpack", {}},    {"corridor_corpse", {}},
        {"corridor_merchant", {}},   {"corridor_altar", {}},       {"floor_event", {}},
    };
    for (const Case& c : cases) {
        const game::RunEventKindRow* row = game::find_run_event_kind(c.kind);
        // The row is dereferenced on the next line, so a kind missing from the table has to end
        // the test here.
        ASSERT_NE(row, nullptr) << c.kind;
        EXPECT_EQ(row->footprint, c.size) << c.kind;
    }
    EXPECT_EQ(game::find_run_event_kind("mystery_well"), nullptr);
}

// Unlike find_run_event_kind, run_event_look gives back a reference and so must have an answer for
// any string. The last row pins that fallback: a skull shrine at 0.6 with no extras.
TEST(RunEventTables, LooksPerKind) {
    using S = game::RunEventSprite;
    struct Case {
        const char* kind;
        S body;
        float scale;
        // Blood shrine uses rune 0, so having no rune is written as NO_RUNE and not as zero.
        int rune;
        S marker;
        // The two flags are independent, and neither follows from having a rune. The trial stone
        // has a ring without side runes, and the corridor altar has rune 1 with neither.
        bool side_runes, ring;
    } cases[] = {
        {"cursed_chest", S::CursedChest, 1.45f, game::NO_RUNE, S::AlertMarker, false, false},
        {"treasure_choice", S::TreasureChest, 1.45f, game::NO_RUNE, S::CoinMarker, false, false},
        {"blood_shrine", S::WingedShrine, 0.58f, 0, S::None, true, true},
        {"fortune_shrine", S::SkullShrine, 0.64f, 2, S::CoinMarker, true, true},
        {"chaos_shrine", S::WingedShrine, 0.58f, 1, S::None, true, true},
        {"challenge", S::TrialStatue, 0.92f, 1, S::StarMarker, false, true},
        {"reward_choice", S::TreasureChest, 1.25f, game::NO_RUNE, S::StarMarker, false, false},
        {"corridor_backpack", S::TreasureChest, 0.82f, game::NO_RUNE, S::None, false, false},
        {"corridor_corpse", S::Wanderer, 0.68f, game::NO_RUNE, S::None, false, false},
        {"corridor_merchant", S::Wanderer, 0.74f, game::NO_RUNE, S::CoinMarker, false, false},
        {"corridor_altar", S::SkullShrine, 0.58f, 1, S::None, false, false},
        {"floor_event", S::Wanderer, 0.72f, game::NO_RUNE, S::PlusMarker, false, false},
        {"mystery_well", S::SkullShrine, 0.6f, game::NO_RUNE, S::None, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        const game::RunEventLookRow& look = game::run_event_look(c.kind);
        EXPECT_EQ(look.body, c.body);
        EXPECT_FLOAT_EQ(look.body_scale, c.scale);
        EXPECT_EQ(look.rune, c.rune);
        EXPECT_EQ(look.marker, c.marker);
        EXPECT_EQ(look.shrine_runes, c.side_runes);
        EXPECT_EQ(look.ritual_ring, c.ring);
    }
    // The few pieces only one kind has.
    EXPECT_EQ(game::run_event_look("blood_shrine").side_prop, S::Goblet);
    // An offset from the event's own position. The node test finds the SideProp child at the same
    // (10, 6).
    EXPECT_EQ(game::run_event_look("blood_shrine").side_prop_at, eng::Vec2(10, 6));
    EXPECT_FLOAT_EQ(game::run_event_look("corridor_corpse").body_rotation, -1.25f);
    // The wanderer and the merchant share one sprite but stand 2 px apart in height, so the offset
    // belongs to the kind and cannot be looked up by body.
    EXPECT_EQ(game::run_event_look("floor_event").body_at, eng::Vec2(0, 0));
    EXPECT_EQ(game::run_event_look("corridor_merchant").body_at, eng::Vec2(0, -2));
    // Compares the characters of the path, where a plain equality check would compare two
    // pointers.
    EXPECT_STREQ(game::run_event_sprite_path(S::Wanderer), "assets/sprites/enemies/soldier/idle_00.png");
}

}  // namespace
