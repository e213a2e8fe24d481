// A stored run whose spawn room is the fire staff's, resumed from the title screen as a player
// would: the staff lies above the spawn point, walking onto it takes it, a tap fires a fireball
// and the right button's Flame Burst starts its countdown from 7.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/ChildProcess.h"

namespace {

constexpr const char* kSlot = R"({"version": 6, "num_floor": 1, "floor_seed": 4242, "last_spawn_room_index": 2})";

constexpr const char* kPlay = R"(frames 20
click-text Start
frames 5
click-text Slot 1   Floor 1   HP 100   Gold 0   Relics 0
frames 5
click-text Start
frames 120
press move_up
frames 14
release move_up
frames 10
texts
press move_down
frames 20
release move_down
frames 10
move 330 160
frames 2
click 330 160
frames 3
tree
frames 30
click 330 160
frames 30
press ui_active_ability
frames 1
release ui_active_ability
frames 12
texts
)";

TEST(StaffSpawnRoomHeadless, TheFireStaffIsTakenInItsSpawnRoomAndFiresItsShotAndItsBurst) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("qv_staff_room_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "data" / "quorvane_saves");
    std::ofstream(dir / "data" / "quorvane_saves" / "slot_1.json") << kSlot;
    qvtest::ChildRun r = qvtest::run_headless_game(dir, kPlay, "", qvtest::ChildErrors::Drop);
    fs::remove_all(dir);
    ASSERT_EQ(r.status, 0) << r.out;
    const size_t taken = r.out.find("Fire Staff\t");
    ASSERT_NE(taken, std::string::npos) << "the pick-up toast\n" << r.out;
    const size_t shot = r.out.find("Fireball Fireball", taken);
    EXPECT_NE(shot, std::string::npos) << "a tap's fireball in flight\n" << r.out;
    EXPECT_NE(r.out.find("\n7\t", shot), std::string::npos) << "Flame Burst counts down from 7\n" << r.out;
}

}  // namespace
