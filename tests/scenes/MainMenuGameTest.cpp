// The title screen in the real game, driven through the headless runner as a player would, and
// its golden picture with the slot list open.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "MainMenuTestSupport.h"
#include "engine/io/Resources.h"
#include "engine/render/ImageCompare.h"
#include "engine/render/Texture.h"
#include "sdl/SdlFonts.h"
#include "sdl/SdlRenderer.h"
#include "support/ChildProcess.h"
#include "support/GoldenPicture.h"
#include "support/TestWorld.h"

namespace fs = std::filesystem;

namespace {

using GameRun = qvtest::ChildRun;

// Every run is a process of its own, so whatever one run hands to the next must pass through files
// in the shared folder. Tests read the printed output for what was on screen and data_file() for
// what was stored.
class TitleInTheGame : public qvtest::WorldTest {
protected:
    // One run of the game on the same per-user folder as every other run of this test.
    GameRun run(const std::string& script) { return qvtest::run_headless_game(dir_, script); }
    // Matches a whole text, from the start of a line to the tab behind it, so "K" isn't found
    // inside a longer label. The newline put in front lets the first line of the output match too.
    static bool shows(const GameRun& r, const std::string& text) {
        return ("\n" + r.out).find("\n" + text + "\t") != std::string::npos;
    }
    fs::path data_file(const std::string& rel) const { return dir_ / "data" / rel; }
};

TEST_F(TitleInTheGame, TheGameOpensOnTheTitleScreen) {
    GameRun r = run("frames 10\ntexts\n");
    ASSERT_EQ(r.status, 0) << r.out;
    for (const char* t : {"QUORVANE", "Start", "Controls", "Quit", "v0.0.4"})
        EXPECT_TRUE(shows(r, t)) << t << r.out;
}

TEST_F(TitleInTheGame, StartingASlotWritesItAndPassesToTheRunOrFailsCleanly) {
    // The first Start opens the slot list; the second, after the slot is picked, starts the run.
    GameRun r =
        run("frames 10\nclick-text Start\nclick-text Slot 1   New Run\nclick-text Start\nframes "
            "60\ntexts\ntree\nlog\n");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_TRUE(fs::exists(data_file("quorvane_saves/slot_1.json")));
    // Filled by the game's own registration, so the test expects a change of scene exactly when
    // the in-run scene is there.
    eng::SceneRegistry registry;
    game::register_game_scenes(registry);
    if (registry.has("scenes/Game")) {
        EXPECT_EQ(r.out.find("[SceneTransistor]"), std::string::npos) << r.out;
    } else {
        // Without the in-run scene the change fails, and the title stays and works.
        EXPECT_NE(r.out.find("[SceneTransistor] Failed to change scene to scenes/Game"), std::string::npos)
            << r.out;
        EXPECT_TRUE(shows(r, "Slot 1  -  Floor 1  -  HP 100  -  Gold 0")) << r.out;
        // A new process finds the slot on disk, so its label now lists a run. The two Backs leave
        // the slot's actions and then the slot list, after which Delete may no longer show.
        GameRun back =
            run("frames 10\nclick-text Start\nclick-text Slot 1   Floor 1   HP 100   Gold 0   Relics 0\n"
                "click-text Back\nclick-text Back\ntexts\n");
        EXPECT_TRUE(shows(back, "Controls")) << back.out;
        EXPECT_FALSE(shows(back, "Delete")) << back.out;
    }
}

TEST_F(TitleInTheGame, ARebindIsKeptAcrossARestartAndResetForgetsIt) {
    // The binding is clicked by the key it shows, Space. The first texts catches the prompt for
    // input, before K is pressed.
    GameRun first = run("frames 10\nclick-text Controls\nclick-text Space\ntexts\nkey K\ntexts\n");
    ASSERT_EQ(first.status, 0) << first.out;
    EXPECT_TRUE(shows(first, "Press input...")) << first.out;
    EXPECT_TRUE(fs::exists(data_file("quorvane_controls.cfg")));

    // Presses no key, so K can only come from the stored file.
    GameRun second = run("frames 10\nclick-text Controls\ntexts\n");
    EXPECT_TRUE(shows(second, "K")) << second.out;
    EXPECT_FALSE(shows(second, "Space")) << second.out;

    GameRun reset = run("frames 10\nclick-text Controls\nclick-text Reset\ntexts\n");
    EXPECT_TRUE(shows(reset, "Space")) << reset.out;
    EXPECT_FALSE(fs::exists(data_file("quorvane_controls.cfg")));
}

TEST_F(TitleInTheGame, ASlotCanBeDeleted) {
    fs::create_directories(data_file("quorvane_saves"));
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // game starts. The folder is made first because a stream doesn't create one.
    std::ofstream(data_file("quorvane_saves/slot_4.json"))
        << R"({"version": 6, "num_floor": 5, "hp": 80, "gold": 31})";
    GameRun r =
        run("frames 10\nclick-text Start\ntexts\nclick-text Slot 4   Floor 5   HP 80   Gold 31   Relics 0\n"
            "click-text Delete\ntexts\n");
    ASSERT_EQ(r.status, 0) << r.out;
    // Deleting must both refresh the open list and remove the file.
    EXPECT_TRUE(shows(r, "Slot 4   New Run")) << r.out;
    EXPECT_FALSE(fs::exists(data_file("quorvane_saves/slot_4.json")));
}

// --- golden picture ---

class TitleGolden : public qvtest::MainMenuTest {
protected:
    void SetUp() override {
        MainMenuTest::SetUp();
        eng::set_resource_roots(
            {std::string(QV_SOURCE_DIR) + "/assets", std::string(QV_BINARY_DIR) + "/generated-assets"});
    }
};

TEST_F(TitleGolden, TheSlotListMatchesItsGoldenPicture) {
    ASSERT_TRUE(eng::install_sdl_fonts()) << "DejaVu Sans is needed for the title's text";
    // Set to a fixed text, so that a new version number doesn't change the picture.
    eng::OS::get().set_version_text("0.0.4");
    store_run(1, 4, 75, 120, {"iron_edge"});
    store_run(2, 12, 38, 1045, {"iron_edge", "stone_heart", "slime_core"});
    enter();
    frames(30);
    // Calls the handler directly, with no click that could leave a pointer state in the picture.
    menu_->_on_start_pressed();
    frames(2);
    eng::Image shot = eng::capture_frame(*tree, 2);
    // Checked first, so a wrong size is told as such and not as a differing picture.
    ASSERT_EQ(shot.size(), eng::Vec2i(960, 540));

    qvtest::expect_matches_golden(shot, std::string(QV_SOURCE_DIR) + "/tests/scenes/golden/",
                                  "title_slot_list.png");
}

}  // namespace
