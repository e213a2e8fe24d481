#include "engine/os/View.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

struct Case {
    Vec2i drawable;
    int scale;
    Vec2i offset;
};

class ViewMappingCases : public ::testing::TestWithParam<Case> {};

TEST_P(ViewMappingCases, LargestWholeScaleCentredWithBars) {
    const Case& c = GetParam();
    ViewMapping m = ViewMapping::fit(c.drawable);
    EXPECT_EQ(m.scale, c.scale);
    EXPECT_EQ(m.offset, c.offset);
    // The picture's corners map to the logical corners and back.
    Vec2 tl = m.logical_to_device({0, 0});
    EXPECT_EQ(tl, Vec2(float(c.offset.x), float(c.offset.y)));
    EXPECT_EQ(m.device_to_logical(m.logical_to_device({480, 270})), Vec2(480, 270));
    // A device pixel inside the picture maps into the view; one in a bar maps outside it.
    Vec2 inside = m.device_to_logical(tl + Vec2{float(c.scale) * 10.5f, float(c.scale) * 3.0f});
    EXPECT_EQ(inside, Vec2(10.5f, 3.0f));
    if (c.offset.x > 0) {
        EXPECT_LT(m.device_to_logical({0, tl.y}).x, 0.0f);
    }
    // World conversion goes through the world view transform.
    Transform2D cam({2, 0}, {0, 2}, {-100, -50});
    Vec2 w{70, 40};
    Vec2 d = m.world_to_device(w, cam);
    EXPECT_EQ(m.device_to_world(d, cam), w);
}

TEST(ViewMapping, HighDpiWindowPointsBecomeLogicalPixels) {
    // A 960 x 540 point window drawn at 1920 x 1080 pixels: scale 4, pointer in points.
    ViewMapping m = ViewMapping::fit_window({1920, 1080}, {960, 540});
    EXPECT_EQ(m.scale, 4);
    EXPECT_EQ(m.window_to_logical({480, 270}), Vec2(240, 135));
    EXPECT_EQ(m.window_to_logical({0, 0}), Vec2(0, 0));
    ViewMapping plain = ViewMapping::fit_window({1440, 810}, {0, 0});  // unknown window size
    EXPECT_EQ(plain.window_to_logical({30, 30}), Vec2(10, 10));
}

INSTANTIATE_TEST_SUITE_P(Scales1To4, ViewMappingCases,
                         ::testing::Values(Case{{480, 270}, 1, {0, 0}},         // exact
                                           Case{{500, 300}, 1, {10, 15}},       // small bars
                                           Case{{960, 540}, 2, {0, 0}},         //
                                           Case{{1440, 900}, 3, {0, 45}},       // bars top and bottom
                                           Case{{2000, 1080}, 4, {40, 0}},      // bars left and right
                                           Case{{1919, 1080}, 3, {239, 135}},   // one pixel short of 4
                                           Case{{200, 100}, 1, {-140, -85}}));  // smaller than the view

}  // namespace
}  // namespace eng
