/*
 * Builds small scenes from a table and renders each twice, once with the renderer's own light pass
 * and once with SDL's, then demands identical pixels. Scenes are rebuilt from scratch for every
 * render, so they have to come out the same each time. The choice of pass is made before
 * rendering; the pass counts and the pixels are read after it. The last test needs no scene and
 * drives the pass directly on raw bytes.
 */
#include "sdl/SoftLightPass.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "engine/core/SceneTree.h"
#include "engine/render/Camera2D.h"
#include "engine/render/Canvas.h"
#include "engine/render/CanvasLayer.h"
#include "engine/render/CanvasModulate.h"
#include "engine/render/ImageCompare.h"
#include "engine/render/PointLight2D.h"
#include "engine/render/Sprite2D.h"
#include "sdl/SdlPlatform.h"
#include "sdl/SdlRenderer.h"

namespace eng {
namespace {

// A picture with every channel value somewhere: what the light buffer multiplies.
TextureRef noise_texture(int w, int h) {
    Image img(w, h);
    // The seed is fixed, so two calls with the same size give the same picture; comparing
    // separately built scenes depends on that.
    uint32_t s = 12345;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Unsigned arithmetic wraps at 32 bits, so the overflow here is well defined.
            s = s * 1664525u + 1013904223u;
            // The low byte is alpha: it is forced to 255 so the picture stays opaque, and the
            // upper three bytes become the colour.
            img.set_pixel_rgba8(x, y, (s & 0xFFFFFF00u) | 0xFFu);
        }
    return texture_from_image(std::move(img));
}

// A small light texture of odd size whose texels differ in colour and alpha.
TextureRef odd_light_texture() {
    Image img(5, 7);
    // Alpha runs from 1/11 at the first texel to 11/11 at the last, so no texel is fully
    // transparent.
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 5; ++x)
            img.set_pixel(x, y, Color(float(x) / 4.0f, float(y) / 6.0f, 0.8f, float(x + y + 1) / 11.0f));
    return texture_from_image(std::move(img));
}

// The position is relative to the parent, so a moved or turned parent carries the light with it.
// The returned pointer lets a case go on to change the light, such as its texture.
PointLight2D* add_light(Node* parent, Vec2 at, float range, Color c = colors::white, float energy = 1.0f) {
    auto* l = parent->add_child_new<PointLight2D>();
    l->position = at;
    l->range = range;
    l->color = c;
    l->energy = energy;
    return l;
}

// The room under the lights: the noise picture, darkness, and the case's lights.
Node2D* lit_world(SceneTree& tree, Color darkness = Color(0.25f, 0.3f, 0.45f)) {
    auto* world = tree.root()->add_child_new<Node2D>("World");
    auto* back = world->add_child_new<Sprite2D>();
    back->set_texture(noise_texture(480, 270));
    // Uncentred, the 480 x 270 picture starts at the origin and covers the view exactly.
    back->set_centered(false);
    world->add_child_new<CanvasModulate>()->color = darkness;
    return world;
}

// One scene with its output size. The build function receives an empty tree and runs again for
// every render, so it must not keep state between calls.
struct LightCase {
    const char* name;
    Vec2i output;
    std::function<void(SceneTree&)> build;
    int own_passes;  // light passes our loops draw (the rest go through SDL)
};

// Other tests pick entries 0, 1 and 2 by index: add new cases after those.
const LightCase kCases[] = {
    {"darkness with no light", {480, 270}, [](SceneTree& t) { lit_world(t); }, 1},
    {"overlapping lights", {480, 270},
     [](SceneTree& t) {
         Node2D* w = lit_world(t);
         add_light(w, {200, 120}, 60, Color(1, 0.8f, 0.5f));
         add_light(w, {240, 130}, 45, Color(0.4f, 0.9f, 1.0f), 2.5f);  // three additive passes
         add_light(w, {220, 150}, 30, Color(1, 1, 1, 0.55f));          // translucent: scaled by alpha
         add_light(w, {230.6f, 118.3f}, 27.7f)->texture = odd_light_texture();
     },
     1},
    {"lights at the view's edges", {480, 270},
     [](SceneTree& t) {
         Node2D* w = lit_world(t);
         add_light(w, {-10.4f, 100}, 40);
         add_light(w, {475.2f, 30.7f}, 33.3f, Color(0.9f, 0.5f, 0.2f));
         // Reaches down to y = -39.5 + 40 = 0.5, so it covers only half of the first pixel row.
         add_light(w, {240, -39.5f}, 40);
         add_light(w, {480, 270}, 48, Color(0.3f, 1, 0.3f));
         add_light(w, {-40, 135}, 40);   // touches the edge only: no pixel
         add_light(w, {600, 135}, 40);   // outside
     },
     1},
    {"a light larger than the view", {480, 270},
     [](SceneTree& t) { add_light(lit_world(t), {250.5f, 140.25f}, 400, Color(1, 0.7f, 0.6f), 1.4f); }, 1},
    {"letterboxed at 2x", {1000, 600},
     [](SceneTree& t) {
         // 1000 x 600 holds the 480 x 270 view twice, 960 x 540, which leaves 40 columns and 60
         // rows over. The lights here reach past the view's edges, so a pass that spilled into the
         // bars would show.
         Node2D* w = lit_world(t, Color(0.1f, 0.1f, 0.2f));
         add_light(w, {0, 0}, 50);
         add_light(w, {470, 260}, 30, Color(1, 0.5f, 0.5f));
         add_light(w, {240, 135}, 300);
     },
     1},
    {"3x under a camera between pixels", {1440, 810},
     [](SceneTree& t) {
         Node2D* w = lit_world(t);
         // At 3x the camera lands on 751.11, 425.43 in output pixels, so the lights' edges fall
         // between pixels.
         w->add_child_new<Camera2D>()->position = {250.37f, 141.81f};
         add_light(w, {10.3f, 20.9f}, 44.4f);
         add_light(w, {300.5f, 200.25f}, 19.9f, Color(0.6f, 0.6f, 1));
         add_light(w, {245, 140}, 21)->texture = odd_light_texture();
     },
     1},
    {"darkness out of range is clamped", {480, 270},
     [](SceneTree& t) { add_light(lit_world(t, Color(1.5f, -0.2f, 0.5f)), {100, 100}, 40); }, 1},
    {"a dark canvas layer over the dark world", {960, 540},
     [](SceneTree& t) {
         add_light(lit_world(t), {100, 100}, 40);
         auto* hud = t.root()->add_child_new<CanvasLayer>("Hud");
         auto* panel = hud->add_child_new<Sprite2D>();
         panel->set_texture(noise_texture(120, 80));
         panel->set_centered(false);
         panel->position = {300, 150};
         hud->add_child_new<CanvasModulate>()->color = Color(0.5f, 0.5f, 0.5f);
         // Spans y 145 to 195 while the panel starts at y 150, so the light crosses the panel's
         // top edge. The layer has its own darkness, hence a second light pass.
         add_light(hud, {330, 170}, 25, Color(1, 0.9f, 0.8f));
     },
     2},
    {"a turned light goes through SDL", {480, 270},
     [](SceneTree& t) {
         Node2D* w = lit_world(t);
         auto* turned = w->add_child_new<Node2D>();
         turned->position = {200, 120};
         // The turn comes from the parent, not from the light itself. It is enough to send the
         // pass to SDL, so the expected count is 0.
         turned->rotation = 0.5f;
         add_light(turned, {0, 0}, 50);
     },
     0},
};

// Renders one case off-screen. Without a renderer it returns an empty image and leaves the pass
// counts untouched, so callers check for emptiness first.
Image draw(const LightCase& c, bool own, SdlRenderer::LightPasses* passes = nullptr) {
    SceneTree tree;
    c.build(tree);
    auto r = SdlRenderer::offscreen(c.output);
    if (!r) return {};
    r->set_own_light_pass(own);
    Canvas canvas;
    canvas.render(tree, *r);
    if (passes) *passes = r->last_light_passes();
    return r->read_pixels();
}

TEST(SoftLightPass, DrawsTheSamePixelsAsSdlsLightPass) {
    for (const LightCase& c : kCases) {
        SCOPED_TRACE(c.name);
        SdlRenderer::LightPasses own_passes, sdl_passes;
        Image own = draw(c, true, &own_passes);
        Image sdl = draw(c, false, &sdl_passes);
        ASSERT_FALSE(own.empty());
        EXPECT_EQ(own_passes.own, c.own_passes);
        // Proves the reference really came from SDL; otherwise our pass could be compared with
        // itself.
        EXPECT_EQ(sdl_passes.own, 0);
        // Zero tolerance: a difference of one step in one channel counts.
        ImageDiff d = compare_images(own, sdl, 0);
        EXPECT_TRUE(d.same_size);
        EXPECT_EQ(d.pixels_over, 0u) << "largest difference " << d.max_delta;
    }
}

// A window under SDL's software renderer draws into its window surface, whose layout differs
// (the dummy driver's has no alpha byte): the same pixels either way there too.
TEST(SoftLightPass, AWindowUnderTheSoftwareRendererGetsTheSamePixels) {
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    SdlPlatform platform;
    PlatformConfig cfg;
    cfg.window_width = 960;
    cfg.window_height = 540;
    if (!platform.open_window(cfg)) GTEST_SKIP() << "no video driver";
    auto* r = dynamic_cast<SdlRenderer*>(platform.renderer());
    ASSERT_NE(r, nullptr);
    Image shots[2];
    // The index is also the switch and the expected count: run 0 uses SDL and reports 0 own
    // passes, run 1 uses ours and reports 1. Both share the window's renderer, so the switch is
    // set on each run.
    for (int own = 0; own < 2; ++own) {
        SceneTree tree;
        kCases[2].build(tree);  // lights at the edges
        r->set_own_light_pass(own == 1);
        Canvas canvas;
        canvas.render(tree, *r);
        EXPECT_EQ(r->last_light_passes().own, own);
        shots[own] = r->read_pixels();
    }
    ASSERT_FALSE(shots[0].empty());
    EXPECT_EQ(compare_images(shots[0], shots[1], 0).pixels_over, 0u);
}

// The lights do light: a lit pixel is brighter than the same pixel in the dark.
TEST(SoftLightPass, LightsBrightenTheDarkness) {
    const LightCase& dark = kCases[0];
    const LightCase& lit = kCases[1];
    Image a = draw(dark, true), b = draw(lit, true);
    ASSERT_FALSE(a.empty());
    // This point is the centre of the second light in the overlapping case.
    Color ca = a.get_pixel(240, 130), cb = b.get_pixel(240, 130);
    EXPECT_GT(cb.r + cb.g + cb.b, ca.r + ca.g + ca.b + 0.3f);
    // The leftmost light reaches only to x = 200 - 60 = 140, so exact equality holds here.
    EXPECT_EQ(a.get_pixel(5, 265), b.get_pixel(5, 265));  // far from every light
}

// Every pair of bytes: picture x light becomes floor(picture * light / 255); alpha stays.
TEST(SoftLightPass, MultipliesEveryPairOfBytesExactly) {
    std::vector<uint8_t> target(256 * 4);
    const int clip[4] = {0, 0, 256, 1};
    for (int light = 0; light < 256; ++light) {
        // Refilled for every light value, because the pass multiplies the bytes in place.
        for (int p = 0; p < 256; ++p) {
            target[size_t(p) * 4 + 0] = uint8_t(p);
            // Green runs backwards, so a mix-up between the channels would show.
            target[size_t(p) * 4 + 1] = uint8_t(255 - p);
            target[size_t(p) * 4 + 2] = uint8_t(p);
            target[size_t(p) * 4 + 3] = uint8_t(p);
        }
        SoftLightPass pass;
        pass.begin({256, 1}, uint8_t(light), uint8_t(light), 0, {});
        pass.apply(target.data(), 256 * 4, {256, 1}, {0, 0}, clip);
        for (int p = 0; p < 256; ++p) {
            // Integer division rounds down: 5 x 150 / 255 is 2.94 and must give 2, not 3. A light
            // of 255 leaves the byte unchanged.
            ASSERT_EQ(target[size_t(p) * 4 + 0], p * light / 255) << p << " x " << light;
            ASSERT_EQ(target[size_t(p) * 4 + 1], (255 - p) * light / 255) << p << " x " << light;
            ASSERT_EQ(target[size_t(p) * 4 + 2], 0);
            ASSERT_EQ(target[size_t(p) * 4 + 3], p);
        }
    }
}

}  // namespace
}  // namespace eng
