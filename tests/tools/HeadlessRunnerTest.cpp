#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/render/Texture.h"

namespace {

struct Result {
    int status;
    std::string out;
};

Result run_script(const std::string& script, const std::string& extra_args = "") {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("qv_headless_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    fs::path file = dir / "script.txt";
    std::ofstream(file) << script;
    std::string cmd = std::string(QV_HEADLESS_EXE) + " --data-dir " + (dir / "data").string() + " --script " +
                      file.string() + " " + extra_args + " 2>&1";
    Result r{0, {}};
    FILE* p = popen(cmd.c_str(), "r");
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
    int st = pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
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
    Result quit = run_script("quit\nfly away\n");
    EXPECT_EQ(quit.status, 0) << quit.out;
}

TEST(HeadlessRunner, ShotWritesTheSamePictureEveryRunAtTheAskedScale) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("qv_shots_" + std::to_string(::getpid()));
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
    ASSERT_EQ(ib.size(), ia.size());
    EXPECT_TRUE(std::equal(ia.data(), ia.data() + 960 * 540 * 4, ib.data()));
    Result bad = run_script("shot " + (dir / "missing" / "x.png").string() + "\n");
    EXPECT_NE(bad.status, 0);
    EXPECT_NE(bad.out.find("screenshot"), std::string::npos) << bad.out;
    fs::remove_all(dir);
}

TEST(HeadlessRunner, ListsInterfaceTextsWithTheirRectangles) {
    Result r = run_script("scene tools/ControlsDemo\nframes 1\ntexts\n");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("INTERFACE CONTROLS\t70 6 340 14\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Presses: 0\t"), std::string::npos) << r.out;
    // Line breaks inside a text are written as \n so that every text stays on one line.
    EXPECT_NE(r.out.find("GOLD  130     KEYS  2\\nLevel +1"), std::string::npos) << r.out;
    // Rows scrolled out of the bindings list are not shown, so not listed.
    EXPECT_EQ(r.out.find("Move Up\t"), std::string::npos) << r.out;
}

TEST(HeadlessRunner, ClicksAndTouchesAControlByItsText) {
    Result r = run_script(
        "scene tools/ControlsDemo\nframes 1\nclick-text Press me\ntouch-text Press me\ntexts\n");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("Presses: 2\t"), std::string::npos) << r.out;
    Result missing = run_script("scene tools/ControlsDemo\nframes 1\nclick-text Nowhere\n");
    EXPECT_NE(missing.status, 0);
    EXPECT_NE(missing.out.find("'Nowhere'"), std::string::npos) << missing.out;
    // A disabled button is found (it shows its text) but does not act.
    Result locked = run_script("scene tools/ControlsDemo\nframes 1\nclick-text Max Level\ntexts\n");
    EXPECT_EQ(locked.status, 0) << locked.out;
    Result unknown = run_script("scene scenes/Nowhere\n");
    EXPECT_NE(unknown.status, 0);
    EXPECT_NE(unknown.out.find("scenes/Nowhere"), std::string::npos) << unknown.out;
}
