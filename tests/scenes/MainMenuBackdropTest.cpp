// The title's backdrop: its still parts are recorded once for the window's size and look as
// drawing them every frame does, while the torches, their glows and the embers keep moving.
#include <gtest/gtest.h>

#include "MainMenuTestSupport.h"
#include "engine/io/Resources.h"
#include "engine/render/CachedGroup2D.h"
#include "engine/render/Canvas.h"
#include "engine/render/ImageCompare.h"
#include "sdl/SdlFonts.h"
#include "sdl/SdlRenderer.h"

namespace {

class TitleBackdrop : public qvtest::MainMenuTest {
protected:
    void SetUp() override {
        MainMenuTest::SetUp();
        eng::set_resource_roots(
            {std::string(QV_SOURCE_DIR) + "/assets", std::string(QV_BINARY_DIR) + "/generated-assets"});
    }
    eng::CachedGroup2D* group(const char* name) const {
        return menu_->get_node_as<eng::CachedGroup2D>(std::string("Backdrop/") + name);
    }
};

TEST_F(TitleBackdrop, StillPartsAreRecordedOnceAndLookAsIfDrawnEveryFrame) {
    ASSERT_TRUE(eng::install_sdl_fonts());
    enter();
    const char* groups[] = {"Stone", "GlowLeft", "GlowRight", "Vignette"};
    for (const char* g : groups) ASSERT_TRUE(group(g)) << g;
    auto r = eng::SdlRenderer::offscreen({1440, 810});
    ASSERT_TRUE(r);
    eng::Canvas canvas, direct;
    eng::DrawList list;
    eng::Image before;
    for (int i = 0; i < 40; ++i) {
        frames(1);
        canvas.render(*tree, *r);
        if (i == 0) before = r->read_pixels();
    }
    for (const char* g : groups) EXPECT_EQ(group(g)->record_count(), 1) << g;  // pulsing records nothing
    eng::Image cached = r->read_pixels();
    // The flames moved meanwhile.
    EXPECT_GT(eng::compare_images(before, cached, 0).pixels_over, 0u);

    direct.build(*tree, r->output_size(), list);
    r->render(list);
    // The stone and vignette round their coverage once more, and the glows' pictures are scaled as
    // they pulse, so a ring's edge may land a pixel over: no pixel differs by more than one of the
    // glow's faint rings adds (0.035 of full light).
    eng::ImageDiff d = eng::compare_images(cached, r->read_pixels(), 9);
    EXPECT_EQ(d.pixels_over, 0u) << "by up to " << d.max_delta;

    // A window of another size records them again, once.
    auto wider = eng::SdlRenderer::offscreen({1920, 1080});
    ASSERT_TRUE(wider);
    for (int i = 0; i < 3; ++i) canvas.render(*tree, *wider);
    for (const char* g : groups) EXPECT_EQ(group(g)->record_count(), 2) << g;
}

}  // namespace
