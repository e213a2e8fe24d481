// Which operations write the active slot, counted through the writer seam.
#include <gtest/gtest.h>

#include <functional>

#include "SaveTestSupport.h"

using game::SavedData;

namespace {

// Every test here starts with slot 0 active on floor 1 and that floor's mission already made.
// Making the mission up front matters because asking for mission text can itself create a missing
// mission and write the slot, which would blur what a test counts.
class SlotWrites : public qvtest::SaveTest {
protected:
    void SetUp() override {
        SaveTest::SetUp();
        sd().start_new_slot(0);
        sd().num_floor = 1;
        sd().ensure_floor_mission();
    }
};

// One row of the table: prepare puts the run into the state the case needs, op is the single
// operation measured, and writes is the exact number of slot writes op may cause. Anything prepare
// does falls outside the count.
struct WriteCase {
    const char* what;
    std::function<void(SavedData&)> prepare;
    std::function<void(SavedData&)> op;
    uint64_t writes;
};

}  // namespace

// Runs each operation on a fresh run and compares the growth of the write counter with the
// expected number. Many rows come in pairs, one where the operation changes something and one
// where it has nothing to do, such as add_gold(3) with 1 write and add_gold(0) with 0.
TEST_F(SlotWrites, OperationsWriteExactlyWhenTheyChangeTheRun) {
    // Rows without special state still need a callable here, because the loop calls prepare
    // unconditionally and an empty std::function would throw std::bad_function_call.
    auto none = [](SavedData&) {};
    const WriteCase cases[] = {
        {"save_current_slot", none, [](SavedData& s) { s.save_current_slot(); }, 1},
        {"add_relic new", none, [](SavedData& s) { s.add_relic("iron_edge"); }, 1},
        {"add_relic carried", [](SavedData& s) { s.relic_ids = {"iron_edge"}; },
         [](SavedData& s) { s.add_relic("iron_edge"); }, 0},
        {"add_relic unknown", none, [](SavedData& s) { s.add_relic("moon_stone"); }, 0},
        {"add_gold", none, [](SavedData& s) { s.add_gold(3); }, 1},
        {"add_gold zero", none, [](SavedData& s) { s.add_gold(0); }, 0},
        {"spend_gold", [](SavedData& s) { s.gold = 5; }, [](SavedData& s) { s.spend_gold(5); }, 1},
        {"spend_gold too much", none, [](SavedData& s) { s.spend_gold(5); }, 0},
        {"add_potion", none, [](SavedData& s) { s.add_potion("haste"); }, 1},
        {"add_potion unknown", none, [](SavedData& s) { s.add_potion("elixir"); }, 0},
        {"consume_potion", [](SavedData& s) { s.potion_counts["power"] = 1; },
         [](SavedData& s) { s.consume_potion("power"); }, 1},
        {"consume_potion none", none, [](SavedData& s) { s.consume_potion("health"); }, 0},
        {"add_material", none, [](SavedData& s) { s.add_material("upgrade_powder", 2); }, 1},
        {"consume_material none", none, [](SavedData& s) { s.consume_material("runic_catalyst"); }, 0},
        {"register_enemy_defeat", none, [](SavedData& s) { s.register_enemy_defeat(false, false, "slime"); },
         1},
        {"register_damage_dealt", none, [](SavedData& s) { s.register_damage_dealt(40); }, 0},
        {"register_room_clear", none, [](SavedData& s) { s.register_room_clear(); }, 1},
        {"register_secret_found", none, [](SavedData& s) { s.register_secret_found(); }, 1},
        {"register_chest_opened", none, [](SavedData& s) { s.register_chest_opened(); }, 1},
        {"register_enemy_discovered new", none, [](SavedData& s) { s.register_enemy_discovered("bat"); }, 1},
        {"register_enemy_discovered known", [](SavedData& s) { s.enemy_discovered["bat"] = true; },
         [](SavedData& s) { s.register_enemy_discovered("bat"); }, 0},
        {"register_item_discovered", none, [](SavedData& s) { s.register_item_discovered("weapon:Sword"); },
         1},
        {"register_item_discovered no persist", none,
         [](SavedData& s) { s.register_item_discovered("weapon:Sword", false); }, 0},
        {"unlock_lore_page", none, [](SavedData& s) { s.unlock_lore_page("mimics"); }, 1},
        {"unlock_lore_page found", [](SavedData& s) { s.lore_pages = {"mimics"}; },
         [](SavedData& s) { s.unlock_lore_page("mimics"); }, 0},
        {"mark_lore_read unread", [](SavedData& s) { s.lore_pages = s.lore_unread = {"mimics"}; },
         [](SavedData& s) { s.mark_lore_read("mimics"); }, 1},
        {"mark_lore_read read", [](SavedData& s) { s.lore_pages = {"mimics"}; },
         [](SavedData& s) { s.mark_lore_read("mimics"); }, 0},
        {"add_run_log", none, [](SavedData& s) { s.add_run_log("Opened a chest"); }, 0},
        {"mark_tutorial_hint_seen", none, [](SavedData& s) { s.mark_tutorial_hint_seen("cracked_wall"); }, 1},
        {"mark_tutorial_hint_seen again", [](SavedData& s) { s.tutorial_hints_seen["cracked_wall"] = true; },
         [](SavedData& s) { s.mark_tutorial_hint_seen("cracked_wall"); }, 0},
        {"upgrade_weapon", none, [](SavedData& s) { s.upgrade_weapon("Sword"); }, 1},
        {"upgrade_weapon at level 3", [](SavedData& s) { s.weapon_levels["Sword"] = 3; },
         [](SavedData& s) { s.upgrade_weapon("Sword"); }, 1},
        {"upgrade_weapon empty key", none, [](SavedData& s) { s.upgrade_weapon(""); }, 0},
        {"ensure_weapon_copy", none, [](SavedData& s) { s.ensure_weapon_copy("Sword", 2); }, 0},
        {"register_weapon_copy", none, [](SavedData& s) { s.register_weapon_copy("Sword"); }, 1},
        {"register_weapon_copy zero", none, [](SavedData& s) { s.register_weapon_copy("Sword", 0); }, 0},
        {"merge_weapon", [](SavedData& s) { s.weapon_copies["Sword"] = 2; },
         [](SavedData& s) { s.merge_weapon("Sword"); }, 1},
        {"merge_weapon not enough copies", none, [](SavedData& s) { s.merge_weapon("Sword"); }, 0},
        {"trait query rolls", none, [](SavedData& s) { s.get_weapon_trait_name("Crossbow"); }, 1},
        {"trait query rolled", [](SavedData& s) { s.weapon_traits["Crossbow"] = "keen"; },
         [](SavedData& s) { s.get_weapon_trait_rarity("Crossbow"); }, 0},
        {"reroll_weapon_trait", [](SavedData& s) { s.weapon_traits["Crossbow"] = "keen"; },
         [](SavedData& s) { s.reroll_weapon_trait("Crossbow"); }, 1},
        {"mission text, objective exists", none, [](SavedData& s) { s.get_floor_mission_text(); }, 0},
        {"mission title on a new floor", [](SavedData& s) { s.num_floor = 2; },
         [](SavedData& s) { s.get_floor_mission_title(); }, 1},
        {"advance_floor_mission short of target",
         [](SavedData& s) {
             // Progress goes from 0 to 1 of 7, so the mission stays open and the step is not
             // written.
             s.floor_mission = {1, "kills", 7, 0, false};
         },
         [](SavedData& s) { s.advance_floor_mission("kills"); }, 0},
        {"advance_floor_mission completing",
         [](SavedData& s) {
             // Progress goes from 6 to 7 of 7, so this step completes the mission, and that is
             // written once.
             s.floor_mission = {1, "kills", 7, 6, false};
         },
         [](SavedData& s) { s.advance_floor_mission("kills"); }, 1},
        {"get_run_summary", none, [](SavedData& s) { s.get_run_summary(); }, 0},
        {"reset_data", none, [](SavedData& s) { s.reset_data(); }, 0},
        {"load_slot", none, [](SavedData& s) { s.load_slot(0); }, 0},
        {"delete_slot", none, [](SavedData& s) { s.delete_slot(0); }, 0},
        {"start_new_slot", none, [](SavedData& s) { s.start_new_slot(1); }, 1},
        {"queries", none,
         [](SavedData& s) {
             // The comma operator chains these calls into one operation, so the row expects 0
             // writes from all of them together. A failure names the row, not the call that wrote.
             s.get_potion_count("health"), s.is_enemy_discovered("x"), s.get_relic_int("max_hp");
             s.get_weapon_level("Sword"), s.can_merge_weapon("Sword"), s.get_locked_lore_pages();
             s.get_slot_summary(0), s.slot_exists(0), s.get_weapon_level_trait_name("Sword");
         },
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Dropping the instance keeps gold, relics, traits and the like from one row out of the
        // next. It also discards what SetUp prepared, so the following lines build that state
        // again.
        SavedData::reset_instance();
        sd().start_new_slot(0);
        sd().num_floor = 1;
        sd().ensure_floor_mission();
        c.prepare(sd());
        // Sampled after the setup and prepare, since start_new_slot writes the slot itself and
        // would otherwise be charged to the operation.
        const uint64_t before = sd().slot_write_count();
        c.op(sd());
        // An exact comparison catches a superfluous write as well as a missing one. Both counts
        // are unsigned, so an operation that set the counter back would give a huge difference and
        // fail.
        EXPECT_EQ(sd().slot_write_count() - before, c.writes);
    }
}

// Some changes stay in memory without a write of their own. This checks that they are not lost:
// the next operation that does write takes them to the file.
TEST_F(SlotWrites, DeferredChangesRideAlongWithTheNextWrite) {
    sd().add_run_log("Found a key");
    sd().register_damage_dealt(30);
    sd().register_item_discovered("utility:silver_key", false);
    // This reads the file, not the record in memory, so the log entry added above must not show
    // yet.
    EXPECT_TRUE(slot_json(0)["run_log"].empty());
    // Opening a chest writes the slot, and the write covers the whole record, so the log line, the
    // damage and the discovered item go out with the chest count.
    sd().register_chest_opened();
    auto j = slot_json(0);
    // The expected value is an array of one string, so the log must hold this entry and no other.
    EXPECT_EQ(j["run_log"], nlohmann::json({"00:00  Found a key"}));
    EXPECT_EQ(j["run_damage"], 30);
    EXPECT_EQ(j["item_discovered"]["utility:silver_key"], true);
    EXPECT_EQ(j["run_chests"], 1);
}

TEST_F(SlotWrites, NothingIsWrittenWithoutAnActiveSlot) {
    // Deleting the active slot leaves the run without one. The operations below then have nowhere
    // to write, although they may still change the record in memory.
    sd().delete_slot(0);
    const uint64_t before = sd().slot_write_count();
    sd().add_gold(4);
    sd().add_relic("lucky_coin");
    sd().register_enemy_defeat(true, true, "slime_boss");
    // Even an explicit save must do nothing here, while the table above expects 1 write from it
    // with an active slot.
    sd().save_current_slot();
    EXPECT_EQ(sd().slot_write_count(), before);
    // The counter alone would not show a file left behind or created some other way, so the folder
    // is checked too.
    EXPECT_TRUE(eng::list_dir(SavedData::save_dir()).empty());
    // Having no active slot is a normal state, so the skipped saves must not leave a save message
    // in the log.
    EXPECT_FALSE(eng::log_contains("[Save]"));
}
