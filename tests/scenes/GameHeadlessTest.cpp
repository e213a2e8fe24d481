// The in-run scene reached the way a player reaches it: from the title screen, through a save
// slot, in the real game on the headless runner.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/ChildProcess.h"

namespace {

std::string run_script(const std::string& script) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("qv_game_headless_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::string out = qvtest::run_headless_game(dir, script, "", qvtest::ChildErrors::Drop).out;
    fs::remove_all(dir);
    return out;
}

TEST(GameHeadless, StartingASlotShowsTheOverlayAndTheInRunKeysWork) {
    // Title screen, slot list, the slot's actions, then the transition into the run; then the
    // minimap key twice, Escape twice, and a look every 0.2 s until past the hint's delay.
    std::string script =
        "frames 30\nclick-text Start\nframes 10\nclick-text Slot 1   New Run\nframes 10\nclick-text Start\n"
        "frames 90\ntexts\nkey M\nframes 1\ntexts\nkey M\nkey Escape\nframes 1\ntexts\nkey Escape\nframes 1\n"
        "texts\n";
    for (int i = 0; i < 14; ++i) script += "frames 12\ntexts\n";
    const std::string out = run_script(script);

    EXPECT_NE(out.find("Gold 0  -  Relics 0\t354 5 118 12"), std::string::npos) << out;
    EXPECT_NE(out.find("FLOOR 1\\nSLIME WARRENS\\nObjective: "), std::string::npos) << out;
    EXPECT_NE(out.find("Objective: "), std::string::npos);
    EXPECT_NE(out.find("100 / 100\t13 16 64 10"), std::string::npos) << out;  // the HUD's health bar
    // M shows the minimap and moves the lines down, a second M puts them back.
    EXPECT_NE(out.find("Gold 0  -  Relics 0\t354 88 118 12"), std::string::npos) << out;
    EXPECT_NE(out.find("FLOOR 1\t"), std::string::npos) << out;  // the minimap's floor label
    // Escape opens the pause menu stand-in and closes it again.
    EXPECT_NE(out.find("PAUSED\t"), std::string::npos) << out;
    EXPECT_NE(out.find("Resume\t"), std::string::npos) << out;
    size_t count = 0;
    for (size_t at = out.find("PAUSED\t"); at != std::string::npos; at = out.find("PAUSED\t", at + 1))
        ++count;
    EXPECT_EQ(count, 1u) << "the menu shows only between the two presses";
    // The first-floor hint comes after its delay.
    EXPECT_NE(out.find("TIP  -  Cracked walls can hide secret rooms."), std::string::npos) << out;
}

}  // namespace
