/*
 * Tests the OS object that stands between the program and its platform. Window mode, vibration and
 * time go to an attached platform, with a remembered mode, no vibration and the system's clocks
 * when there is none. Clocks set by hand come before both. The object is shared by the whole
 * process, so the fixture returns it to its defaults after each test.
 */
#include "engine/os/OS.h"

#include <gtest/gtest.h>

#include "engine/core/SceneTree.h"
#include "engine/os/MainLoop.h"
#include "null/NullPlatform.h"

using namespace eng;

namespace {

struct OSTest : ::testing::Test {
    OS& os = OS::get();
    void TearDown() override {
        // The tests attach a NullPlatform that is local to the test body and already destroyed
        // here, so the pointer must not stay behind for the next test.
        os.set_platform(nullptr);
        os.reset_features();
        // Null takes the injected clock out again, so time comes from the platform or the system.
        os.set_msec_clock(nullptr);
        os.set_unix_clock(nullptr);
        os.set_version_text("0.0.4");
        os.clear_quit();
#ifdef NDEBUG
        // The flag can be changed at run time, so it is set back to what NDEBUG says about this
        // build.
        os.set_debug_build(false);
#else
        os.set_debug_build(true);
#endif
    }
};

}  // namespace

TEST_F(OSTest, FeatureTagsDefaultToDesktopAndCanBeSet) {
    EXPECT_TRUE(os.has_feature("pc"));
    EXPECT_FALSE(os.has_feature("mobile"));
    EXPECT_FALSE(os.has_feature("web"));
    os.set_feature("mobile", true);
    EXPECT_TRUE(os.has_feature("mobile"));
    os.set_feature("pc", false);
    EXPECT_FALSE(os.has_feature("pc"));
    // Undoes both changes at once: the added tag goes and the removed one returns.
    os.reset_features();
    EXPECT_TRUE(os.has_feature("pc"));
    EXPECT_FALSE(os.has_feature("mobile"));
}

TEST_F(OSTest, BuildFlagAndVersionText) {
#ifdef NDEBUG
    EXPECT_FALSE(os.is_debug_build());
#else
    EXPECT_TRUE(os.is_debug_build());
#endif
    EXPECT_EQ(os.version_text(), "0.0.4");
    os.set_version_text("0.1.0");
    EXPECT_EQ(os.version_text(), "0.1.0");
}

TEST_F(OSTest, WindowModeAndVibrationGoToThePlatform) {
    // Without a platform the mode is remembered and vibration does nothing.
    os.set_window_mode(WindowMode::Fullscreen);
    EXPECT_EQ(os.window_mode(), WindowMode::Fullscreen);
    os.vibrate(16);
    NullPlatform platform;
    os.set_platform(&platform);
    EXPECT_EQ(os.window_mode(), WindowMode::Windowed);  // the live mode, not the remembered one
    os.set_window_mode(WindowMode::Fullscreen);
    EXPECT_EQ(platform.window_mode(), WindowMode::Fullscreen);
    platform.set_window_mode(WindowMode::Windowed);  // changed by other means
    EXPECT_EQ(os.window_mode(), WindowMode::Windowed);
    os.vibrate(32);
    os.vibrate(8);
    // The request for 16 made before the platform was attached was dropped, not saved up for it.
    EXPECT_EQ(platform.vibrations(), (std::vector<int>{32, 8}));
}

TEST_F(OSTest, ClocksComeFromThePlatformOrAnInjectedSource) {
    NullPlatform platform;
    os.set_platform(&platform);
    platform.advance_clock_msec(1234);
    platform.set_unix_time(1800000000);
    EXPECT_EQ(os.ticks_msec(), 1234u);
    EXPECT_EQ(os.unix_time(), 1800000000);
    // The platform stays attached and its clock still stands at 1234, so reading 42 shows that the
    // injected source wins.
    os.set_msec_clock([] { return uint64_t{42}; });
    os.set_unix_clock([] { return int64_t{7}; });
    EXPECT_EQ(os.ticks_msec(), 42u);
    EXPECT_EQ(os.unix_time(), 7);
    os.set_platform(nullptr);
    os.set_msec_clock(nullptr);
    os.set_unix_clock(nullptr);
    uint64_t a = os.ticks_msec();
    // The system clock's value cannot be known here, so the check is only that it does not run
    // backwards.
    EXPECT_GE(os.ticks_msec(), a);
    EXPECT_GT(os.unix_time(), 1700000000);  // the real clock: well after 2023
}

TEST_F(OSTest, QuitStopsTheMainLoop) {
    NullPlatform platform;
    SceneTree tree;
    MainLoop loop(platform, tree);
    EXPECT_TRUE(loop.step(1.0 / 60));
    os.request_quit();
    EXPECT_TRUE(os.quit_requested());
    EXPECT_FALSE(loop.step(1.0 / 60));
    // The request lives in the OS object and not in the loop, so clearing it lets the same loop go
    // on stepping.
    os.clear_quit();
    EXPECT_TRUE(loop.step(1.0 / 60));
}
