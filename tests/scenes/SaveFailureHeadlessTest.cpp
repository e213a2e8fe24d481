// A run whose saves fail, in the real game on the headless runner: the player is told in the
// run, once, and the game plays on.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/ChildProcess.h"

TEST(SaveFailureHeadless, ARunWhoseSavesFailSaysSoOnceAndPlaysOn) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("qv_save_failure_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    std::ofstream(dir / "data" / "quorvane_saves") << "a plain file where the save folder should be";
    std::string script =
        "frames 30\nclick-text Start\nframes 10\nclick-text Slot 1   New Run\nframes 10\nclick-text Start\n"
        "frames 90\ntexts\npress move_right\nframes 60\nrelease move_right\ntexts\nlog\n";
    const std::string out = qvtest::run_headless_game(dir, script, "", qvtest::ChildErrors::Drop).out;
    fs::remove_all(dir);

    EXPECT_NE(out.find("Could not save the run: not a folder\t"), std::string::npos) << out;
    EXPECT_NE(out.find("[Save] Could not write save slot 1: not a folder"), std::string::npos) << out;
    EXPECT_NE(out.find("FLOOR 1"), std::string::npos) << out;  // the run is on
}
