/*
 * Checks the font measurements against ranges and against each other rather than exact pixel
 * values, after installing the SDL fonts they depend on.
 */
#include "engine/render/Font.h"

#include <gtest/gtest.h>

#include "sdl/SdlFonts.h"

namespace eng {
namespace {

TEST(Font, DejaVuMetricsInLogicalPixels) {
    // Asserted, not expected: without a font the measurements below would mean nothing.
    ASSERT_TRUE(install_sdl_fonts()) << "DejaVu Sans (fonts-dejavu-core) is required";
    ASSERT_TRUE(Font::available());
    for (int size : {6, 8, 12, 24}) {
        float h = Font::line_height(size);
        EXPECT_GE(h, float(size)) << size;
        EXPECT_LE(h, float(size) * 1.5f) << size;
        EXPECT_GT(Font::ascent(size), 0.0f);
    }
    float plain = Font::line_width("Gold 120", 8);
    EXPECT_GT(plain, 20.0f);
    EXPECT_LT(plain, 60.0f);
    EXPECT_GT(Font::line_width("Gold 120", 8, true), plain);  // bold is wider
    EXPECT_GT(Font::line_width("Gold 120", 16), plain * 1.6f);
    // A size below the minimum measures as the minimum.
    EXPECT_FLOAT_EQ(Font::line_width("W", 2), Font::line_width("W", kMinFontSize));
    // The widest line sets the width, here the second.
    Vec2 two = Font::measure("Gold\nGold 120", 8);
    EXPECT_FLOAT_EQ(two.x, plain);
    EXPECT_FLOAT_EQ(two.y, 2 * Font::line_height(8));
    EXPECT_EQ(Font::measure("", 8).x, 0.0f);
    EXPECT_GT(Font::line_width("mapping\u2026  \u2014 \u2713", 8), 0.0f);  // ellipsis, em dash, check mark
}

}  // namespace
}  // namespace eng
