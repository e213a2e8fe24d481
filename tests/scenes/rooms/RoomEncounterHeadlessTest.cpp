// The encounter in the real game on the headless runner: walking from the spawn room into the
// first room of floor 1 brings its enemies in; the spawn room, which has no markers, holds none.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "support/ChildProcess.h"

namespace {

namespace fs = std::filesystem;

// The enemies the printed tree shows under each room, in floor order.
std::vector<int> enemies_per_room(const std::string& tree) {
    std::vector<int> counts;
    std::istringstream lines(tree);
    for (std::string line; std::getline(lines, line);) {
        if (line.find(" DungeonRoom ") != std::string::npos)
            counts.push_back(0);
        else if (!counts.empty() && line.find(" EnemyController ") != std::string::npos)
            ++counts.back();
    }
    return counts;
}

TEST(RoomEncounterHeadless, TheFirstRoomFillsWhenThePlayerStepsIn) {
    const fs::path dir = fs::temp_directory_path() / ("qv_encounter_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    const qvtest::ChildRun before = qvtest::run_headless_game(
        dir / "stand", "scene scenes/Game\nframes 30\ntree\n", "", qvtest::ChildErrors::Drop);
    ASSERT_EQ(before.status, 0) << before.out;
    std::vector<int> waiting = enemies_per_room(before.out);
    ASSERT_GE(waiting.size(), 2u) << before.out;
    for (int n : waiting) EXPECT_EQ(n, 0) << "no room fills before it is entered";

    const qvtest::ChildRun after = qvtest::run_headless_game(
        dir / "walk",
        "scene scenes/Game\nframes 30\npress move_up\nframes 110\nrelease move_up\nframes 2\ntree\n", "",
        qvtest::ChildErrors::Drop);
    ASSERT_EQ(after.status, 0) << after.out;
    std::vector<int> entered = enemies_per_room(after.out);
    ASSERT_GE(entered.size(), 2u) << after.out;
    EXPECT_EQ(entered[0], 0) << "the spawn room has no fight";
    EXPECT_GE(entered[1], 4) << "an enemy for each of its five markers\n" << after.out;
    for (size_t i = 2; i < entered.size(); ++i) EXPECT_EQ(entered[i], 0) << "room " << i << " waits";
    fs::remove_all(dir);
}

}  // namespace
