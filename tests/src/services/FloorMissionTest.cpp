// The floor objective (kind, target, reward, completion) and the run summary.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SaveTestSupport.h"
#include "engine/core/SceneTree.h"
#include "engine/math/Random.h"

using game::SavedData;

namespace {

class FloorMissionTest : public qvtest::SaveTest {};

// Stands in for the game scene: a node in the tree that also implements the listener interface and
// stores each report in calls, so a test can check both how often it was told and with which
// values.
struct ListeningScene : eng::Node, game::FloorMissionListener {
    ListeningScene() : eng::Node("Game") {}
    struct Call {
        std::string title;
        int gold;
        std::string potion;
    };
    std::vector<Call> calls;
    void on_floor_mission_completed(const std::string& title, int gold, const std::string& potion) override {
        calls.push_back({title, gold, potion});
    }
};

// A seed whose objective on `floor` has the wanted kind.
int64_t seed_for(const std::string& kind, int floor) {
    // The search has no upper end, so kind must be one that make_floor_mission can give for this
    // floor. Here that means "kills" or "rooms".
    for (int64_t seed = 1;; ++seed)
        if (game::make_floor_mission(seed, floor).kind == kind) return seed;
}

}  // namespace

TEST_F(FloorMissionTest, KindsTargetsAndRewardsByFloor) {
    // The rows pin growth and caps. A kill target is 6 plus the floor up to 14, so floor 3 asks
    // for 9 and floor 20 still for 14. A room target gains one every five floors: 3 on floor 5, 4
    // on floor 6, 5 on floor 11. Gold is 10 plus twice the floor up to 30, so floor 6 pays 22.
    struct Case {
        const char* kind;
        int floor;
        int target;
        int gold;
    } cases[] = {
        {"kills", 1, 7, 12},   {"kills", 2, 8, 14},  {"kills", 3, 9, 16},  {"kills", 8, 14, 26},
        {"kills", 20, 14, 30}, {"rooms", 1, 3, 12},  {"rooms", 5, 3, 20},  {"rooms", 6, 4, 22},
        {"rooms", 10, 4, 30},  {"rooms", 11, 5, 30}, {"rooms", 12, 5, 30},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " floor " + std::to_string(c.floor));
        // A new instance for each row, since the gold and potion checks below expect the reward of
        // this row alone.
        SavedData::reset_instance();
        // Seed and floor have to be set before ensure_floor_mission, which builds the objective
        // from both.
        sd().floor_seed = seed_for(c.kind, c.floor);
        sd().num_floor = c.floor;
        const game::FloorMission& m = sd().ensure_floor_mission();
        EXPECT_EQ(m, (game::FloorMission{c.floor, c.kind, c.target, 0, false}));
        EXPECT_EQ(sd().get_floor_mission_title(), std::string(c.kind) == "kills" ? "Hunt" : "Delve");
        // Stops one short of the target and then adds the last unit, so the return value turns
        // true on the completing step only. On floor 1 that is 6 kills, then 1.
        EXPECT_FALSE(sd().advance_floor_mission(c.kind, c.target - 1));
        EXPECT_TRUE(sd().advance_floor_mission(c.kind, 1));
        EXPECT_EQ(sd().gold, c.gold);
        EXPECT_EQ(sd().run_gold_gained, c.gold);
        const std::string potion = game::floor_mission_reward_potion(sd().floor_seed, c.floor);
        EXPECT_EQ(sd().get_potion_count(potion), 1);
        // The reward potion goes into the stock without being marked as discovered, whereas
        // add_potion does mark its kind.
        EXPECT_FALSE(sd().is_item_discovered("potion:" + potion));
    }
}

TEST_F(FloorMissionTest, SameSeedAndFloorGiveTheSameObjectiveEverywhere) {
    // Pinned values: the objective must not change between processes or platforms, or a
    // resumed floor would get another goal.
    struct Case {
        // The seeds include zero, a negative one and 9007199254740993, which is 2^53 + 1. A double
        // cannot hold that last value, so a seed that passed through floating point would arrive
        // changed.
        int64_t seed;
        int num_floor;
        const char* kind;
        const char* potion;
    } cases[] = {
        {0, 1, "kills", "health"},         {7, 2, "kills", "haste"},
        {-123456789, 3, "kills", "haste"}, {9007199254740993, 4, "rooms", "health"},
        {42, 9, "kills", "power"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seed);
        SavedData::reset_instance();
        sd().floor_seed = c.seed;
        sd().num_floor = c.num_floor;
        EXPECT_EQ(sd().ensure_floor_mission().kind, c.kind);
        EXPECT_EQ(game::floor_mission_reward_potion(c.seed, c.num_floor), c.potion);
    }
    // Floor 0 (before the first floor starts) makes a floor-1 objective, while the reward
    // potion uses the raw floor number.
    SavedData::reset_instance();
    sd().num_floor = 0;
    EXPECT_EQ(sd().ensure_floor_mission().floor, 1);
    EXPECT_EQ(game::floor_mission_reward_potion(5, 0), "power");
}

TEST_F(FloorMissionTest, CompletionIsReportedExactlyOnce) {
    eng::SceneTree tree;
    auto scene = std::make_unique<ListeningScene>();
    ListeningScene* game_scene = scene.get();
    // The tree takes ownership here. The raw pointer taken before the move stays usable because
    // the scene remains the current one for the whole test.
    tree.set_current_scene(std::move(scene));

    // A slot must be active, because the checks below read the completed objective and its gold
    // back from slot 0.
    sd().start_new_slot(0);
    sd().floor_seed = seed_for("kills", 3);
    sd().num_floor = 3;
    sd().ensure_floor_mission();
    // Floor 3 asks for 9 kills, so eight leave the objective open by one.
    for (int i = 0; i < 8; ++i) sd().register_enemy_defeat(false, false, "slime");
    EXPECT_EQ(sd().floor_mission.progress, 8);
    sd().register_enemy_defeat(false, false, "slime");  // the ninth kill completes it
    EXPECT_TRUE(game_scene->calls.empty());             // deferred to the end of the step
    // The completed objective and its reward are already stored in the slot while the scene has
    // not been told yet, so the save does not depend on the deferred report. The gold is 10 + 2 *
    // 3 = 16.
    EXPECT_EQ(slot_json(0)["floor_mission"]["completed"], true);
    EXPECT_EQ(slot_json(0)["gold"], 16);
    tree.frame_step(1.0 / 60.0);
    ASSERT_EQ(game_scene->calls.size(), 1u);
    EXPECT_EQ(game_scene->calls[0].title, "Hunt");
    EXPECT_EQ(game_scene->calls[0].gold, 16);
    EXPECT_EQ(game_scene->calls[0].potion, game::floor_mission_reward_potion(sd().floor_seed, 3));

    // Once complete, neither a direct advance nor a further kill changes progress, pays again or
    // reports again.
    EXPECT_FALSE(sd().advance_floor_mission("kills"));
    sd().register_enemy_defeat(false, false, "slime");
    tree.frame_step(1.0 / 60.0);
    EXPECT_EQ(game_scene->calls.size(), 1u);
    EXPECT_EQ(sd().gold, 16);
    EXPECT_EQ(sd().floor_mission.progress, 9);
    EXPECT_EQ(sd().get_floor_mission_text(), "Kills  9/9  \u2713");
}

TEST_F(FloorMissionTest, CompletionWithoutAListeningSceneIsSilent) {
    eng::SceneTree tree;
    tree.set_current_scene(std::make_unique<eng::Node>("Other"));
    // The objective's floor has to match num_floor, otherwise the advance would work on a newly
    // made objective instead of this one-room goal.
    sd().floor_mission = {1, "rooms", 1, 0, false};
    sd().num_floor = 1;
    EXPECT_TRUE(sd().advance_floor_mission("rooms"));
    tree.frame_step(1.0 / 60.0);
    // The reward is paid even though the current scene does not implement the listener: 10 + 2 * 1
    // = 12 gold.
    EXPECT_EQ(sd().gold, 12);
}

TEST_F(FloorMissionTest, AdvancingRules) {
    sd().num_floor = 12;
    sd().floor_seed = seed_for("rooms", 12);
    EXPECT_FALSE(sd().advance_floor_mission("rooms", 0));
    EXPECT_TRUE(sd().floor_mission.is_empty());  // an amount of 0 makes no objective
    // An advance of the other kind still creates the objective for the floor, but leaves its
    // progress at 0.
    EXPECT_FALSE(sd().advance_floor_mission("kills"));
    EXPECT_EQ(sd().floor_mission.progress, 0);
    EXPECT_EQ(sd().get_floor_mission_text(), "Rooms  0/5");
    EXPECT_FALSE(sd().advance_floor_mission("rooms", 2));
    EXPECT_EQ(sd().get_floor_mission_text(), "Rooms  2/5");
    EXPECT_TRUE(sd().advance_floor_mission("rooms", 50));  // progress stops at the target
    EXPECT_EQ(sd().floor_mission.progress, 5);
    EXPECT_EQ(sd().get_floor_mission_text(), "Rooms  5/5  \u2713");
    // Floor 12 would give 10 + 24 = 34 gold, but the cap holds it at 30. The surplus of the 50
    // rooms brings nothing extra.
    EXPECT_EQ(sd().gold, 30);

    // A stored target below 1 counts as 1.
    sd().floor_mission = {12, "kills", 0, 0, false};
    EXPECT_TRUE(sd().advance_floor_mission("kills"));
    // A kind outside the two: shown as a room objective and never advanced.
    sd().floor_mission = {12, "chests", 3, 0, false};
    EXPECT_EQ(sd().get_floor_mission_title(), "Delve");
    EXPECT_FALSE(sd().advance_floor_mission("rooms"));
}

TEST_F(FloorMissionTest, StoredObjectiveContinuesOnlyOnItsFloor) {
    write_slot(0, R"({"version": 6, "num_floor": 4, "floor_seed": 77,
                      "floor_mission": {"floor": 4.0, "kind": "rooms", "target": 3.0, "progress": 2.0,
                                        "completed": false}})");
    ASSERT_TRUE(sd().load_slot(0));
    // Loading leaves num_floor one below the stored floor, so this increment leads back to floor 4
    // and the stored objective still applies. The numbers written as 4.0 and 3.0 are read as whole
    // ones.
    sd().num_floor += 1;  // the floor start
    EXPECT_EQ(sd().ensure_floor_mission(), (game::FloorMission{4, "rooms", 3, 2, false}));
    EXPECT_TRUE(sd().advance_floor_mission("rooms"));

    write_slot(1, R"({"version": 6, "num_floor": 5, "floor_seed": 77,
                      "floor_mission": {"floor": 4, "kind": "rooms", "target": 3, "progress": 2}})");
    ASSERT_TRUE(sd().load_slot(1));
    sd().num_floor += 1;
    // The stored objective belongs to floor 4 but the run resumes on floor 5, so it is replaced by
    // the one that seed 77 gives there, with progress starting over.
    EXPECT_EQ(sd().ensure_floor_mission(), game::make_floor_mission(77, 5));
    EXPECT_EQ(sd().floor_mission.progress, 0);
}

TEST_F(FloorMissionTest, RunSummary) {
    sd().start_new_slot(0);
    // The clock is moved on after the slot was started, which makes the 90 seconds expected as the
    // last value of the summary.
    set_now(1700000090);
    sd().num_floor = 0;
    sd().run_kills = 12;
    sd().run_elites = 2;
    sd().run_bosses = 1;
    sd().run_damage = 640;
    sd().run_rooms = 5;
    sd().run_secrets = 1;
    sd().run_chests = 3;
    sd().run_gold_gained = 77;
    sd().run_codex_discoveries = 2;
    sd().relic_ids = {"iron_edge", "slime_core"};
    auto axe = std::make_unique<eng::Node>("BattleAxe");
    auto staff = std::make_unique<eng::Node>("StaffWater");
    sd().weapons.push_back(std::move(axe));
    sd().weapons.push_back(std::move(staff));
    // The index counts from 1, and 0 means no weapon, so 2 selects the second stored weapon,
    // StaffWater.
    sd().equipped_weapon_index = 2;
    sd().last_death_cause = "Fire Trap";
    const uint64_t writes = sd().slot_write_count();

    // Floor 0 is reported as floor 1. The 2 before the seconds is the number of carried relics.
    game::RunSummaryRecord expected{1, 12, 2, 1, 640, 5, 1, 3, 77, 2, "StaffWater", "Fire Trap", 2, 90};
    EXPECT_EQ(sd().get_run_summary(), expected);
    // Building the summary is a pure read: it must not cause a slot write.
    EXPECT_EQ(sd().slot_write_count(), writes);

    sd().equipped_weapon_index = 0;
    EXPECT_EQ(sd().get_run_summary().weapon, "None");
    sd().equipped_weapon_index = 3;  // no stored weapon there
    EXPECT_EQ(sd().get_run_summary().weapon, "None");
    sd().last_death_cause.clear();
    EXPECT_EQ(sd().get_run_summary().cause, "Unknown");
    // A start time of 0 means the run has none, so the length is 0 and not the whole clock value.
    sd().run_started_unix = 0;
    EXPECT_EQ(sd().get_run_summary().seconds, 0);
    EXPECT_EQ(game::run_summary_to_json(sd().get_run_summary())["gold_gained"], 77);
}
