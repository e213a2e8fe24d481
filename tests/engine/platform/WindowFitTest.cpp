// The window's first size: the largest whole multiple of the view that fits the screen, with room
// for its frame; never larger than the screen.
#include <gtest/gtest.h>

#include <cstdlib>

#include "sdl/SdlPlatform.h"
#include "sdl/WindowFit.h"

namespace eng {
namespace {

TEST(WindowFit, TheLargestWholeViewThatFitsTheUsableArea) {
    struct Case {
        Vec2i usable, display, window;
    };
    const Case cases[] = {
        {{1280, 720}, {1280, 720}, {960, 540}},       // 3x would hang off every edge
        {{1920, 1080}, {1920, 1080}, {1440, 810}},    // 4x would leave no room for the frame
        {{800, 600}, {800, 600}, {480, 270}},
        {{1920, 1040}, {1920, 1080}, {1440, 810}},    // a task bar along the bottom
        {{1366, 728}, {1366, 768}, {960, 540}},
        {{2560, 1400}, {2560, 1440}, {2400, 1350}},
        {{3840, 2120}, {3840, 2160}, {3360, 1890}},
        {{1296, 318}, {1296, 318}, {480, 270}},       // exactly one view and its frame
        {{0, 0}, {1280, 720}, {960, 540}},            // no usable area reported: the whole display
        {{4000, 3000}, {1280, 720}, {960, 540}},      // usable area larger than the display
        {{320, 240}, {320, 240}, {304, 171}},         // too small for one view: 16:9 inside it
        {{40, 30}, {40, 30}, {40, 22}},               // smaller than the frame
        {{0, 0}, {0, 0}, {480, 270}},                 // nothing known at all
    };
    for (const Case& c : cases) {
        const Vec2i w = fit_window_to_display(c.usable, c.display);
        EXPECT_EQ(w, c.window) << c.usable.x << "x" << c.usable.y << " of " << c.display.x << "x" << c.display.y
                               << " gave " << w.x << "x" << w.y;
    }
}

TEST(WindowFit, TheDesktopWindowOpensAtTheFittedSize) {
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    SdlPlatform platform;
    PlatformConfig cfg;
    cfg.fit_display = true;
    if (!platform.open_window(cfg)) GTEST_SKIP() << "no video driver";
    // The dummy driver's one display is 1024 x 768: room for 2x, not for the fixed 1440 x 810.
    EXPECT_EQ(platform.window_size(), (Vec2i{960, 540}));
    platform.close_window();
}

}  // namespace
}  // namespace eng
