/*
 * Renders whole scenes to pixels off screen and checks the result, either against a stored picture
 * or by reading single pixels at places worked out by hand. The last test checks the picture
 * comparison itself, since the golden test depends on its tolerance and fraction rules. Fonts have
 * to be installed before the demo scene is captured, because it contains text.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "DemoScene.h"
#include "engine/core/SceneTree.h"
#include "engine/render/Canvas.h"
#include "engine/render/CanvasLayer.h"
#include "engine/render/ImageCompare.h"
#include "engine/render/Node2D.h"
#include "sdl/SdlFonts.h"
#include "sdl/SdlRenderer.h"
#include "support/GoldenPicture.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

// Built from the source folder, so the pictures are found whatever directory the tests run in.
const std::string kGoldenDir = std::string(QV_SOURCE_DIR) + "/tests/engine/render/golden/";

// By default a channel may differ by 6, and 0.002 of the pixels may differ by more: for 960 x 540
// that is 1036 pixels.
void expect_matches_golden(const Image& shot, const std::string& name, int tolerance = 6,
                           double max_fraction = 0.002) {
    qvtest::expect_matches_golden(shot, kGoldenDir, name, tolerance, max_fraction);
}

TEST(Capture, DemoSceneMatchesItsGoldenPicture) {
    ASSERT_TRUE(install_sdl_fonts()) << "DejaVu Sans is needed for the demo's text";
    SceneTree tree;
    demo::build_demo_scene(tree);
    Image shot = capture_frame(tree, 2);
    ASSERT_EQ(shot.size(), Vec2i(960, 540));
    expect_matches_golden(shot, "demo_scene.png");
    if (const char* look = std::getenv("QV_DEMO_SHOT"))  // a closer look at 4x
        capture_frame_png(tree, 4, look);
    // The same frame twice gives the same pixels.
    Image again = capture_frame(tree, 2);
    // Zero tolerance here: rendering an unchanged scene has to be repeatable to the last bit.
    EXPECT_EQ(compare_images(shot, again, 0).pixels_over, 0u);
}

TEST(Capture, LetterboxAndWholeNumberScaling) {
    SceneTree tree;
    struct Dot : Node2D {
        void _draw() override { draw_rect(Rect2(0, 0, 1, 1), colors::white); }
    };
    auto* d = tree.root()->add_child_new<Dot>();
    d->position = {10, 20};
    // 1000 / 480 and 600 / 270 both round down to 2, so the picture is 960 x 540, and the 40 x 60
    // left over is split between opposite sides.
    auto r = SdlRenderer::offscreen({1000, 600});  // scale 2 with bars of 20 x 30
    ASSERT_TRUE(r);
    Canvas canvas;
    canvas.background = Color(0, 0, 1);
    canvas.render(tree, *r);
    Image img = r->read_pixels();
    EXPECT_EQ(img.get_pixel_rgba8(5, 5), 0x000000FFu);              // letterbox
    EXPECT_EQ(img.get_pixel_rgba8(20, 30), 0x0000FFFFu);            // picture's corner
    EXPECT_EQ(img.get_pixel_rgba8(20 + 20, 30 + 40), 0xFFFFFFFFu);  // the logical pixel (10, 20) ...
    EXPECT_EQ(img.get_pixel_rgba8(20 + 21, 30 + 41), 0xFFFFFFFFu);  // ... is 2 x 2 device pixels
    EXPECT_EQ(img.get_pixel_rgba8(20 + 22, 30 + 40), 0x0000FFFFu);
}

TEST(Capture, ClippedChildrenStayInsideTheirRect) {
    SceneTree tree;
    struct Fill : Node2D {
        void _draw() override { draw_rect(Rect2(0, 0, 50, 50), Color(1, 0, 0)); }
    };
    auto* panel = tree.root()->add_child_new<Node2D>();
    panel->position = {10, 10};
    panel->clip_children = true;
    panel->clip_rect = Rect2(0, 0, 20, 5);
    panel->add_child_new<Fill>();
    Image img = capture_frame(tree, 1);
    // The clip covers x 10 to 30 and y 10 to 15. The two points after this one lie just below and
    // just right of it, where the 50 x 50 fill would otherwise reach.
    EXPECT_EQ(img.get_pixel_rgba8(15, 12), 0xFF0000FFu);
    EXPECT_NE(img.get_pixel_rgba8(15, 16), 0xFF0000FFu);
    EXPECT_NE(img.get_pixel_rgba8(31, 12), 0xFF0000FFu);
}

TEST(ImageCompare, ToleranceSizeAndFraction) {
    Image a(10, 10, Color(0.5f, 0.5f, 0.5f));
    Image b = a;
    b.set_pixel_rgba8(3, 3, 0x8A8080FFu);  // +10 in red on one pixel
    // Red goes from 0x80 to 0x8A, a difference of 10; a difference equal to the tolerance does not
    // count as over.
    EXPECT_TRUE(compare_images(a, b, 10).within(0.0));
    ImageDiff d = compare_images(a, b, 9);
    EXPECT_EQ(d.pixels_over, 1u);
    EXPECT_EQ(d.max_delta, 10);
    // One pixel of 100 is exactly 0.01, and the limit is inclusive.
    EXPECT_TRUE(d.within(0.01));
    EXPECT_FALSE(d.within(0.005));
    // Pictures of different size fail even when every difference is allowed, and so do two empty
    // ones.
    EXPECT_FALSE(compare_images(a, Image(10, 11), 255).within(1.0));
    EXPECT_FALSE(compare_images(Image(), Image(), 0).within(1.0));
}

}  // namespace
}  // namespace eng
