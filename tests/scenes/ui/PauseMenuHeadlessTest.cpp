// The pause menu in the real game on the headless runner: from the title screen into a run, the
// settings page's volume slider, two cancels back into the run, and Quit to Title; then a second
// run of the game on the same folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/io/ConfigFile.h"
#include "support/ChildProcess.h"

namespace {

constexpr const char* INTO_THE_RUN =
    "frames 30\nclick-text Start\nframes 10\nclick-text %SLOT%\nframes 10\nclick-text Start\nframes 90\n";

std::string into_the_run(const std::string& slot_text) {
    std::string s = INTO_THE_RUN;
    s.replace(s.find("%SLOT%"), 6, slot_text);
    return s;
}

size_t count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

TEST(PauseMenuHeadless, TheVolumeSetOnTheSettingsPageOutlastsTheGameAndQuitToTitleKeepsTheFloor) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("qv_pause_headless_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);

    // The volume slider spans the settings page's width at y 113..123 (logical pixels).
    const std::string first = into_the_run("Slot 1   New Run") +
                              "key Escape\nframes 2\ntexts\nclick-text Settings\nframes 2\ntexts\n"
                              "click 55 118\nframes 2\nkey Escape\nframes 2\nkey Escape\nframes 2\ntexts\n";
    const qvtest::ChildRun run1 = qvtest::run_headless_game(dir, first, "", qvtest::ChildErrors::Drop);
    ASSERT_EQ(run1.status, 0) << run1.out;
    EXPECT_NE(run1.out.find("PAUSED\t"), std::string::npos) << run1.out;
    EXPECT_NE(run1.out.find("Floor 1  -  0 Gold  -  0 Relics  -  100 HP\t"), std::string::npos) << run1.out;
    for (const char* caption :
         {"Resume", "Inventory", "Statistics", "Field Guide", "Settings", "Quit to Title"})
        EXPECT_NE(run1.out.find(std::string(caption) + "\t"), std::string::npos) << caption;
    EXPECT_NE(run1.out.find("←\t"), std::string::npos) << "the settings page with the top back button";
    EXPECT_NE(run1.out.find("Changes save automatically.\t"), std::string::npos);
    // Three looks: the main page, the settings page, then (after two cancels) the run alone.
    EXPECT_EQ(count(run1.out, "PAUSED\t"), 1u);
    EXPECT_EQ(count(run1.out, "Changes save automatically.\t"), 1u);
    EXPECT_EQ(count(run1.out, "Hunt  -  Kills  0/7\t"), 3u);

    eng::ConfigFile cfg;
    ASSERT_EQ(cfg.load((dir / "data" / "quorvane_settings.cfg").string()), eng::ConfigFile::LoadStatus::Ok);
    EXPECT_DOUBLE_EQ(cfg.get_real("audio", "master_db", 0), -30.0);

    // A second game on the same folder: showing the settings page writes nothing; Quit to Title
    // saves and the slot still reads floor 1.
    const std::string second = into_the_run("Slot 1   Floor 1   HP 100   Gold 0   Relics 0") +
                               "key Escape\nframes 2\nclick-text Settings\nframes 2\nkey Escape\nframes 2\n"
                               "click-text Quit to Title\nframes 90\nclick-text Start\nframes 10\ntexts\n";
    const qvtest::ChildRun run2 = qvtest::run_headless_game(dir, second, "", qvtest::ChildErrors::Drop);
    ASSERT_EQ(run2.status, 0) << run2.out;
    EXPECT_NE(run2.out.find("Slot 1   Floor 1   HP 100   Gold 0   Relics 0\t"), std::string::npos)
        << run2.out;
    ASSERT_EQ(cfg.load((dir / "data" / "quorvane_settings.cfg").string()), eng::ConfigFile::LoadStatus::Ok);
    EXPECT_DOUBLE_EQ(cfg.get_real("audio", "master_db", 0), -30.0) << "showing the page wrote nothing new";
    fs::remove_all(dir);
}

}  // namespace
