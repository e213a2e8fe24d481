/*
 * Checks how a slider turns input into a value and how a radial progress bar turns a ratio into a
 * polygon. A slider value passes through snapping and clamping whether it comes from code, pointer
 * or key, and listeners hear of it only if it differs from the present one. The pointer tests hand
 * events straight to the control, so no scene tree is involved. The polygon tests look at corner
 * points and bounds, not at drawn pixels.
 */
#include <gtest/gtest.h>

#include "engine/ui/HSlider.h"
#include "engine/ui/TextureProgressBar.h"

namespace eng {
namespace {

// Steps count from the minimum, and halves go up: -6.5 lies 23.5 steps above -30, which becomes 24
// and gives -6. Likewise 0.93 is 2.6 steps of 0.05 above 0.8, so 3 steps give 0.95. A step of 0
// turns snapping off.
TEST(Slider, ValuesSnapToTheStepAndStayInRange) {
    struct Case {
        double min, max, step, in, out;
    } cases[] = {
        {-30, 6, 1, -6.4, -6},
        {-30, 6, 1, -6.5, -6},
        {-30, 6, 1, 7, 6},
        {-30, 6, 1, -80, -30},
        {0.8, 1.25, 0.05, 0.93, 0.95},
        {0.8, 1.25, 0.05, 1.3, 1.25},
        {0, 10, 0, 3.3, 3.3},
        {0, 10, 4, 9, 8},
    };
    for (const Case& c : cases) {
        HSlider s;
        s.set_min(c.min);
        s.set_max(c.max);
        s.set_step(c.step);
        // Range and step are set first, so that this value is judged by the case's own limits.
        s.set_value(c.in);
        EXPECT_NEAR(s.get_value(), c.out, 1e-9)
            << c.min << ".." << c.max << " step " << c.step << " <- " << c.in;
    }
}

TEST(Slider, NotifiesOnlyOnChangeAndCanBeSetSilently) {
    HSlider s;
    s.set_min(-30);
    s.set_max(6);
    std::vector<double> seen;
    s.value_changed.connect([&](double v) { seen.push_back(v); });
    s.set_value(-6);
    s.set_value(-6.2);  // snaps to the present value: no notification
    // Changes the value without a notification. The next call then finds -10 already in place,
    // which is why neither of the two shows up in the list.
    s.set_value_no_signal(-10);
    s.set_value(-10);  // already there
    s.set_value(0);
    EXPECT_EQ(seen, (std::vector<double>{-6, 0}));
    EXPECT_EQ(s.get_value(), 0);
}

// The position maps linearly to the range, 200 pixels for 0 to 100, and then snaps: x = 101 gives
// 50.5 and becomes 50. Points beyond either end give the limit.
TEST(Slider, PointerSetsAndDragsTheValue) {
    HSlider s;
    s.set_min(0);
    s.set_max(100);
    s.set_step(10);
    s.set_size({200, 8});
    EXPECT_EQ(s.value_at(-20), 0);
    EXPECT_EQ(s.value_at(101), 50);
    EXPECT_EQ(s.value_at(400), 100);
    InputEvent press = InputEvent::mouse_button(MouseButton::Left, true, {50, 4});
    s._gui_input(press);
    EXPECT_TRUE(press.handled);
    EXPECT_EQ(s.get_value(), 30);  // 25 snaps up to 30
    InputEvent drag = InputEvent::mouse_motion({190, 4});
    // Motion counts only between press and release; 190 gives 95, which snaps up to 100.
    s._gui_input(drag);
    EXPECT_EQ(s.get_value(), 100);
    InputEvent release = InputEvent::mouse_button(MouseButton::Left, false, {190, 4});
    s._gui_input(release);
    InputEvent after = InputEvent::mouse_motion({0, 4});
    s._gui_input(after);
    EXPECT_EQ(s.get_value(), 100);  // no longer dragging
    InputEvent right = InputEvent::key(Key::Left, true);
    // A key moves the value by one step of 10 and needs no press of the pointer before it.
    s._gui_input(right);
    EXPECT_EQ(s.get_value(), 90);
}

TEST(TextureProgress, RadialFillSweepsClockwiseFromTheStartAngle) {
    TextureProgressBar bar;
    bar.fill_mode = FillMode::Clockwise;
    Vec2 size{20, 20};
    // A quarter from straight up: the top-right quadrant.
    std::vector<Vec2> quarter = bar.radial_polygon(size, 0.25f);
    ASSERT_GE(quarter.size(), 3u);
    // The fan starts at the centre, then follows the rectangle's outline from the start angle to
    // the end of the sweep. With y pointing down, straight up is (10, 0) and a quarter turn on is
    // (20, 10).
    EXPECT_EQ(quarter.front(), Vec2(10, 10));
    EXPECT_NEAR(quarter[1].x, 10, 1e-4);
    EXPECT_NEAR(quarter[1].y, 0, 1e-4);
    EXPECT_NEAR(quarter.back().x, 20, 1e-4);
    EXPECT_NEAR(quarter.back().y, 10, 1e-4);
    for (Vec2 p : quarter) {
        EXPECT_GE(p.x, 10 - 1e-4);
        EXPECT_LE(p.y, 10 + 1e-4);
    }
    // Counter-clockwise from the left over 180 degrees, half way: the bottom-left quadrant.
    bar.fill_mode = FillMode::CounterClockwise;
    // Angles are measured clockwise from straight up, so 270 points left. Half of 180 degrees the
    // other way round ends straight down.
    bar.radial_initial_angle = 270;
    bar.radial_fill_degrees = 180;
    std::vector<Vec2> half = bar.radial_polygon(size, 0.5f);
    for (Vec2 p : half) {
        EXPECT_LE(p.x, 10 + 1e-4);
        EXPECT_GE(p.y, 10 - 1e-4);
    }
    EXPECT_TRUE(bar.radial_polygon(size, 0.0f).empty());
}

// The renderer refuses a whole draw whose texture coordinates leave 0..1, so no point of the fan
// may land outside the rectangle, not even by rounding (the ability icon's veil vanished so).
TEST(TextureProgress, RadialFillStaysInsideItsRectangleAtEveryRatio) {
    TextureProgressBar bar;
    bar.fill_mode = FillMode::Clockwise;
    // A square, a wide and a tall rectangle, since the outline is met at different angles in each.
    // The ratios run from 0.005 to a full 1.
    for (Vec2 size : {Vec2{28, 28}, Vec2{20, 12}, Vec2{7, 33}})
        for (int step = 1; step <= 200; ++step) {
            for (Vec2 p : bar.radial_polygon(size, float(step) / 200.0f)) {
                // Exact limits, without the 1e-4 leeway used for the quadrants.
                EXPECT_GE(p.x, 0.0f);
                EXPECT_LE(p.x, size.x);
                EXPECT_GE(p.y, 0.0f);
                EXPECT_LE(p.y, size.y);
            }
        }
}

}  // namespace
}  // namespace eng
