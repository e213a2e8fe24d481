// The slot file: its exact text, the read rules, the HP migration, the floor lowering on
// load, the summary, and what happens to files that cannot be read.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "SaveTestSupport.h"

using game::SavedData;
using nlohmann::json;

namespace {

class SlotFile : public qvtest::SaveTest {};

// Builds a weapon as the save code meets it in the weapons list: a node whose "source_scene_path"
// meta says which scene it came from. Saving writes that meta into weapon_paths, and a node
// without it is left out of the file. The caller owns the node and hands it on to the list.
std::unique_ptr<eng::Node> stored_weapon(const std::string& name, const std::string& path) {
    auto n = std::make_unique<eng::Node>(name);
    n->set_meta("source_scene_path", path);
    return n;
}

}  // namespace

TEST_F(SlotFile, WritesTheGoldenFileByteForByte) {
    sd().start_new_slot(0);
    // The clock moves 100 seconds on after the slot was started, so run_started_unix (1700000000)
    // and saved_unix (1700000100) differ in the expected text and cannot be swapped unnoticed. Set
    // before start_new_slot, it would give both the same value.
    set_now(1700000100);
    sd().num_floor = 4;
    // Going through a double anywhere on the way to the file would turn this into
    // 9007199254740992.
    sd().floor_seed = 9007199254740993LL;  // 2^53 + 1: not representable as a double
    sd().hp = 87;
    sd().gold = 42;
    sd().keys = 1;
    sd().potion_counts["health"] = 1;
    // Deliberately not in alphabetical order: the file must keep the order of this list, while the
    // keys of objects such as item_discovered come out sorted.
    sd().relic_ids = {"lucky_coin", "iron_edge"};
    sd().weapon_levels["BattleAxe"] = 2;
    sd().weapon_copies["BattleAxe"] = 1;
    sd().weapon_traits["BattleAxe"] = "keen";
    sd().run_kills = 3;
    sd().enemy_kill_counts["slime"] = 3;
    sd().enemy_discovered["slime"] = true;
    // Both relic entries are set by hand because saving infers no discoveries: the expected text
    // has no "weapon:BattleAxe", although that weapon is carried. Inference happens on load.
    sd().item_discovered["relic:lucky_coin"] = true;
    sd().item_discovered["relic:iron_edge"] = true;
    sd().lore_pages = {"shrines"};
    sd().lore_unread = {"shrines"};
    // The order is floor, kind, target, progress, completed, so this reads 2 of 10 kills on floor
    // 4.
    sd().floor_mission = {4, "kills", 10, 2, false};
    sd().run_log = {"00:05  Found a key"};
    sd().weapons.push_back(stored_weapon("BattleAxe", "scenes/weapons/melee/BattleAxe"));
    sd().equipped_weapon_index = 1;
    sd().save_current_slot();

    // Fields left at their defaults are written too, such as the haste and power potions at 0 and
    // the empty tutorial_hints_seen. A new or renamed field, another indent or a new version
    // number therefore has to be carried over into this text.
    const std::string expected = R"({
  "enemy_discovered": {
    "slime": true
  },
  "enemy_kill_counts": {
    "slime": 3
  },
  "equipped_weapon_index": 1,
  "floor_chest_opened": false,
  "floor_key_collected": false,
  "floor_mission": {
    "completed": false,
    "floor": 4,
    "kind": "kills",
    "progress": 2,
    "target": 10
  },
  "floor_seed": 9007199254740993,
  "floor_shop_used": false,
  "gold": 42,
  "hp": 87,
  "item_discovered": {
    "relic:iron_edge": true,
    "relic:lucky_coin": true
  },
  "keys": 1,
  "last_spawn_room_index": -1,
  "lore_pages": [
    "shrines"
  ],
  "lore_unread": [
    "shrines"
  ],
  "material_counts": {
    "runic_catalyst": 0,
    "upgrade_powder": 0
  },
  "num_floor": 4,
  "potion_counts": {
    "haste": 0,
    "health": 1,
    "power": 0
  },
  "relic_ids": [
    "lucky_coin",
    "iron_edge"
  ],
  "run_bosses": 0,
  "run_chests": 0,
  "run_codex_discoveries": 0,
  "run_damage": 0,
  "run_elites": 0,
  "run_gold_gained": 0,
  "run_kills": 3,
  "run_log": [
    "00:05  Found a key"
  ],
  "run_rooms": 0,
  "run_secrets": 0,
  "run_started_unix": 1700000000,
  "saved_unix": 1700000100,
  "tutorial_hints_seen": {},
  "version": 6,
  "weapon_copies": {
    "BattleAxe": 1
  },
  "weapon_levels": {
    "BattleAxe": 2
  },
  "weapon_paths": [
    "scenes/weapons/melee/BattleAxe"
  ],
  "weapon_traits": {
    "BattleAxe": "keen"
  }
}
)";
    // Compares raw text instead of parsed JSON, so key order, indentation and the closing newline
    // count as well.
    EXPECT_EQ(slot_text(0), expected);
}

TEST_F(SlotFile, SavedRecordLoadsBackWithTheFloorLowered) {
    sd().start_new_slot(2);
    sd().num_floor = 4;
    // One below the largest value on purpose: a seed that is too large is read as the maximum
    // itself, so the maximum could not tell an exact round trip from a clamped one.
    sd().floor_seed = std::numeric_limits<int64_t>::max() - 1;
    sd().gold = 17;
    sd().relic_ids = {"stone_heart"};
    sd().weapons.push_back(stored_weapon("Crossbow", "scenes/weapons/ranged/Crossbow"));
    sd().save_current_slot();
    // A copy by value of the record part alone, taken before the instance is dropped. The weapon
    // nodes are not in it, which is why they are checked one by one below.
    game::RunRecord before = sd();

    // Drops the state in memory, so whatever the checks below see must have come from the file.
    SavedData::reset_instance();
    ASSERT_TRUE(sd().load_slot(2));
    EXPECT_EQ(sd().active_slot, 2);
    EXPECT_TRUE(sd().resume_same_floor);
    EXPECT_EQ(sd().num_floor, 3);  // the in-run scene adds 1 back when it starts the floor
    EXPECT_EQ(sd().get_slot_summary(2).floor, 4);
    EXPECT_EQ(sd().floor_seed, before.floor_seed);
    EXPECT_EQ(sd().gold, 17);
    ASSERT_EQ(sd().weapons.size(), 1u);
    EXPECT_EQ(sd().weapons[0]->get_name(), "Crossbow");
    EXPECT_EQ(sd().weapons[0]->get_meta("source_scene_path").to_string(), "scenes/weapons/ranged/Crossbow");
    // Discoveries are inferred from what the record holds, without writing.
    EXPECT_TRUE(sd().is_item_discovered("relic:stone_heart"));
    EXPECT_TRUE(sd().is_item_discovered("weapon:Crossbow"));
    // The count began anew with the new instance, so zero means that neither the load nor the
    // inferred discoveries caused a save.
    EXPECT_EQ(sd().slot_write_count(), 0u);

    // Only two differences between the saved and the loaded record are allowed: the lowered floor
    // and the inferred discoveries. Both are evened out here, then all else must match.
    before.num_floor = 3;
    before.item_discovered = sd().item_discovered;
    EXPECT_EQ(static_cast<game::RunRecord&>(sd()), before);
}

TEST_F(SlotFile, FloorNumberOnLoadAndInTheSummary) {
    // In each case the shown floor is the stored one forced into 1 to 2147483647, and the loaded
    // floor is one less. Forcing comes before the subtraction: -2147483648 becomes 1 and then 0,
    // where subtracting first would overflow.
    struct Case {
        const char* file;
        int loaded;
        int shown;
    } cases[] = {
        {R"({"version": 6, "num_floor": 4})", 3, 4},
        {R"({"version": 6, "num_floor": 0})", 0, 1},
        {R"({"version": 6})", 0, 1},
        {R"({"version": 6, "num_floor": -2147483648})", 0, 1},
        {R"({"version": 6, "num_floor": 1e40})", 2147483646, 2147483647},
    };
    // The instance is kept between cases, so a file without num_floor also proves that the floor
    // loaded by the case before does not linger.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        write_slot(1, c.file);
        ASSERT_TRUE(sd().load_slot(1));
        EXPECT_EQ(sd().num_floor, c.loaded);
        EXPECT_EQ(sd().get_slot_summary(1).floor, c.shown);
    }
}

// One file breaks many rules at once, and the load must still succeed: each bad value is repaired
// or dropped by itself and never costs the good values beside it.
TEST_F(SlotFile, ReadRulesRepairAMalformedFile) {
    json file = json::parse(R"({
      "version": 6, "num_floor": 4.9, "last_spawn_room_index": -7, "floor_seed": 1e30, "hp": -5,
      "equipped_weapon_index": -3, "keys": 1e300,
      "floor_key_collected": 1, "floor_chest_opened": "true", "floor_shop_used": true,
      "potion_counts": {"health": -4, "haste": 2.7, "elixir": 9}, "material_counts": [1, 2],
      "gold": "100",
      "relic_ids": ["iron_edge", "iron_edge", "not_a_relic", 7, "lucky_coin"],
      "weapon_levels": {"Sword": 7, "Crossbow": 0, "BattleAxe": "x"},
      "weapon_copies": {"Sword": 0, "Crossbow": -2, "WarHammer": 5},
      "weapon_traits": {"Sword": "keen", "Crossbow": "legendary", "WarHammer": 3},
      "run_kills": -10, "run_elites": 18446744073709551615, "run_damage": 12.75, "run_rooms": null,
      "run_started_unix": "yesterday",
      "enemy_kill_counts": {"slime": 3, "orc": -1, "bat": "many"},
      "enemy_discovered": {"goblin": true, "wolf": false, "imp": 1},
      "item_discovered": {"relic:iron_edge": true, "potion:health": "yes"},
      "tutorial_hints_seen": "weapon_merge",
      "lore_pages": ["shrines", "shrines", "unknown_page", "mimics"],
      "lore_unread": ["mimics", "stone_crypt", "mimics"],
      "floor_mission": [1, 2],
      "weapon_paths": ["scenes/weapons/melee/BattleAxe", "res://scenes/weapons/melee/Sword.tscn",
                       "scenes/characters/Enemies/Base/Boss", "", 5, "../../etc/passwd"],
      "unknown_key": {"deep": [1, 2, 3]}
    })");
    json log = json::array();
    for (int i = 1; i <= 100; ++i) log.push_back("line " + std::to_string(i));
    file["run_log"] = log;
    write_slot(0, file.dump());

    ASSERT_TRUE(sd().load_slot(0));
    // Turns the loaded state back into the JSON a save would hold, so one table can check the
    // fields by key. It also means num_floor appears here already lowered.
    json got = game::slot_record_to_json(sd().build_slot_record());
    const int kMax = std::numeric_limits<int>::max();
    struct Rule {
        const char* key;
        json expected;
    } rules[] = {
        {"num_floor", 3},  // 4.9 reads as 4, then lowered by one
        {"last_spawn_room_index", -7},
        {"floor_seed", std::numeric_limits<int64_t>::max()},
        {"hp", 0},
        {"equipped_weapon_index", 0},
        {"keys", kMax},
        {"floor_key_collected", false},
        {"floor_chest_opened", false},
        {"floor_shop_used", true},
        {"potion_counts", {{"health", 0}, {"haste", 2}, {"power", 0}}},
        {"material_counts", {{"upgrade_powder", 0}, {"runic_catalyst", 0}}},
        {"gold", 0},
        {"relic_ids", {"iron_edge", "lucky_coin"}},
        {"weapon_levels", {{"Sword", 3}, {"Crossbow", 1}}},
        {"weapon_copies", {{"Sword", 1}, {"Crossbow", 1}, {"WarHammer", 5}}},
        {"weapon_traits", {{"Sword", "keen"}}},
        {"run_kills", 0},
        {"run_elites", kMax},
        {"run_damage", 12},
        {"run_rooms", 0},
        {"run_started_unix", 1700000000},
        {"enemy_kill_counts", {{"slime", 3}, {"orc", 0}}},
        {"enemy_discovered", {{"goblin", true}, {"slime", true}}},
        {"tutorial_hints_seen", json::object()},
        {"lore_pages", {"shrines", "mimics"}},
        {"lore_unread", {"mimics"}},
        {"floor_mission", json::object()},
        {"weapon_paths", {"scenes/weapons/melee/BattleAxe", "scenes/weapons/melee/Sword"}},
    };
    for (const auto& r : rules) EXPECT_EQ(got[r.key], r.expected) << r.key;

    ASSERT_EQ(sd().run_log.size(), 80u);
    EXPECT_EQ(sd().run_log.front(), "line 21");
    EXPECT_EQ(sd().run_log.back(), "line 100");
    EXPECT_FALSE(got.contains("unknown_key"));
    // Inferred from the stocks, relics, keys, codex and weapons; the stored "yes" is not true.
    for (const char* id :
         {"relic:iron_edge", "relic:lucky_coin", "potion:haste", "utility:silver_key", "utility:lore_scroll",
          "weapon:Sword", "weapon:Crossbow", "weapon:WarHammer", "weapon:BattleAxe"})
        EXPECT_TRUE(sd().is_item_discovered(id)) << id;
    // The stock does not give it away either: its count of -4 was repaired to 0, while haste, with
    // 2 left, is inferred as discovered.
    EXPECT_FALSE(sd().is_item_discovered("potion:health"));
    // Every weapon entry outside the nine weapon scenes is dropped with a note in the log.
    EXPECT_TRUE(eng::log_contains("[Save] Slot 1 names an unknown weapon scene, dropped: scenes/characters"));
    EXPECT_TRUE(eng::log_contains("dropped: ../../etc/passwd"));
    // An entry that is no text, here the number 5, has no path to quote, so the log uses this
    // placeholder.
    EXPECT_TRUE(eng::log_contains("dropped: (not a text)"));
    // The summary counts the stored relic list as it stands.
    EXPECT_EQ(sd().get_slot_summary(0), (game::SlotSummary{true, 4, 0, kMax, 0, 5}));
}

// The scale does not simply follow the version number. Versions 1, 2 and 5 count in old points,
// worth 25 each without relics and capped at 100: 3 gives 75, 9 gives 100. Version 4 is taken as
// it stands. Version 3 depends on the run: hp 2 stays 2 on floor 1 with no rooms done, but is
// converted once num_floor or run_rooms shows progress, while 0 and 50 stay. Relics shift the
// result, so stone_heart allows 104.
TEST_F(SlotFile, HpMigrationAcrossVersions) {
    struct Case {
        const char* file;
        int hp;
    } cases[] = {
        {R"({"version": 6, "hp": 87})", 87},
        {R"({"version": 6, "hp": -5})", 0},
        {R"({"version": 4, "hp": 3})", 3},
        {R"({"hp": 3})", 75},  // no version: the 4-HP scale
        {R"({})", 100},        // no version, no hp: 4 of 4
        {R"({"version": 1, "hp": 1})", 25},
        {R"({"version": 2, "hp": 3, "relic_ids": ["slime_core"]})", 69},
        {R"({"version": 1, "hp": 5, "relic_ids": ["stone_heart"]})", 104},
        {R"({"version": 1, "hp": 3, "relic_ids": ["slime_core", "slime_core", "iron_edge"]})", 65},
        {R"({"version": 1, "hp": 9})", 100},
        {R"({"version": 5, "hp": 60})", 100},
        {R"({"version": 5, "hp": 2})", 50},
        {R"({"version": "6", "hp": 2})", 50},  // a version that is no number counts as 1
        {R"({"version": 3, "hp": 2, "num_floor": 3, "relic_ids": ["stone_heart", "slime_core"]})", 140},
        {R"({"version": 3, "hp": 2, "num_floor": 1, "run_rooms": 0, "relic_ids": ["stone_heart", "slime_core"]})",
         2},
        {R"({"version": 3, "hp": 2, "run_rooms": 1, "relic_ids": ["slime_core", "slime_core", "nope"]})",
         130},
        {R"({"version": 3, "hp": 1, "run_rooms": 2, "relic_ids": ["thorn_scale"]})", 118},
        {R"({"version": 3, "hp": 0, "num_floor": 5})", 0},
        {R"({"version": 3, "hp": 50, "num_floor": 5})", 50},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        write_slot(3, c.file);
        // The summary is read before the load, so it has to do the migration by itself; the slot
        // list and the loaded game must show the same HP.
        EXPECT_EQ(sd().get_slot_summary(3).hp, c.hp);
        ASSERT_TRUE(sd().load_slot(3));
        EXPECT_EQ(sd().hp, c.hp);
    }
}

TEST_F(SlotFile, SummaryOfStoredSlots) {
    write_slot(4, R"({"version": 6, "num_floor": 4, "hp": 55, "keys": -2, "gold": 31,
                      "relic_ids": ["iron_edge", "iron_edge", "no_relic"]})");
    // The fields are exists, floor, hp, keys, gold and relic count. Keys -2 shows as 0, but the
    // relic count is 3 because the repeated and the unknown id are counted here, though a load
    // would drop them.
    EXPECT_EQ(sd().get_slot_summary(4), (game::SlotSummary{true, 4, 55, 0, 31, 3}));
    EXPECT_EQ(sd().get_slot_summary(0), game::SlotSummary{});  // no file
    EXPECT_EQ(sd().get_slot_summary(5), game::SlotSummary{});  // outside the five slots
    EXPECT_EQ(sd().get_slot_summary(-1), game::SlotSummary{});
    // An empty slot reports the full HP of a new run, not 0.
    EXPECT_EQ(sd().get_slot_summary(0).hp, 100);
    // Summaries load nothing.
    EXPECT_EQ(sd().active_slot, -1);
    EXPECT_EQ(sd().gold, 0);
}

TEST_F(SlotFile, UnreadableFilesAreNeverLoadedNorOverwritten) {
    // (Ill-formed UTF-8 inside a text is replaced, not refused: see the repair tests.)
    const char* bad[] = {"[1, 2]", "42", "\"text\"", "null", "{\"gold\": 5", "", "\xff\xfe{}", "{\"gold\": 1e400}"};
    // An active slot with known gold gives each refused load something it could wrongly change.
    sd().start_new_slot(1);
    sd().gold = 9;
    const uint64_t writes = sd().slot_write_count();
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        write_slot(0, text);
        EXPECT_FALSE(sd().load_slot(0));
        EXPECT_EQ(sd().active_slot, 1);  // nothing changed
        EXPECT_EQ(sd().gold, 9);
        EXPECT_FALSE(sd().get_slot_summary(0).exists);
        // The two answers differ on purpose: slot_exists speaks of the file, while the summary's
        // exists asks for a record that can be read.
        EXPECT_TRUE(sd().slot_exists(0));
        sd().add_gold(1);  // later saves go to the active slot only
        EXPECT_EQ(slot_text(0), text);
        sd().gold = 9;
    }
    // One write per bad file, 8 in all, each from add_gold into slot 1. Refused loads, summaries
    // and plain assignments to gold write nothing.
    EXPECT_EQ(sd().slot_write_count(), writes + std::size(bad));
    EXPECT_TRUE(eng::log_contains("[Save] Could not read save slot 1"));
}

TEST_F(SlotFile, LeftoverTemporaryFileIsIgnored) {
    sd().start_new_slot(0);
    sd().gold = 12;
    sd().save_current_slot();
    // What a write cut short leaves beside the slot: a partial temporary file.
    ASSERT_TRUE(eng::write_file_atomic(SavedData::save_dir() + "/.slot_1.json.tmp", "{\"gold\": 99"));
    // Well-formed JSON this time, with no slot file beside it, so only the name keeps it from
    // being taken for a save.
    ASSERT_TRUE(eng::write_file_atomic(SavedData::save_dir() + "/.slot_2.json.tmp", "{}"));

    SavedData::reset_instance();
    EXPECT_FALSE(sd().slot_exists(1));
    EXPECT_FALSE(sd().get_slot_summary(1).exists);
    ASSERT_TRUE(sd().load_slot(0));
    EXPECT_EQ(sd().gold, 12);
    // Saving must also work while the leftover still lies in the folder.
    sd().add_gold(1);
    EXPECT_EQ(slot_json(0)["gold"], 13);
}

TEST_F(SlotFile, FailedWriteKeepsThePreviousFileAndTriesAgain) {
    sd().start_new_slot(0);
    sd().gold = 5;
    sd().save_current_slot();
    const std::string good = slot_text(0);

    // Stands in for the real writer and leaves the disk alone. Returning false marks the save as
    // failed, and the text put into error becomes the reason in both the log and the write status.
    sd().set_slot_writer([](const std::string&, const std::string&, std::string& error) {
        error = "no space left";  // a full disk
        return false;
    });
    sd().add_gold(10);
    EXPECT_EQ(sd().gold, 15);  // the record in memory keeps the change
    EXPECT_EQ(slot_text(0), good);
    EXPECT_TRUE(eng::log_contains("[Save] Could not write save slot 1: no space left"));
    EXPECT_FALSE(sd().slot_write_status().ok());
    EXPECT_EQ(sd().slot_write_status().reason(), "no space left");

    // A null writer brings the normal one back. The next save writes the whole record, so the 10
    // gold from the failed save arrives too: 5 + 10 + 1 = 16.
    sd().set_slot_writer(nullptr);
    sd().add_gold(1);
    EXPECT_EQ(slot_json(0)["gold"], 16);
    EXPECT_TRUE(sd().slot_write_status().ok());
}

TEST_F(SlotFile, NewSlotsDeletionAndTheActiveSlot) {
    EXPECT_TRUE(sd().load_slot(3));  // no file: a new run, written at once
    EXPECT_EQ(sd().active_slot, 3);
    EXPECT_TRUE(sd().slot_exists(3));
    // Loading an empty slot starts a run instead of resuming one, so no floor is to be replayed.
    EXPECT_FALSE(sd().resume_same_floor);
    EXPECT_EQ(sd().run_started_unix, 1700000000);
    // Loading refuses a slot number out of range, whereas start_new_slot forces it into range, so
    // 9 becomes 4 below.
    EXPECT_FALSE(sd().load_slot(5));
    EXPECT_FALSE(sd().load_slot(-1));

    sd().start_new_slot(9);  // clamped into the five slots
    EXPECT_EQ(sd().active_slot, 4);
    EXPECT_TRUE(sd().slot_exists(4));

    sd().gold = 30;
    sd().delete_slot(3);  // not the active one: the record stays
    EXPECT_FALSE(sd().slot_exists(3));
    EXPECT_EQ(sd().gold, 30);
    EXPECT_EQ(sd().active_slot, 4);

    sd().delete_slot(4);  // the active one: a fresh record with no slot
    EXPECT_FALSE(sd().slot_exists(4));
    EXPECT_EQ(sd().active_slot, -1);
    EXPECT_EQ(sd().gold, 0);
    // With no active slot, neither the save inside add_gold nor a direct one may write; otherwise
    // the slot just deleted could come back.
    const uint64_t writes = sd().slot_write_count();
    sd().add_gold(5);
    sd().save_current_slot();
    EXPECT_EQ(sd().slot_write_count(), writes);
    EXPECT_EQ(eng::list_dir(SavedData::save_dir()).size(), 0u);
}

TEST_F(SlotFile, ResetStartsAFreshRun) {
    sd().start_new_slot(0);
    sd().gold = 40;
    sd().relic_ids = {"iron_edge"};
    sd().floor_mission = {2, "rooms", 3, 1, false};
    sd().weapons.push_back(stored_weapon("Sword", "scenes/weapons/melee/Sword"));
    sd().recent_room_archetypes = {"arena"};
    sd().last_secret_floor = 3;
    sd().recent_event_family = "shrine";
    sd().recent_event_floor = 2;
    sd().last_death_cause = "Slime";
    // Later than the start of the slot, so the check below can tell a new start time from the old
    // one being kept.
    set_now(1700000500);

    sd().reset_data();
    EXPECT_EQ(sd().active_slot, 0);
    EXPECT_EQ(sd().run_started_unix, 1700000500);
    // A default record with only the start time set is the whole expectation: a field that
    // reset_data leaves behind makes the comparison fail.
    game::RunRecord fresh;
    fresh.run_started_unix = 1700000500;
    EXPECT_EQ(static_cast<game::RunRecord&>(sd()), fresh);
    EXPECT_TRUE(sd().weapons.empty());
    EXPECT_TRUE(sd().recent_room_archetypes.empty());
    EXPECT_EQ(sd().last_secret_floor, -99);
    EXPECT_EQ(sd().recent_event_family, "");
    EXPECT_EQ(sd().recent_event_floor, -99);
    EXPECT_EQ(sd().last_death_cause, "");  // a new run never shows the last run's killer
    // With the cause cleared, the run summary falls back to this word.
    EXPECT_EQ(sd().get_run_summary().cause, "Unknown");

    // Passing false also gives up the slot; the call without an argument above kept slot 0 active.
    sd().reset_data(false);
    EXPECT_EQ(sd().active_slot, -1);
}

// The counterpart of the reset test: reset_data clears these markers, load_slot must leave them as
// they are, and since the file never holds them, a load could not restore them.
TEST_F(SlotFile, LoadingKeepsTheRunScopedMarkers) {
    write_slot(0, R"({"version": 6, "num_floor": 2})");
    sd().recent_room_archetypes = {"arena", "maze"};
    sd().last_secret_floor = 1;
    sd().recent_event_family = "shrine";
    sd().recent_event_floor = 1;
    sd().last_death_cause = "Dart Trap";
    ASSERT_TRUE(sd().load_slot(0));
    EXPECT_EQ(sd().recent_room_archetypes, (std::vector<std::string>{"arena", "maze"}));
    EXPECT_EQ(sd().last_secret_floor, 1);
    EXPECT_EQ(sd().recent_event_family, "shrine");
    EXPECT_EQ(sd().recent_event_floor, 1);
    EXPECT_EQ(sd().last_death_cause, "Dart Trap");
    // None of them reaches the file.
    sd().save_current_slot();
    json j = slot_json(0);
    // active_slot and resume_same_floor are checked as well: they describe the session, not the
    // run.
    for (const char* key : {"recent_room_archetypes", "last_secret_floor", "recent_event_family",
                            "recent_event_floor", "last_death_cause", "active_slot", "resume_same_floor"})
        EXPECT_FALSE(j.contains(key)) << key;
}

TEST_F(SlotFile, OnlyTheNineWeaponScenesAreWritten) {
    sd().start_new_slot(0);
    sd().weapons.push_back(stored_weapon("Sword", "scenes/weapons/melee/Sword"));
    sd().weapons.push_back(stored_weapon("Thing", "scenes/rooms/SpawnRoom0"));
    sd().weapons.push_back(std::make_unique<eng::Node>("NoPath"));
    sd().weapons.push_back(stored_weapon("StaffFire", "res://scenes/weapons/ranged/StaffFire.tscn"));
    // Entries in the list may be null; saving has to pass over them without touching them.
    sd().weapons.push_back(nullptr);
    sd().save_current_slot();
    EXPECT_EQ(slot_json(0)["weapon_paths"],
              json({"scenes/weapons/melee/Sword", "scenes/weapons/ranged/StaffFire"}));
}

TEST_F(SlotFile, DeeplyNestedUnknownDataIsHarmless) {
    // 100000 levels would use up the stack in code that recurses once per level, whether it reads,
    // copies or frees the value. The two copies come to about 400000 bytes, well below the size
    // limit for slot files, so the file is not refused for its length.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    write_slot(
        0, "{\"version\": 6, \"gold\": 3, \"unknown_key\": " + deep + ", \"floor_mission\": " + deep + "}");
    ASSERT_TRUE(sd().load_slot(0));
    EXPECT_EQ(sd().gold, 3);
    // The second copy sits under a known key, so it also meets the read rule for missions: a list
    // is not a mission and leaves it empty.
    EXPECT_TRUE(sd().floor_mission.is_empty());
    EXPECT_EQ(sd().get_slot_summary(0).gold, 3);
}

TEST_F(SlotFile, StoredWeaponListIsCapped) {
    nlohmann::json paths = nlohmann::json::array();
    // All 70 paths name real weapon scenes, so none is dropped as unknown and the 6 missing ones
    // are due to the limit alone, which leaves 64.
    for (int i = 0; i < 70; ++i)
        paths.push_back(i % 2 ? "scenes/weapons/melee/Sword" : "scenes/weapons/ranged/Crossbow");
    write_slot(0, nlohmann::json{{"version", 6}, {"weapon_paths", paths}}.dump());
    ASSERT_TRUE(sd().load_slot(0));
    EXPECT_EQ(sd().weapons.size(), game::STORED_WEAPON_LIMIT);
    EXPECT_TRUE(eng::log_contains("[Save] Slot 1 stores more weapons than a run can carry, 6 dropped"));
}
