/*
 * Checks the vector, transform, rectangle and color types with small inputs whose results can be
 * worked out by hand. Exact comparison is used where no rounding is expected, and a tolerance
 * elsewhere.
 */
#include <gtest/gtest.h>

#include "engine/math/Color.h"
#include "engine/math/Transform2D.h"

using namespace eng;

TEST(Vec2, NormalisingZeroGivesZero) {
    EXPECT_EQ(Vec2{}.normalized(), Vec2{});
    // The length of (3, 4) is 5, hence 3/5 and 4/5.
    Vec2 n = Vec2{3, 4}.normalized();
    EXPECT_NEAR(n.x, 0.6f, 1e-6);
    EXPECT_NEAR(n.y, 0.8f, 1e-6);
    EXPECT_NEAR(Vec2(3, 4).limit_length(1).length(), 1.0f, 1e-6);
    // The length is 0.5, already under the limit, so the vector must come back unchanged rather
    // than stretched to 1.
    EXPECT_EQ(Vec2(0.3f, 0.4f).limit_length(1), Vec2(0.3f, 0.4f));
}

TEST(Transform2D, ComposesAndInverts) {
    Transform2D parent = Transform2D::from_parts({100, 50}, 0.0f, {2, 2});
    Transform2D child = Transform2D::from_parts({10, 0}, static_cast<float>(3.14159265 / 2), {1, 1});
    // The right-hand transform applies first. The child turns (1, 0) into (0, 1) and moves it to
    // (10, 1); the parent doubles that to (20, 2) and adds (100, 50), giving (120, 52).
    Transform2D world = parent * child;
    Vec2 p = world.xform({1, 0});
    EXPECT_NEAR(p.x, 120.0f, 1e-4);
    EXPECT_NEAR(p.y, 52.0f, 1e-4);
    Vec2 back = world.affine_inverse().xform(p);
    EXPECT_NEAR(back.x, 1.0f, 1e-4);
    EXPECT_NEAR(back.y, 0.0f, 1e-4);
}

TEST(Transform2D, NegativeScaleMirrors) {
    Transform2D t = Transform2D::from_parts({0, 0}, 0.0f, {-1, 1});
    EXPECT_EQ(t.xform({5, 3}), Vec2(-5, 3));
    EXPECT_LT(t.determinant(), 0.0f);
}

TEST(Rect2, PointsAndIntersections) {
    Rect2 r(0, 0, 10, 10);
    EXPECT_TRUE(r.has_point({0, 0}));
    // The far edge is outside: x = 0 belongs to the rectangle and x = 10 does not. For the same
    // reason a rectangle starting at x = 10 only touches it.
    EXPECT_FALSE(r.has_point({10, 5}));
    EXPECT_TRUE(r.intersects(Rect2(9, 9, 5, 5)));
    EXPECT_FALSE(r.intersects(Rect2(10, 0, 5, 5)));
    EXPECT_EQ(r.intersection(Rect2(5, 5, 10, 10)), Rect2(5, 5, 5, 5));
}

TEST(Color, ParsesHtmlAndAllowsBrightChannels) {
    bool ok = false;
    Color c = Color::from_html("#ff8000", {}, &ok);
    EXPECT_TRUE(ok);
    EXPECT_FLOAT_EQ(c.r, 1.0f);
    EXPECT_NEAR(c.g, 128 / 255.0f, 1e-6);
    EXPECT_FLOAT_EQ(c.a, 1.0f);
    // Four digits are refused: ok turns false and the second argument is returned.
    Color bad = Color::from_html("#ff80", colors::black, &ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(bad, colors::black);
    // Channels above 1 are not clamped: red becomes 1.6 * 0.5 = 0.8 while green stays 1.6.
    Color bright = Color(1.6f, 1.6f, 1.6f) * Color(0.5f, 1.0f, 1.0f);
    EXPECT_FLOAT_EQ(bright.r, 0.8f);
    EXPECT_FLOAT_EQ(bright.g, 1.6f);
    char buf[10];
    EXPECT_EQ(Color::from_rgba8(0x12, 0xab, 0xef).to_html(buf), "12abef");
}
