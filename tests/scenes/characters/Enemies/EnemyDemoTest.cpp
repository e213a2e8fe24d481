// The enemy room of the headless runner, run as the game runs: the orc stands, takes its first
// hit, dies at the second and leaves its coin; the Hunt objective counts it and the run log says so.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "support/ChildProcess.h"

namespace {

// Past both hits and the death's animation, then the run log opened.
constexpr const char* kFight = R"(scene tools/EnemyDemo
frames 20
tree
frames 120
tree
click 18 248
frames 5
texts
)";

TEST(EnemyDemo, TheOrcTakesAHitDiesAndLeavesItsCoin) {
    namespace fs = std::filesystem;
    qvtest::ChildRun r =
        qvtest::run_headless_game(fs::temp_directory_path() / ("qv_enemy_demo_" + std::to_string(::getpid())),
                                  kFight, "", qvtest::ChildErrors::Drop);
    ASSERT_EQ(r.status, 0) << r.out;
    // First the orc stands in the room with no coin.
    const size_t first_tree = r.out.find("EnemyRoom");
    const size_t second_tree = r.out.find("EnemyRoom", first_tree + 1);
    ASSERT_NE(second_tree, std::string::npos) << r.out;
    const std::string before = r.out.substr(first_tree, second_tree - first_tree);
    const std::string after = r.out.substr(second_tree);
    EXPECT_NE(before.find("DemoEnemy EnemyController"), std::string::npos) << r.out;
    EXPECT_EQ(before.find("GoldPickup"), std::string::npos) << r.out;
    // Then it is gone, its coin lies in the room, the kill counts and the log names it.
    EXPECT_EQ(after.find("DemoEnemy"), std::string::npos) << r.out;
    EXPECT_NE(after.find("GoldPickup GoldPickup"), std::string::npos) << r.out;
    EXPECT_NE(after.find("Hunt  -  Kills  1/7"), std::string::npos) << r.out;
    EXPECT_NE(after.find("Orc defeated"), std::string::npos) << r.out;
}

}  // namespace
