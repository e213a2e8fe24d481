// The loot room of the headless runner, walked through as a player would: the potion and the
// material on the way, the chest found locked, the key fetched, the chest opened with E and its
// potions hopping to the player. The run log tells what happened, in order.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/render/Texture.h"
#include "support/ChildProcess.h"
#include "support/GoldenPicture.h"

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

// At 3x, the player a step from the Rare chest once the floor's banner has gone: the chest with
// its blue ring and "E - LOCKED", the material on its ring, the coins from small to large and the
// potion, which lies on the floor without one. QV_UPDATE_GOLDEN=1 rewrites the picture.
TEST(LootDemo, TheLootRoomMatchesItsGoldenPicture) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("qv_loot_golden_" + std::to_string(::getpid()));
    const fs::path shot = dir / "loot_demo.png";
    qvtest::ChildRun r = qvtest::run_headless_game(dir,
                                                   "scene tools/LootDemo\nframes 10\npress move_up\nframes 6\n"
                                                   "release move_up\npress move_right\nframes 6\n"
                                                   "release move_right\nframes 218\nshot " +
                                                       shot.string() + "\n",
                                                   "--scale 3", qvtest::ChildErrors::Drop);
    ASSERT_EQ(r.status, 0) << r.out;
    qvtest::expect_matches_golden(eng::Image::load_png_file(shot.string()),
                                  std::string(QV_SOURCE_DIR) + "/tests/scenes/items/golden/", "loot_demo.png");
}

}  // namespace
