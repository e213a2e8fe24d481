// Slot files under faults: damaged files name their cause, repaired ones keep their original,
// newer ones are left alone, failed writes are told with their reason, counters saturate and
// the slot list reads each file once per change.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <limits>
#include <string>

#include "SaveTestSupport.h"
#include "src/services/PlayerFiles.h"

using game::SavedData;
using game::SlotState;

namespace {

class SlotFaults : public qvtest::SaveTest {
protected:
    std::string path(int slot) { return SavedData::slot_path(slot); }
    bool kept(int slot, const char* suffix) { return eng::file_exists(path(slot) + suffix); }
    std::string kept_text(int slot, const char* suffix) {
        std::string text;
        eng::read_file(path(slot) + suffix, text);
        return text;
    }
};

}  // namespace

// "Could not load save slot %d" stays the player's text; the log names the cause, and the file
// stays exactly as it was.
TEST_F(SlotFaults, ADamagedSlotIsNeverLoadedAndItsLogLineNamesTheCause) {
    struct Case {
        std::string file;
        SlotState state;
        const char* logged;
    };
    const Case cases[] = {
        {"[1, 2]", SlotState::Damaged, "not an object (the file holds a list)"},
        {"{\"gold\": 5", SlotState::Damaged, "not valid JSON at line 1, column 11: syntax error"},
        {"", SlotState::Damaged, "not valid JSON at line 1, column 1"},
        {"{}" + std::string(game::SLOT_FILE_LIMIT, ' '), SlotState::Damaged,
         "too large (4194306 bytes, at most 4194304)"},
        {R"({"version": 7, "num_floor": 3, "pets": ["cat"]})", SlotState::Newer,
         "written by a newer version of the game (version 7, this one writes 6)"},
    };
    sd().start_new_slot(1);
    sd().gold = 9;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.substr(0, 40));
        write_slot(0, c.file);
        eng::log_clear();
        EXPECT_EQ(sd().get_slot_state(0), c.state);
        EXPECT_FALSE(sd().get_slot_summary(0).exists);
        EXPECT_FALSE(sd().load_slot(0));
        EXPECT_TRUE(eng::log_contains(c.logged)) << eng::log_lines().back().text;
        EXPECT_EQ(sd().active_slot, 1);  // nothing changed
        EXPECT_EQ(sd().gold, 9);
        sd().add_gold(1);  // later saves go to the active slot only
        sd().gold = 9;
        EXPECT_EQ(slot_text(0), c.file);
        EXPECT_FALSE(kept(0, ".bad"));
    }
    // A folder where the file should be is not ours: it shows as damaged and stays.
    std::filesystem::remove(path(0));
    std::filesystem::create_directories(path(0) + "/inside");
    EXPECT_EQ(sd().get_slot_state(0), SlotState::Damaged);
    EXPECT_FALSE(sd().load_slot(0));
    EXPECT_TRUE(eng::log_contains("Could not read save slot 1: unreadable: is a folder"));
    EXPECT_TRUE(eng::dir_exists(path(0) + "/inside"));
}

// A slot the read rules had to repair loads repaired; before its first rewrite the original is
// kept as slot_N.json.bad, once, and the log names the repaired fields.
TEST_F(SlotFaults, ARepairedSlotKeepsItsOriginalBeforeTheFirstRewrite) {
    struct Case {
        const char* file;
        int floor_listed;
        const char* logged;
    };
    const Case cases[] = {
        {R"({"version": 6, "num_floor": "7", "gold": 20})", 1, "num_floor (wrong type: a text)"},
        {R"({"version": 6, "num_floor": 3, "gold": -5})", 3, "gold (out of range or not whole)"},
        {R"({"version": 6, "num_floor": 3, "keys": 2.5})", 3, "keys (out of range or not whole)"},
        {R"({"version": 6, "num_floor": 3, "relic_ids": ["iron_edge", "iron_edge", "no_relic"]})", 3,
         "relic_ids (entries dropped or changed)"},
        {R"({"version": 6, "num_floor": 3, "weapon_levels": {"Sword": 7}})", 3,
         "weapon_levels (entries dropped or changed)"},
        {R"({"version": 6, "num_floor": 3, "potion_counts": 4})", 3, "potion_counts (wrong type: a number)"},
        {R"({"version": 6, "num_floor": 3, "pet": "cat"})", 3, "pet (not a field of the slot, dropped)"},
        {"{\"version\": 6, \"num_floor\": 2, \"run_log\": [\"00:10  Found \xff gold\"]}", 2,
         "1 ill-formed UTF-8 sequence replaced"},
    };
    const int slot = 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        std::filesystem::remove_all(SavedData::save_dir());
        SavedData::reset_instance();
        write_slot(slot, c.file);
        EXPECT_EQ(sd().get_slot_summary(slot).floor, c.floor_listed);
        eng::log_clear();
        ASSERT_TRUE(sd().load_slot(slot));
        EXPECT_TRUE(eng::log_contains("Save slot " + std::to_string(slot + 1) + " was repaired on reading: "));
        EXPECT_TRUE(eng::log_contains(c.logged));
        EXPECT_FALSE(kept(slot, ".bad"));  // loading writes nothing

        sd().add_gold(1);
        EXPECT_EQ(kept_text(slot, ".bad"), c.file);
        EXPECT_TRUE(eng::log_contains("Kept the original of save slot " + std::to_string(slot + 1)));
        EXPECT_EQ(slot_json(slot)["version"], 6);
        sd().add_gold(1);
        EXPECT_FALSE(kept(slot, ".bad.2"));
    }
    // What the repaired run log holds: the bad byte replaced, the rest of the line kept.
    SavedData::reset_instance();
    ASSERT_TRUE(sd().load_slot(slot));
    ASSERT_EQ(sd().run_log.size(), 1u);
    EXPECT_EQ(sd().run_log[0], "00:10  Found \xEF\xBF\xBD gold");
}

TEST_F(SlotFaults, SlotsThatNeedNoRepairKeepNoCopy) {
    // A slot this game wrote, an older version's slot (its HP migration is no repair), and
    // whole numbers written as reals.
    sd().start_new_slot(0);
    sd().gold = 7;
    sd().relic_ids = {"iron_edge"};
    sd().run_log = {"00:01  Entered"};
    sd().save_current_slot();
    write_slot(1, R"({"version": 5, "num_floor": 2, "hp": 3})");
    write_slot(2, R"({"version": 6, "num_floor": 2.0, "gold": 12.0})");
    for (int slot : {0, 1, 2}) {
        SCOPED_TRACE(slot);
        SavedData::reset_instance();
        eng::log_clear();
        ASSERT_TRUE(sd().load_slot(slot));
        sd().add_gold(1);
        EXPECT_FALSE(eng::log_contains("repaired"));
        EXPECT_FALSE(kept(slot, ".bad"));
    }
}

TEST_F(SlotFaults, ACopyThatCannotBeKeptHoldsTheRewriteBack) {
    const char* file = R"({"version": 6, "num_floor": "7", "gold": 20})";
    write_slot(0, file);
    ASSERT_TRUE(sd().load_slot(0));
    eng::set_write_failure_hook([](eng::WriteStep step, const std::string& p) {
        return p.find(".bad") != std::string::npos ? std::string("no space left") : std::string();
    });
    sd().add_gold(1);
    EXPECT_EQ(slot_text(0), file);  // not rewritten without its copy
    EXPECT_FALSE(sd().slot_write_status().ok());
    EXPECT_EQ(sd().slot_write_status().reason(), "could not keep the original (no space left)");
    eng::set_write_failure_hook(nullptr);
    sd().add_gold(1);
    EXPECT_EQ(kept_text(0, ".bad"), file);
    EXPECT_EQ(slot_json(0)["gold"], 22);
    EXPECT_TRUE(sd().slot_write_status().ok());
}

TEST_F(SlotFaults, ANewerSaveIsNeitherLoadedNorWrittenButMayBeDeleted) {
    const char* newer = R"({"version": 8, "num_floor": 12, "hp": 40, "wardrobe": {"hat": "red"}})";
    write_slot(3, newer);
    EXPECT_EQ(sd().get_slot_state(3), SlotState::Newer);
    EXPECT_TRUE(sd().slot_exists(3));
    EXPECT_FALSE(sd().load_slot(3));
    sd().start_new_slot(3);  // not over a newer save
    EXPECT_EQ(sd().active_slot, -1);
    sd().save_current_slot();
    EXPECT_EQ(slot_text(3), newer);
    EXPECT_TRUE(sd().delete_slot(3));
    EXPECT_FALSE(sd().slot_exists(3));
    EXPECT_EQ(sd().get_slot_state(3), SlotState::Empty);
}

// Each cause of a failed save is told with its reason; the streak counts once however many
// saves fail in it, and the first save after the fault is gone writes the whole record.
TEST_F(SlotFaults, AFailedSaveIsToldWithItsReasonOncePerStreak) {
    struct Case {
        const char* what;
        std::function<void()> fault;
        std::function<void()> mend;
        const char* reason;
    };
    const std::string dir = SavedData::save_dir();
    const Case cases[] = {
        {"the slot file is a folder",
         [&] {
             std::filesystem::remove(path(0));
             std::filesystem::create_directories(path(0) + "/x");
         },
         [&] { std::filesystem::remove_all(path(0)); }, "is a folder"},
        {"the save folder is a plain file",
         [&] {
             std::filesystem::remove_all(dir);
             ASSERT_TRUE(eng::write_file_atomic(dir, "not a folder"));
         },
         [&] { std::filesystem::remove(dir); }, "not a folder"},
        {"the disk is full",
         [] {
             eng::set_write_failure_hook([](eng::WriteStep step, const std::string&) {
                 return step == eng::WriteStep::Write ? std::string("no space left") : std::string();
             });
         },
         [] { eng::set_write_failure_hook(nullptr); }, "no space left"},
    };
    uint64_t streaks = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sd().start_new_slot(0);
        ASSERT_TRUE(sd().slot_write_status().ok());
        c.fault();
        eng::log_clear();
        sd().add_gold(5);
        sd().add_gold(5);
        EXPECT_FALSE(sd().slot_write_status().ok());
        EXPECT_EQ(sd().slot_write_status().reason(), c.reason);
        EXPECT_EQ(sd().slot_write_status().failure_streaks(), ++streaks);
        EXPECT_TRUE(eng::log_contains(std::string("[Save] Could not write save slot 1: ") + c.reason));
        EXPECT_FALSE(eng::log_contains("Could not open"));
        c.mend();
        sd().add_gold(1);
        EXPECT_TRUE(sd().slot_write_status().ok());
        EXPECT_EQ(slot_json(0)["gold"], 11);
    }
}

// A folder the game may not change: the slot stays, and the caller hears why. Root may change
// anything, so the delete runs in a child that gives up root first.
TEST_F(SlotFaults, ADeleteThatFailsSaysWhyAndTheSlotStays) {
    write_slot(1, R"({"version": 6, "num_floor": 2})");
    ASSERT_EQ(::chmod(SavedData::save_dir().c_str(), 0555), 0);
    pid_t child = ::fork();
    if (child == 0) {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(3);
        std::string why;
        const bool gone = SavedData::get().delete_slot(1, &why);
        ::_exit(!gone && why == "permission denied" && eng::log_contains("[Save] Could not delete save slot 2") ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ::chmod(SavedData::save_dir().c_str(), 0755);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_TRUE(sd().slot_exists(1));
}

TEST_F(SlotFaults, AFailureStreakIsToldOnce) {
    game::WriteStatus status;
    EXPECT_FALSE(status.take_untold());
    status.failed("no space left");
    status.failed("no space left");
    EXPECT_TRUE(status.take_untold());
    EXPECT_FALSE(status.take_untold());  // the same streak
    status.failed("no space left");
    EXPECT_FALSE(status.take_untold());
    status.succeeded();
    EXPECT_FALSE(status.take_untold());
    status.failed("permission denied");
    EXPECT_TRUE(status.take_untold());
    EXPECT_EQ(status.reason(), "permission denied");
    EXPECT_EQ(status.failure_streaks(), 2u);
}

TEST_F(SlotFaults, TheSlotListReadsEachFileOncePerChange) {
    write_slot(0, R"({"version": 6, "num_floor": 4, "gold": 3})");
    const uint64_t reads = sd().slot_file_reads();
    for (int i = 0; i < 10; ++i) EXPECT_EQ(sd().get_slot_summary(0).floor, 4);
    EXPECT_EQ(sd().slot_file_reads(), reads + 1);
    write_slot(0, R"({"version": 6, "num_floor": 5, "gold": 3})");  // changed outside the game
    EXPECT_EQ(sd().get_slot_summary(0).floor, 5);
    EXPECT_EQ(sd().slot_file_reads(), reads + 2);
    ASSERT_TRUE(sd().load_slot(0));
    sd().add_gold(1);  // changed by the game
    EXPECT_EQ(sd().get_slot_summary(0).gold, 4);
    EXPECT_EQ(sd().get_slot_summary(0).gold, 4);
    EXPECT_EQ(sd().slot_file_reads(), reads + 3);
}

TEST_F(SlotFaults, TheHighestFloorStaysTheHighest) {
    write_slot(0, R"({"version": 6, "num_floor": 2147483647, "run_kills": 2147483647, "gold": 2147483647})");
    ASSERT_TRUE(sd().load_slot(0));
    EXPECT_EQ(sd().num_floor, 2147483646);
    sd().register_enemy_defeat(false, false, "slime");
    sd().add_gold(10);
    EXPECT_EQ(sd().run_kills, std::numeric_limits<int>::max());
    EXPECT_EQ(sd().gold, std::numeric_limits<int>::max());
}

// At start-up the temporary files that killed writes left beside the player's files go; nothing
// else in the folder is touched.
TEST_F(SlotFaults, StartUpRemovesOurStaleTemporaryFilesOnly) {
    std::filesystem::create_directories(SavedData::save_dir());
    const std::string saves = SavedData::save_dir() + "/", user = dir_.string() + "/";
    const std::vector<std::string> stale = {saves + ".slot_1.json.tmp", saves + ".slot_5.json.tmp.k3Zq9A",
                                            user + ".quorvane_controls.cfg.tmp.AAAAAA",
                                            user + ".quorvane_settings.cfg.tmp"};
    const std::vector<std::string> others = {saves + "slot_2.json", saves + ".slot_2.json.bad",
                                             saves + "notes.txt.tmp", user + ".quorvane_controls.cfg.tmp.AAAAAAA"};
    for (const auto& p : stale) ASSERT_TRUE(eng::write_file_atomic(p, "{\"gold\": 99"));
    for (const auto& p : others) ASSERT_TRUE(eng::write_file_atomic(p, "{}"));
    game::PlayerFolderClaim claim = game::claim_player_folder();
    ASSERT_TRUE(claim.ok);
    for (const auto& p : stale) EXPECT_FALSE(eng::file_exists(p)) << p;
    for (const auto& p : others) EXPECT_TRUE(eng::file_exists(p)) << p;
}
