/*
 * Runs the headless game as a child process on short scripts and judges each run by its exit
 * status, its printed text, and the pictures and save files it leaves. Status 0 means the script
 * ran to its end, 2 is expected for a malformed script line and 64 for refused command-line
 * arguments. Plain scripts share one per-user folder per test process, while runs that start a new
 * game first empty a folder of their own, because they click the text of an unused save slot.
 * Checks on printed text add the whole output to their failure message, as the child's output is
 * the main clue to what went wrong.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/render/Texture.h"
#include "support/ChildProcess.h"

namespace {

using Result = qvtest::ChildRun;

// The process id keeps test programs that run side by side out of each other's folder. Calls
// within one process reuse the same folder, so a script that depends on saved data needs
// run_in_fresh_folder instead.
Result run_script(const std::string& script, const std::string& extra_args = "") {
    namespace fs = std::filesystem;
    return qvtest::run_headless_game(
        fs::temp_directory_path() / ("qv_headless_" + std::to_string(::getpid())), script, extra_args);
}

}  // namespace

TEST(HeadlessRunner, RunsAScriptToItsEnd) {
    Result r = run_script("# a comment\nframes 30\nkey Escape\nclick 10 20\nmove 5 5\ntree\n");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("root"), std::string::npos) << r.out;
}

TEST(HeadlessRunner, ReportsScriptErrorsWithTheirLine) {
    Result r = run_script("frames 2\nfly away\n");
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.out.find("script line 2"), std::string::npos) << r.out;
    Result bad = run_script("frames lots\n");
    EXPECT_NE(bad.status, 0);
    // The unknown command after quit is not reported: quit ends the run with status 0 before that
    // line is reached, so a script is not checked ahead as a whole.
    Result quit = run_script("quit\nfly away\n");
    EXPECT_EQ(quit.status, 0) << quit.out;
}

TEST(HeadlessRunner, RefusesMisspeltActionsAndLeftOverArguments) {
    // Each of these once ran on silently, pressing nothing or dropping the extra word.
    struct Case {
        const char* line;
        const char* problem;
    };
    for (const Case& c :
         {Case{"press move_upp", "unknown action 'move_upp'"}, Case{"release dsah", "unknown action 'dsah'"},
          Case{"frames 1 2", "frames needs a count"}, Case{"click 10 20 30", "click needs X Y"},
          Case{"touch 1 2 x", "touch needs X Y"}, Case{"move 5 5 5", "move needs X Y"}}) {
        Result r = run_script(std::string("frames 1\n") + c.line + "\n");
        EXPECT_EQ(r.status, 2) << c.line << "\n" << r.out;
        EXPECT_NE(r.out.find(std::string("script line 2: ") + c.problem), std::string::npos) << c.line << "\n"
                                                                                             << r.out;
    }
    // Actions of the game and of the interface, with blanks after the numbers.
    Result ok = run_script(
        "press move_up\nrelease move_up\npress dash\nrelease dash\npress ui_cancel\nrelease ui_cancel\n"
        "press ui_accept\nrelease ui_accept\nframes 2  \nclick 10 20 \nmove 3 4\t\n");
    EXPECT_EQ(ok.status, 0) << ok.out;
}

TEST(HeadlessRunner, WheelStepsScrollWhatIsUnderThePointer) {
    // The bindings list opens at its top; four steps down bring its last row into view.
    Result r = run_script(
        "click-text Controls\nframes 2\ntexts\nwheel down 200 150\nwheel down 200 150\nwheel down 200 "
        "150\nwheel down 200 150\nframes 2\ntexts\n");
    ASSERT_EQ(r.status, 0) << r.out;
    // Each listing starts with the title's name.
    const size_t second = r.out.find("QUORVANE\t", r.out.find("QUORVANE\t") + 1);
    // The search for the second title starts one past the first. With no title at all the inner
    // find gives npos, adding 1 wraps it to 0, and the outer find gives npos again, so this check
    // covers zero titles as well as one.
    ASSERT_NE(second, std::string::npos) << r.out;
    // The cut at the second title leaves the first listing in before and the one made after
    // scrolling in after. The tab in the searched texts marks the end of a name, so a longer name
    // that merely starts alike does not match.
    const std::string before = r.out.substr(0, second), after = r.out.substr(second);
    EXPECT_NE(before.find("Move Up\t"), std::string::npos) << r.out;
    EXPECT_EQ(before.find("Minimap\t"), std::string::npos) << r.out;
    EXPECT_EQ(after.find("Move Up\t"), std::string::npos) << r.out;
    EXPECT_NE(after.find("Minimap\t"), std::string::npos) << r.out;
    for (const char* bad : {"wheel sideways 1 2", "wheel up 1", "wheel down 1 2 3"}) {
        // Here the faulty line is the whole script; a wrong direction, a missing number and an
        // extra number must get the same message.
        Result b = run_script(std::string(bad) + "\n");
        EXPECT_EQ(b.status, 2) << bad;
        EXPECT_NE(b.out.find("wheel needs up or down, then X Y"), std::string::npos) << bad << "\n" << b.out;
    }
}

TEST(HeadlessRunner, ShotWritesTheSamePictureEveryRunAtTheAskedScale) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("qv_shots_" + std::to_string(::getpid()));
    // The folder has to exist before the runs: a shot into a folder that is not there fails, as
    // the last run of this test checks.
    fs::create_directories(dir);
    std::string a = (dir / "a.png").string(), b = (dir / "b.png").string();
    // Two runs of the same script (the title screen moves, so one run's frames differ).
    Result r = run_script("frames 3\nshot " + a + "\n", "--scale 2");
    ASSERT_EQ(r.status, 0) << r.out;
    Result r2 = run_script("frames 3\nshot " + b + "\n", "--scale 2");
    ASSERT_EQ(r2.status, 0) << r2.out;
    eng::Image ia = eng::Image::load_png_file(a), ib = eng::Image::load_png_file(b);
    ASSERT_EQ(ia.width(), 960);
    ASSERT_EQ(ia.height(), 540);
    // The sizes must be settled before the comparison below, which reads 960 x 540 x 4 = 2073600
    // bytes from both pictures and would run past the end of a smaller one.
    ASSERT_EQ(ib.size(), ia.size());
    EXPECT_TRUE(std::equal(ia.data(), ia.data() + 960 * 540 * 4, ib.data()));
    // The folder "missing" is not created, so the picture cannot be written and the run must end
    // with an error that mentions the screenshot.
    Result bad = run_script("shot " + (dir / "missing" / "x.png").string() + "\n");
    EXPECT_NE(bad.status, 0);
    EXPECT_NE(bad.out.find("screenshot"), std::string::npos) << bad.out;
    fs::remove_all(dir);
}

TEST(HeadlessRunner, ListsInterfaceTextsWithTheirRectangles) {
    Result r = run_script("scene tools/ControlsDemo\nframes 1\ntexts\n");
    ASSERT_EQ(r.status, 0) << r.out;
    // The match takes in the tab, the four numbers and the line end, so a moved or resized title
    // fails here too.
    EXPECT_NE(r.out.find("INTERFACE CONTROLS\t70 6 340 14\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Presses: 0\t"), std::string::npos) << r.out;
    // Line breaks inside a text are written as \n so that every text stays on one line.
    EXPECT_NE(r.out.find("GOLD  130     KEYS  2\\nLevel +1"), std::string::npos) << r.out;
    // Rows scrolled out of the bindings list are not shown, so not listed.
    EXPECT_EQ(r.out.find("Move Up\t"), std::string::npos) << r.out;
}

TEST(HeadlessRunner, ClicksAndTouchesAControlByItsText) {
    Result r =
        run_script("scene tools/ControlsDemo\nframes 1\nclick-text Press me\ntouch-text Press me\ntexts\n");
    ASSERT_EQ(r.status, 0) << r.out;
    // The count starts at 0, as the listing test above shows; one mouse click and one touch add
    // one each, which makes 2. A touch that also counted as a click would give 3.
    EXPECT_NE(r.out.find("Presses: 2\t"), std::string::npos) << r.out;
    Result missing = run_script("scene tools/ControlsDemo\nframes 1\nclick-text Nowhere\n");
    EXPECT_NE(missing.status, 0);
    EXPECT_NE(missing.out.find("'Nowhere'"), std::string::npos) << missing.out;
    // A disabled button is found (it shows its text) but does not act.
    Result locked = run_script("scene tools/ControlsDemo\nframes 1\nclick-text Max Level\ntexts\n");
    EXPECT_EQ(locked.status, 0) << locked.out;
    // An unknown scene has to fail with its path in the output, so that a misspelt name can be
    // found.
    Result unknown = run_script("scene scenes/Nowhere\n");
    EXPECT_NE(unknown.status, 0);
    EXPECT_NE(unknown.out.find("scenes/Nowhere"), std::string::npos) << unknown.out;
}

namespace {

// The floor seed of the run that a new run in slot 1 starts, in a fresh per-user folder.
std::string first_floor_seed(const std::string& name, const std::string& args, Result& r) {
    namespace fs = std::filesystem;
    // The name keeps the runs of one test apart. The folder is emptied before the run because the
    // script clicks "Slot 1   New Run", which needs a slot with no saved run.
    const fs::path dir = fs::temp_directory_path() / ("qv_headless_seed_" + std::to_string(::getpid()) + "_" + name);
    fs::remove_all(dir);
    r = qvtest::run_headless_game(
        dir, "frames 5\nclick-text Start\nclick-text Slot 1   New Run\nclick-text Start\nframes 60\n", args);
    // The save has to be read before the folder is removed. If the run wrote none, the stream does
    // not open, the text stays empty and the function returns an empty string.
    std::ifstream f(dir / "data" / "quorvane_saves" / "slot_1.json");
    std::string text((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    fs::remove_all(dir);
    const size_t at = text.find("\"floor_seed\": ");
    if (at == std::string::npos) return "";
    // The key with its quotes, colon and blank is 14 characters long, so from is the first
    // character of the value. The value ends before the next comma or line end: from "floor_seed":
    // 123, comes 123. It stays text, so no digit is lost in a conversion.
    const size_t from = at + 14;
    return text.substr(from, text.find_first_of(",\n", from) - from);
}

}  // namespace

TEST(HeadlessRunner, TheSameSeedDrawsTheSameFloorAndAnotherSeedAnother) {
    Result r;
    const std::string fixed_a = first_floor_seed("fixed_a", "", r);
    ASSERT_EQ(r.status, 0) << r.out;
    // Two runs without a save would both give an empty string and compare as equal, so the first
    // seed must be there before the others are matched against it.
    ASSERT_FALSE(fixed_a.empty()) << r.out;
    EXPECT_EQ(first_floor_seed("fixed_b", "", r), fixed_a) << "without --seed every run draws alike";
    const std::string seven = first_floor_seed("seven_a", "--seed 7", r);
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(first_floor_seed("seven_b", "--seed 7", r), seven);
    EXPECT_NE(seven, fixed_a);
    EXPECT_NE(first_floor_seed("eight", "--seed 8", r), seven);
    // The cases are a missing value, a negative one, trailing letters, a number above the largest
    // 64-bit one (18446744073709551615) and an empty value. The run is refused for its arguments,
    // hence 64 and not the 2 of a script error.
    for (const char* bad : {"--seed", "--seed -1", "--seed 12x", "--seed 99999999999999999999", "--seed \"\""}) {
        Result refused = run_script("frames 1\n", bad);
        EXPECT_EQ(refused.status, 64) << bad << "\n" << refused.out;
    }
}

TEST(HeadlessRunner, FingerCommandsCheckTheirFingerAndArguments) {
    struct Case {
        const char* lines;
        const char* problem;  // null: the script runs to its end
    };
    for (const Case& c : {
             Case{"touch-down 1 10 20\ntouch-drag 1 30 20\ntouch-drag 1 40 25\ntouch-up 1 40 25\n", nullptr},
             Case{"touch-down 0 10 20\ntouch-down 2 50 50\ntouch-up 0 10 20\ntouch-up 2 5 5\n", nullptr},
             Case{"touch-drag 3 10 20\n", "script line 1: finger 3 is not down"},
             Case{"touch-up 3 10 20\n", "script line 1: finger 3 is not down"},
             Case{"touch-down 3 10 20\ntouch-down 3 10 20\n", "script line 2: finger 3 is already down"},
             Case{"touch-down 1 10 20\ntouch-up 1 10 20\ntouch-drag 1 10 20\n", "script line 3: finger 1 is not down"},
             Case{"touch-down 10 10 20\n", "script line 1: touch-down: fingers are 0 to 9"},
             Case{"touch-down -1 10 20\n", "script line 1: touch-down: fingers are 0 to 9"},
             Case{"touch-drag 1 10\n", "script line 1: touch-drag needs F X Y"},
             Case{"touch-up 1 10 20 30\n", "script line 1: touch-up needs F X Y"},
         }) {
        Result r = run_script(c.lines);
        if (!c.problem) {
            EXPECT_EQ(r.status, 0) << c.lines << r.out;
            // A passing case has no message to look for, and searching for a null pointer below
            // would be undefined.
            continue;
        }
        EXPECT_EQ(r.status, 2) << c.lines << r.out;
        EXPECT_NE(r.out.find(c.problem), std::string::npos) << c.lines << r.out;
    }
    // The option needs a value and refuses "desktop"; the touch run further down passes "mobile",
    // which is accepted.
    for (const char* bad : {"--feature", "--feature desktop"}) {
        Result refused = run_script("frames 1\n", bad);
        EXPECT_EQ(refused.status, 64) << bad << "\n" << refused.out;
    }
}

namespace {

// The player's x in a `tree` listing ("Player Player (x, y)") at `at`.
float player_x_at(const std::string& tree_text, size_t at) {
    // A comparison with NAN is false, so a missing listing makes the caller's distance check fail
    // instead of parsing text from a position that does not exist.
    if (at == std::string::npos) return NAN;
    // stof stops at the comma after x: "Player Player (120.5, 80)" gives 120.5.
    return std::stof(tree_text.substr(at + std::string("Player Player (").size()));
}

// A script in a per-user folder of its own, made empty first (slot 1 is a new run there).
Result run_in_fresh_folder(const std::string& name, const std::string& script, const std::string& args = "") {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("qv_headless_" + name + "_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    Result r = qvtest::run_headless_game(dir, script, args);
    // The output is already held in r, so the folder can go before the caller looks at the result.
    fs::remove_all(dir);
    return r;
}

}  // namespace

TEST(HeadlessRunner, ATouchRunShowsTheControlsAndTheLeftStickWalksThePlayer) {
    // The tree is listed before and after the stick is used. Finger 1 goes down at x 56, is
    // dragged 34 to the right and stays there for 30 frames, since the walk needs the finger held;
    // it is lifted before the second listing.
    Result r = run_in_fresh_folder("touch", 
        "frames 5\ntouch-text Start\ntouch-text Slot 1   New Run\ntouch-text Start\nframes 60\ntree\n"
        "touch-down 1 56 214\ntouch-drag 1 90 214\nframes 30\ntouch-up 1 90 214\ntree\n",
        "--feature mobile");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("MobileControls MobileControls"), std::string::npos) << r.out;
    // find gives the first listing and rfind the last. With one listing they agree, and with none
    // both are npos, so the check below stops the test in either case.
    const size_t first = r.out.find("Player Player ("), last = r.out.rfind("Player Player (");
    ASSERT_NE(first, last) << "two listings: " << r.out;
    const float before = player_x_at(r.out, first), after = player_x_at(r.out, last);
    EXPECT_GT(after - before, 20.0f) << r.out;

    // The same steps by mouse and without the mobile feature are the counter-check: the touch
    // controls must come from the option and not from entering a run.
    Result desktop = run_in_fresh_folder("desktop", "frames 5\nclick-text Start\nclick-text Slot 1   New Run\nclick-text Start\nframes 30\ntree\n");
    ASSERT_EQ(desktop.status, 0) << desktop.out;
    EXPECT_EQ(desktop.out.find("MobileControls"), std::string::npos) << "no touch controls on the desktop";
}
