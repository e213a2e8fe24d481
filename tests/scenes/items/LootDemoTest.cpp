// The loot room of the headless runner, walked through as a player would: the potion and the
// material on the way, the chest found locked, the key fetched, the chest opened with E and its
// potions hopping to the player. The run log tells what happened, in order.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "support/ChildProcess.h"

namespace {

// From the middle of the room: up and left over the material and the potion, down and right to
// the chest (a press of E there finds it locked), right and down over the key, back up and left
// to the chest, E, and a wait while its potions hop over.
constexpr const char* kWalk = R"(scene tools/LootDemo
frames 10
press move_up
frames 28
release move_up
frames 10
press move_left
frames 60
release move_left
frames 20
press move_down
frames 18
release move_down
frames 10
press move_right
frames 58
release move_right
frames 20
key E
frames 26
press move_right
frames 33
release move_right
frames 10
press move_down
frames 33
release move_down
frames 20
press move_up
frames 33
release move_up
frames 10
press move_left
frames 33
release move_left
frames 20
key E
frames 60
click 18 248
frames 5
texts
)";

TEST(LootDemo, AWalkThroughTheLootRoom) {
    namespace fs = std::filesystem;
    qvtest::ChildRun r =
        qvtest::run_headless_game(fs::temp_directory_path() / ("qv_loot_demo_" + std::to_string(::getpid())),
                                  kWalk, "", qvtest::ChildErrors::Drop);
    ASSERT_EQ(r.status, 0) << r.out;
    const char* in_order[] = {"Runic Catalyst", "Runic Catalyst collected",          "Haste Potion",
                              "Silver Key",     "Rare Chest  -  2 Potions + 6 Gold", "Rare chest opened"};
    size_t at = 0;
    for (const char* line : in_order) {
        size_t found = r.out.find(std::string("  ") + line + "\\n", at);
        ASSERT_NE(found, std::string::npos) << "the run log goes on with '" << line << "'\n" << r.out;
        at = found;
    }
    EXPECT_NE(r.out.find("Gold 6  -  Relics 0"), std::string::npos) << r.out;
}

}  // namespace
