// Cached groups: the picture shows the same pixels as the subtree drawn directly, it is recorded
// once and again only when asked, resized or redrawn, and a canvas that cannot record draws the
// subtree itself.
#include <gtest/gtest.h>

#include "engine/core/SceneTree.h"
#include "engine/render/CachedGroup2D.h"
#include "engine/render/Canvas.h"
#include "engine/render/ImageCompare.h"
#include "sdl/SdlFonts.h"
#include "sdl/SdlRenderer.h"

namespace eng {
namespace {

// Something of every kind a still backdrop is made of: textured tiles with a tint, a vertex-colour
// gradient of black, a translucent colour over nothing, and a line of text.
struct Still : Node2D {
    int draws = 0;
    TextureRef tile;
    Still() {
        Image img(4, 4);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) img.set_pixel(x, y, (x + y) % 3 ? Color(0.8f, 0.6f, 0.3f) : Color(0.2f, 0.3f, 0.7f));
        tile = texture_from_image(std::move(img));
    }
    void _draw() override {
        ++draws;
        for (int i = 0; i < 6; ++i) draw_texture_rect(tile, Rect2(float(10 + 16 * i), 10, 16, 16), Color(0.9f, 1, 0.8f));
        draw_polygon({{0, 30}, {120, 30}, {120, 60}, {0, 60}},
                     {{0, 0, 0, 0.8f}, {0, 0, 0, 0.1f}, {0, 0, 0, 0}, {0, 0, 0, 0.5f}});
        draw_rect(Rect2(20, 20, 30, 30), Color(1, 0.2f, 0.1f, 0.4f));
        draw_circle({150, 40}, 12, Color(0.3f, 1, 0.5f, 0.3f));
        draw_string({60, 62}, "Still 42", 8, Color(0.9f, 0.9f, 1));
    }
};

// Under the group: a coloured ground the translucent parts must blend over.
struct Ground : Node2D {
    void _draw() override { draw_rect(Rect2(0, 0, 480, 270), Color(0.1f, 0.4f, 0.3f)); }
};

struct Scene {
    SceneTree tree;
    CachedGroup2D* group;
    Still* still;
    Scene(Vec2 at, Rect2 area) {
        tree.root()->add_child_new<Ground>();
        group = tree.root()->add_child_new<CachedGroup2D>("Group");
        group->position = at;
        group->set_area(area);
        still = group->add_child_new<Still>();
    }
};

// A renderer that never records, drawing nothing: only what the canvas asks of it is seen.
struct NoRecorder : Renderer {
    int records = 0;
    Vec2i output_size() const override { return {480, 270}; }
    void render(const DrawList&) override {}
    Image record(const DrawList&) override {
        ++records;
        return {};
    }
};

TEST(CachedGroup2D, ShowsTheSamePixelsAsItsSubtreeDrawnDirectly) {
    ASSERT_TRUE(install_sdl_fonts());
    struct Case {
        int scale;
        Vec2 at;
        Rect2 area;
    } cases[] = {
        {1, {0, 0}, {0, 0, 480, 270}},
        {3, {0, 0}, {0, 0, 480, 270}},
        {2, {37, 21}, {-5, 4, 200, 80}},  // moved, with an area that starts off its origin
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale);
        Scene scene(c.at, c.area);
        auto r = SdlRenderer::offscreen({480 * c.scale, 270 * c.scale});
        ASSERT_TRUE(r);
        Canvas cached;
        cached.render(scene.tree, *r);
        Image from_picture = r->read_pixels();
        ASSERT_EQ(scene.group->record_count(), 1);
        EXPECT_EQ(scene.group->texture()->get_size(), c.area.size * float(c.scale));

        Canvas direct;
        DrawList list;
        direct.build(scene.tree, r->output_size(), list);
        r->render(list);
        Image drawn = r->read_pixels();
        // Translucent colour kept as straight alpha rounds once more than drawing it directly.
        ImageDiff d = compare_images(from_picture, drawn, 2);
        EXPECT_TRUE(d.same_size);
        EXPECT_EQ(d.pixels_over, 0u) << "largest difference " << d.max_delta;
    }
}

TEST(CachedGroup2D, RecordsOnceThenWhenAskedResizedOrRedrawn) {
    ASSERT_TRUE(install_sdl_fonts());
    Scene scene({0, 0}, {0, 0, 480, 270});
    auto r = SdlRenderer::offscreen({480, 270});
    ASSERT_TRUE(r);
    Canvas canvas;
    for (int i = 0; i < 3; ++i) canvas.render(scene.tree, *r);
    EXPECT_EQ(scene.group->record_count(), 1);
    EXPECT_EQ(scene.still->draws, 1);
    // Each frame draws the ground and the group's picture: one quad each.
    EXPECT_EQ(canvas.last_list().vertices.size(), 12u);

    // Its own transform and tint move, stretch and tint the picture: nothing to record.
    scene.group->scale = {0.75f, 0.75f};
    scene.group->position = {10, 5};
    scene.group->modulate = Color(1, 1, 1, 0.5f);
    canvas.render(scene.tree, *r);
    EXPECT_EQ(scene.group->record_count(), 1);
    EXPECT_EQ(canvas.last_list().vertices.size(), 12u);

    scene.group->invalidate();
    canvas.render(scene.tree, *r);
    EXPECT_EQ(scene.group->record_count(), 2);

    scene.still->queue_redraw();
    canvas.render(scene.tree, *r);
    canvas.render(scene.tree, *r);
    EXPECT_EQ(scene.group->record_count(), 3);
    EXPECT_EQ(scene.still->draws, 2);

    auto bigger = SdlRenderer::offscreen({960, 540});
    ASSERT_TRUE(bigger);
    canvas.render(scene.tree, *bigger);
    EXPECT_EQ(scene.group->record_count(), 4);
    EXPECT_EQ(scene.group->texture()->get_size(), Vec2(960, 540));

    // A capture at the same size on a renderer of its own shows the picture the node keeps.
    Image shot = capture_frame(scene.tree, 2);
    EXPECT_EQ(scene.group->record_count(), 4);
    Image window = bigger->read_pixels();
    EXPECT_EQ(compare_images(shot, window, 0).pixels_over, 0u);
}

TEST(CachedGroup2D, WithoutARecorderTheSubtreeDrawsDirectly) {
    Scene scene({0, 0}, {0, 0, 480, 270});
    Canvas alone;
    DrawList list;
    alone.build(scene.tree, {480, 270}, list);
    EXPECT_EQ(scene.group->record_count(), 0);
    EXPECT_EQ(scene.still->draws, 1);
    size_t direct_vertices = list.vertices.size();
    EXPECT_GT(direct_vertices, 12u);

    // A renderer that refuses is asked once; the subtree draws directly from then on.
    NoRecorder refusing;
    Canvas canvas;
    for (int i = 0; i < 3; ++i) canvas.render(scene.tree, refusing);
    EXPECT_EQ(refusing.records, 1);
    EXPECT_EQ(scene.group->record_count(), 0);
    EXPECT_EQ(canvas.last_list().vertices.size(), direct_vertices);
}

TEST(CachedGroup2D, AnEmptyAreaDrawsNothing) {
    Scene scene({0, 0}, {0, 0, 0, 40});
    auto r = SdlRenderer::offscreen({480, 270});
    ASSERT_TRUE(r);
    Canvas canvas;
    canvas.render(scene.tree, *r);
    EXPECT_EQ(scene.group->record_count(), 0);
    EXPECT_EQ(canvas.last_list().vertices.size(), 6u);  // the ground alone
}

}  // namespace
}  // namespace eng
