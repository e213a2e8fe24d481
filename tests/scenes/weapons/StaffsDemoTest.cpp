// The staffs' room of the headless runner, run as the game runs: the player takes the four staffs
// it stands on, and its lightning shots (a tap, a full charge, the nova) bring the orcs down.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "support/ChildProcess.h"

namespace {

// The orcs stand about 148 px to the right of the player, which stands at the view's centre.
constexpr const char* kFight = R"(scene tools/StaffsDemo
frames 10
tree
move 379 148
frames 2
click 379 148
frames 40
press ui_attack
frames 55
release ui_attack
frames 20
press ui_active_ability
frames 1
release ui_active_ability
frames 40
texts
)";

TEST(StaffsDemo, ThePlayerTakesTheFourStaffsAndItsLightningBringsTheOrcsDown) {
    namespace fs = std::filesystem;
    qvtest::ChildRun r =
        qvtest::run_headless_game(fs::temp_directory_path() / ("qv_staffs_demo_" + std::to_string(::getpid())),
                                  kFight, "", qvtest::ChildErrors::Drop);
    ASSERT_EQ(r.status, 0) << r.out;
    const size_t weapons = r.out.find("Weapons Node2D");
    ASSERT_NE(weapons, std::string::npos) << r.out;
    size_t at = weapons;
    for (const char* staff : {"StaffFire StaffFire", "StaffWater StaffWater", "StaffEarth StaffEarth",
                              "StaffLightning StaffLightning"}) {
        at = r.out.find(staff, at);
        EXPECT_NE(at, std::string::npos) << staff << " in the player's hand, in the order taken\n" << r.out;
    }
    const std::string tag = "Hunt  -  Kills  ";
    const size_t kills = r.out.rfind(tag);
    ASSERT_NE(kills, std::string::npos) << r.out;
    EXPECT_GE(std::stoi(r.out.substr(kills + tag.size())), 2) << r.out;
}

}  // namespace
