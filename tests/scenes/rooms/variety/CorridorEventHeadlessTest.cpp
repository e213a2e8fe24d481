// A corridor event on a real floor: a saved run whose floor seed puts the Wounded Wanderer in the
// corridor above the spawn room, continued from the title screen in the real game on the headless
// runner. The player walks up through the door to it, opens it and helps; the wanderer is used up
// and the run record keeps the trade.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/ChildProcess.h"

namespace {

namespace fs = std::filesystem;

TEST(CorridorEventHeadless, TheWandererAboveTheSpawnRoomTradesAndIsGone) {
    const fs::path dir = fs::temp_directory_path() / ("qv_corridor_event_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "data" / "quorvane_saves");
    {
        // Floor seed 12 makes floor 1 start in the water staff's spawn room, with the wanderer
        // 58% up the corridor from its door, straight above the player's start.
        std::ofstream slot(dir / "data" / "quorvane_saves" / "slot_1.json");
        slot << R"({"version": 6, "num_floor": 1, "floor_seed": 12, "hp": 100, "gold": 12})";
    }
    const std::string script =
        "frames 30\nclick-text Start\nframes 10\nclick-text Slot 1   Floor 1   HP 100   Gold 12   Relics 0\n"
        "frames 10\nclick-text Start\nframes 90\ntree\n"
        "press move_up\nframes 80\nrelease move_up\nframes 20\ntexts\n"
        "key E\nframes 2\ntexts\nclick-text Give 5 Gold  -  receive a potion\nframes 20\ntree\ntexts\n";
    const qvtest::ChildRun run = qvtest::run_headless_game(dir, script, "", qvtest::ChildErrors::Drop);
    ASSERT_EQ(run.status, 0) << run.out;
    const size_t first_tree = run.out.find("root Node");
    const size_t second_tree = run.out.find("root Node", first_tree + 1);
    ASSERT_NE(second_tree, std::string::npos) << run.out;
    const std::string before = run.out.substr(0, second_tree), after = run.out.substr(second_tree);
    EXPECT_NE(before.find("CorridorEvent RunInteractable"), std::string::npos) << before;
    EXPECT_NE(before.find("E - TALK\t"), std::string::npos) << before;
    EXPECT_NE(before.find("Wounded Wanderer\t"), std::string::npos);
    EXPECT_NE(before.find("Trade 10 HP  -  take 15 Gold\t"), std::string::npos);
    EXPECT_EQ(after.find("CorridorEvent"), std::string::npos) << "used up and freed";
    EXPECT_NE(after.find("Gold 7  -  Relics 0\t"), std::string::npos) << after;
    EXPECT_NE(after.find("Wanderer gave you a "), std::string::npos);

    std::ifstream in(dir / "data" / "quorvane_saves" / "slot_1.json");
    const std::string saved((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(saved.find("\"gold\": 7"), std::string::npos) << saved;
    fs::remove_all(dir);
}

}  // namespace
