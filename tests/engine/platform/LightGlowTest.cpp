// A point light on a canvas without darkness adds its tinted glow over the picture, capped at
// white; under darkness it lights the darkness as before.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/SceneTree.h"
#include "engine/render/Canvas.h"
#include "engine/render/CanvasModulate.h"
#include "engine/render/PointLight2D.h"
#include "engine/render/Sprite2D.h"
#include "sdl/SdlRenderer.h"

namespace eng {
namespace {

// One flat colour over the whole view, and whatever the case adds.
Image shot(Color ground, const std::function<void(Node2D&)>& add = {}) {
    SceneTree tree;
    auto* world = tree.root()->add_child_new<Node2D>("World");
    auto* back = world->add_child_new<Sprite2D>();
    back->set_texture(texture_from_image(Image(480, 270, ground)));
    back->set_centered(false);
    if (add) add(*world);
    auto r = SdlRenderer::offscreen({480, 270});
    if (!r) return {};
    Canvas canvas;
    canvas.render(tree, *r);
    return r->read_pixels();
}

void add_light(Node2D& world, Color c) {
    auto* light = world.add_child_new<PointLight2D>();
    light->position = {240, 135};
    light->range = 40;
    light->color = c;
}

int byte(float v) {
    return int(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

TEST(LightGlow, WithoutDarknessALightAddsItsTintedGlowOverThePicture) {
    const Color ground{0.4f, 0.4f, 0.4f};
    const Color warm{1.0f, 0.5f, 0.2f};
    Image plain = shot(ground);
    Image lit = shot(ground, [&](Node2D& w) { add_light(w, warm); });
    ASSERT_FALSE(lit.empty());
    EXPECT_EQ(lit.get_pixel(10, 10), plain.get_pixel(10, 10));
    EXPECT_EQ(lit.get_pixel(240 + 41, 135), plain.get_pixel(240 + 41, 135)) << "beyond the range";
    // At the centre: the ground plus the gradient's middle texel times the colour.
    const float mid = PointLight2D::default_texture()->image().get_pixel(32, 32).r;
    const Color centre = lit.get_pixel(240, 135);
    EXPECT_NEAR(byte(centre.r), byte(ground.r + mid * warm.r), 3);
    EXPECT_NEAR(byte(centre.g), byte(ground.g + mid * warm.g), 3);
    EXPECT_NEAR(byte(centre.b), byte(ground.b + mid * warm.b), 3);
    // Halfway out the glow is weaker, still there.
    const Color half = lit.get_pixel(260, 135);
    EXPECT_GT(half.g, ground.g + 0.02f);
    EXPECT_LT(half.g, centre.g);
}

TEST(LightGlow, TheGlowIsCappedAtWhite) {
    Image lit = shot({1, 1, 1}, [](Node2D& w) { add_light(w, {1, 1, 1}); });
    ASSERT_FALSE(lit.empty());
    EXPECT_EQ(lit.get_pixel_rgba8(240, 135), 0xFFFFFFFFu);
    EXPECT_EQ(lit.get_pixel_rgba8(255, 140), 0xFFFFFFFFu);
}

TEST(LightGlow, UnderDarknessALightOnlyGivesBackWhatTheDarknessTook) {
    const Color ground{0.4f, 0.4f, 0.4f};
    Image lit = shot(ground, [](Node2D& w) {
        w.add_child_new<CanvasModulate>()->color = Color(0.25f, 0.25f, 0.25f);
        add_light(w, {1.0f, 0.5f, 0.2f});
    });
    ASSERT_FALSE(lit.empty());
    EXPECT_NEAR(byte(lit.get_pixel(10, 10).g), byte(0.4f * 0.25f), 1);
    const Color centre = lit.get_pixel(240, 135);
    EXPECT_GT(centre.g, lit.get_pixel(10, 10).g + 0.05f);
    EXPECT_LE(byte(centre.r), byte(ground.r)) << "the picture times the light, never above it";
}

}  // namespace
}  // namespace eng
