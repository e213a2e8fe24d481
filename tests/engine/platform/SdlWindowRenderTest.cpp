#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/SceneTree.h"
#include "engine/render/Canvas.h"
#include "engine/render/Node2D.h"
#include "sdl/SdlPlatform.h"

namespace eng {
namespace {

// The window path under the off-screen video driver: a renderer exists, frames draw and
// the view follows the drawable size.
TEST(SdlWindowRender, DrawsFramesIntoTheWindow) {
    // The dummy driver: a window with a pixel buffer and no GL or EGL loaded.
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    SdlPlatform platform;
    PlatformConfig cfg;
    cfg.window_width = 960;
    cfg.window_height = 540;
    if (!platform.open_window(cfg)) GTEST_SKIP() << "no video driver";
    Renderer* r = platform.renderer();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->output_size(), platform.drawable_size());
    SceneTree tree;
    struct Dot : Node2D {
        void _draw() override {
            draw_rect(Rect2(0, 0, 4, 4), colors::white);
            draw_string({0, 8}, "ok", 8, colors::white);
        }
    };
    tree.root()->add_child_new<Dot>();
    Canvas canvas;
    for (int i = 0; i < 3; ++i) canvas.render(tree, *r);
    EXPECT_EQ(canvas.view().scale, platform.drawable_size().x / 480);
    EXPECT_FALSE(canvas.last_list().ops.empty());
    platform.close_window();
    EXPECT_EQ(platform.renderer(), nullptr);
}

}  // namespace
}  // namespace eng
