// The demo screen with every control kind (the pointer resting on a button: its hover look
// and tooltip), captured headless at 3x and matched against the
// golden picture. QV_UPDATE_GOLDEN=1 writes the golden picture instead (after a deliberate
// change of looks; look at it before committing).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/render/Texture.h"
#include "support/ChildProcess.h"

namespace {

namespace fs = std::filesystem;

int run_headless(const fs::path& dir, const std::string& script, const std::string& args, std::string& out) {
    qvtest::ChildRun r = qvtest::run_headless_game(dir, script, args);
    out += r.out;
    return r.status;
}

TEST(ControlsDemo, CaptureMatchesTheGoldenPicture) {
    fs::path dir = fs::temp_directory_path() / ("qv_controls_demo_" + std::to_string(::getpid()));
    fs::path shot = dir / "controls_demo.png";
    std::string out;
    int status = run_headless(
        dir, "scene tools/ControlsDemo\nframes 3\nmove 83 50\nframes 40\nshot " + shot.string() + "\n",
        "--scale 3", out);
    ASSERT_EQ(status, 0) << out;
    fs::path golden = fs::path(QV_SOURCE_DIR) / "tests/engine/ui/golden/controls_demo.png";
    if (std::getenv("QV_UPDATE_GOLDEN")) {
        fs::copy_file(shot, golden, fs::copy_options::overwrite_existing);
        GTEST_SKIP() << "golden picture written: " << golden;
    }
    eng::Image got = eng::Image::load_png_file(shot.string());
    eng::Image want = eng::Image::load_png_file(golden.string());
    ASSERT_FALSE(want.empty()) << "missing golden picture " << golden;
    ASSERT_EQ(got.size(), want.size());
    EXPECT_EQ(got.width(), 1440);
    // Exact but for a few pixels of glyph edges (a font library update may move those).
    size_t differing = 0;
    size_t count = size_t(got.width()) * size_t(got.height());
    for (size_t i = 0; i < count * 4; i += 4) {
        int worst = 0;
        for (int c = 0; c < 4; ++c)
            worst = std::max(worst, std::abs(int(got.data()[i + c]) - int(want.data()[i + c])));
        differing += worst > 24;
    }
    EXPECT_LE(differing, count / 2000) << "capture differs from " << golden << "; kept at " << shot;
    if (differing <= count / 2000) fs::remove_all(dir);
}

}  // namespace
