/*
 * Builds draw lists from small scene trees and checks them as data: the order of drawing, tints,
 * the camera, lights, text, batching and clips. The canvas walks the tree and writes runs of
 * vertices and other operations into the list, already in device pixels, so no renderer is needed.
 * Output sizes are 480 x 270 for scale 1 or 960 x 540 for scale 2, which keeps the expected
 * numbers simple. Squares that carry an id in their red channel let a test read the drawing order
 * back from the vertices.
 */
#include "engine/render/Canvas.h"

#include <gtest/gtest.h>

#include "engine/core/SceneTree.h"
#include "engine/render/Camera2D.h"
#include "engine/render/CanvasLayer.h"
#include "engine/render/CanvasModulate.h"
#include "engine/render/Font.h"
#include "engine/render/Node2D.h"
#include "engine/render/PointLight2D.h"

namespace eng {
namespace {

// Draws a 1 x 1 square whose red channel names it, so the draw list shows the order.
struct Marker : Node2D {
    explicit Marker(int id_, Color c = colors::white) : id(id_), color(c) {}
    int id;
    Color color;
    // Dividing by 255 makes the id come back unchanged as the vertex's red byte. This holds for
    // ids from 0 to 255 and only while no tint changes red.
    void _draw() override { draw_rect(Rect2(0, 0, 1, 1), Color(float(id) / 255.0f, color.g, color.b, color.a)); }
};

// Reads the marker ids back in drawing order. One run may hold several squares, so it steps six
// vertices at a time, a square being two triangles. Additive runs are skipped because they
// brighten squares already counted. It suits only scenes whose plain geometry is all markers.
std::vector<int> order_of(const DrawList& list) {
    std::vector<int> ids;
    for (const DrawOp& op : list.ops) {
        if (op.kind != DrawOp::Kind::Geometry || op.blend != BlendMode::Mix) continue;
        for (uint32_t v = op.first; v < op.first + op.count; v += 6) ids.push_back(list.vertices[v].r);
    }
    return ids;
}

TEST(Canvas, OrdersByLayerThenZThenTree) {
    SceneTree tree;
    Node* root = tree.current_scene() ? tree.current_scene() : tree.root();
    auto* hud = root->add_child_new<CanvasLayer>("Hud");
    hud->layer = 5;
    hud->add_child_new<Marker>(50);
    auto* under = root->add_child_new<CanvasLayer>("Under");
    under->layer = -1;
    under->add_child_new<Marker>(1);
    auto* a = root->add_child_new<Marker>(10);
    auto* child = a->add_child_new<Marker>(11);
    // Being relative, this gives an effective -1, so the child draws ahead of its parent at 0.
    child->z_index = -1;  // below its parent
    auto* b = root->add_child_new<Marker>(20);
    b->z_index = 2;
    auto* c = root->add_child_new<Marker>(30);
    auto* abs = c->add_child_new<Marker>(31);
    // Absolute 1 puts it after the markers at 0 and before the one at 2, although that one comes
    // earlier in the tree.
    abs->z_index = 1;
    abs->z_as_relative = false;
    // On the same layer number as the first HUD, so tree order decides and 51 follows 50.
    auto* same = root->add_child_new<CanvasLayer>("AlsoHud");
    same->layer = 5;
    same->add_child_new<Marker>(51);

    Canvas canvas;
    DrawList list;
    canvas.build(tree, {480, 270}, list);
    EXPECT_EQ(order_of(list), (std::vector<int>{1, 11, 10, 30, 31, 20, 50, 51}));
}

TEST(Canvas, HiddenDisabledAndTransparentSubtreesDrawNothing) {
    SceneTree tree;
    auto* hidden = tree.root()->add_child_new<Marker>(1);
    hidden->add_child_new<Marker>(2);
    hidden->hide();
    auto* clear = tree.root()->add_child_new<Marker>(3);
    clear->add_child_new<Marker>(4);
    // Zero alpha in modulate reaches the children too, so both 3 and 4 vanish; self_modulate
    // further down spares the child.
    clear->modulate = Color(1, 1, 1, 0);
    auto* own = tree.root()->add_child_new<Marker>(5);
    own->self_modulate = Color(1, 1, 1, 0);  // only its own square vanishes
    own->add_child_new<Marker>(6);
    auto* off = tree.root()->add_child_new<Marker>(7);
    // Disabling processing takes the node out of the drawing as well.
    off->set_process_mode(ProcessMode::Disabled);
    auto* layer = tree.root()->add_child_new<CanvasLayer>();
    layer->add_child_new<Marker>(8);
    layer->hide();

    Canvas canvas;
    DrawList list;
    canvas.build(tree, {480, 270}, list);
    EXPECT_EQ(order_of(list), (std::vector<int>{6}));
}

TEST(Canvas, TintMultipliesTheSubtreeAndSelfTintOnlyTheItem) {
    SceneTree tree;
    auto* parent = tree.root()->add_child_new<Marker>(0, Color(1, 1, 1, 1));
    parent->modulate = Color(1, 0.5f, 1, 1);
    parent->self_modulate = Color(1, 1, 0.5f, 1);
    auto* child = parent->add_child_new<Marker>(0, Color(1, 1, 1, 1));
    child->modulate = Color(1, 1, 1, 0.5f);

    Canvas canvas;
    DrawList list;
    canvas.build(tree, {480, 270}, list);
    ASSERT_EQ(list.vertices.size(), 12u);
    const DrawVertex& p = list.vertices[0];
    const DrawVertex& c = list.vertices[6];
    // Green is halved by modulate and blue by self_modulate; 0.5 * 255 = 127.5 rounds to 128.
    EXPECT_EQ(p.g, 128);
    EXPECT_EQ(p.b, 128);
    EXPECT_EQ(c.g, 128);
    EXPECT_EQ(c.b, 255);  // the parent's self tint does not reach the child
    EXPECT_EQ(c.a, 128);
}

TEST(Canvas, ChannelsAboveOneAddABrighteningPass) {
    SceneTree tree;
    auto* m = tree.root()->add_child_new<Marker>(204, Color(1, 0.75f, 0.25f, 1));  // red 0.8
    m->modulate = Color(2.0f, 2.0f, 2.0f, 1);

    Canvas canvas;
    DrawList list;
    canvas.build(tree, {480, 270}, list);
    // A vertex byte cannot hold more than 1, so whatever exceeds it goes into a second, additive
    // run over the same square.
    ASSERT_EQ(list.ops.size(), 2u);
    EXPECT_EQ(list.ops[1].blend, BlendMode::Add);
    const DrawVertex& base = list.vertices[list.ops[0].first];
    const DrawVertex& extra = list.vertices[list.ops[1].first];
    EXPECT_EQ(base.r, 255);  // 1.6, drawn as 1 ...
    EXPECT_EQ(extra.r, 153);  // ... plus 0.6 added
    EXPECT_EQ(base.g, 255);  // 1.5
    // 1.5 - 1 = 0.5, which rounds to 128.
    EXPECT_EQ(extra.g, 128);
    EXPECT_EQ(base.b, 128);  // 0.5: nothing to add
    EXPECT_EQ(extra.b, 0);
    EXPECT_EQ(extra.a, 255);
}

TEST(Canvas, NegativeScaleMirrorsTheSubtreeAndTheCameraCentresTheView) {
    SceneTree tree;
    auto* world = tree.root()->add_child_new<Node2D>("World");
    auto* cam = world->add_child_new<Camera2D>();
    cam->position = {100, 50};
    auto* flip = world->add_child_new<Node2D>("Flip");
    flip->position = {100, 50};
    flip->scale = {-1, 1};
    auto* m = flip->add_child_new<Marker>(1);
    // The square covers x 4 to 5 under the flip, which becomes -4 to -5 from the mirror axis.
    m->position = {4, 0};
    // The camera took over without being asked to, which the expected view centre below relies on.
    ASSERT_TRUE(cam->is_current());

    Canvas canvas;
    DrawList list;
    canvas.build(tree, {960, 540}, list);  // scale 2, no bars
    ASSERT_GE(list.vertices.size(), 6u);
    // The marker's local (0,0)..(1,1) lands left of the mirror axis, the view centre (240, 135).
    Vec2 v0 = list.vertices[0].pos;
    // Mirroring moves the corners but keeps their order, so the first vertex is now the square's
    // right edge: 236 * 2 = 472. The left edge lies at 235 * 2 = 470.
    EXPECT_FLOAT_EQ(v0.x, (240 - 4) * 2);
    EXPECT_FLOAT_EQ(v0.y, 135 * 2);
    float min_x = 1e9f;
    for (int i = 0; i < 6; ++i) min_x = std::min(min_x, list.vertices[i].pos.x);
    EXPECT_FLOAT_EQ(min_x, (240 - 5) * 2);

    cam->offset = {3, -2};  // screen shake moves the view, not the world
    // The view centre shows the camera's position plus its offset: 100 + 3 and 50 - 2.
    EXPECT_EQ(Canvas::screen_to_world(&tree, {240, 135}), Vec2(103, 48));
    EXPECT_EQ(Canvas::world_to_screen(&tree, {103, 48}), Vec2(240, 135));
}

TEST(Canvas, DarknessWithLightsWrapsTheLayerInALightPass) {
    SceneTree tree;
    tree.root()->add_child_new<Marker>(1);
    auto* dark = tree.root()->add_child_new<CanvasModulate>();
    dark->color = Color(0.2f, 0.2f, 0.3f);
    auto* light = tree.root()->add_child_new<PointLight2D>();
    light->energy = 1.5f;
    auto* off = tree.root()->add_child_new<PointLight2D>();
    // A disabled light must leave no operation behind, hence the single Light entry expected
    // below.
    off->enabled = false;
    auto* hud = tree.root()->add_child_new<CanvasLayer>();
    hud->add_child_new<Marker>(2);

    Canvas canvas;
    DrawList list;
    canvas.build(tree, {480, 270}, list);
    std::vector<DrawOp::Kind> kinds;
    for (auto& op : list.ops) kinds.push_back(op.kind);
    using K = DrawOp::Kind;
    // Energy 1.5 is drawn as two additive passes of 0.75 (merged into one run).
    EXPECT_EQ(kinds, (std::vector<K>{K::Geometry, K::LightsBegin, K::Light, K::LightsEnd, K::Geometry}));
    // Two passes of six vertices each. The HUD's marker comes after LightsEnd, so the darkness
    // does not touch it.
    EXPECT_EQ(list.ops[2].count, 12u);
    EXPECT_EQ(list.ops[1].color, Color(0.2f, 0.2f, 0.3f));
}

// Text under a mirrored parent keeps its mirrored place and reads normally: its glyphs start at
// the top-left of the box the line lands in.
TEST(Canvas, MirroredTextReadsNormallyInItsMirroredPlace) {
    struct Line : Node2D {
        void _draw() override { draw_string({10, 4}, "SECRET", 8, colors::white); }
    };
    // Measured with whatever font backend is set, so the expected places hold for real and for
    // estimated widths.
    const Vec2 size = Font::measure("SECRET", 8);
    struct Case {
        Vec2 scale;
        Vec2 at;  // the line's top-left on screen, the parent at (100, 50)
    };
    // The line starts at (10, 4) in its parent. Mirrored in x it covers 100 - 10 - width to 90, so
    // its left edge is 90 - width. At scale -2 both the offset and the width double, giving 80 - 2
    // * width. Mirrored in y the top is 50 - 4 - height = 46 - height.
    const Case cases[] = {
        {{1, 1}, {110, 54}},
        {{-1, 1}, {90 - size.x, 54}},
        {{1, -1}, {110, 46 - size.y}},
        {{-1, -1}, {90 - size.x, 46 - size.y}},
        {{-2, 1}, {80 - 2 * size.x, 54}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.scale.x << "," << c.scale.y);
        SceneTree tree;
        Node* root = tree.current_scene() ? tree.current_scene() : tree.root();
        auto* parent = root->add_child_new<Node2D>("Alcove");
        parent->position = {100, 50};
        parent->scale = c.scale;
        parent->add_child_new<Line>();
        Canvas canvas;
        DrawList list;
        canvas.build(tree, {480, 270}, list);
        const DrawOp* text = nullptr;
        for (const DrawOp& op : list.ops)
            if (op.kind == DrawOp::Kind::Text) text = &op;
        ASSERT_NE(text, nullptr);
        EXPECT_NEAR(text->pos.x, c.at.x, 1.01f);  // the origin snaps to whole pixels
        EXPECT_NEAR(text->pos.y, c.at.y, 1.01f);
        // The glyph size takes the magnitude of the scale, so -2 draws at 2 and the sign only
        // affects the place.
        EXPECT_FLOAT_EQ(text->pixel_scale, std::abs(c.scale.x));
    }
}

TEST(Canvas, SpritesOfOneTextureBatchIntoOneRun) {
    SceneTree tree;
    struct Tile : Node2D {
        TextureRef tex;
        void _draw() override { draw_texture(tex, {}); }
    };
    TextureRef a = texture_from_image(Image(16, 16, colors::white));
    TextureRef b = texture_from_image(Image(16, 16, colors::black));
    for (int i = 0; i < 10; ++i) tree.root()->add_child_new<Tile>()->tex = a;
    for (int i = 0; i < 5; ++i) tree.root()->add_child_new<Tile>()->tex = b;
    Canvas canvas;
    DrawList list;
    canvas.build(tree, {480, 270}, list);
    // A change of texture starts a new run; ten sprites of six vertices make the 60 in the first.
    ASSERT_EQ(list.ops.size(), 2u);
    EXPECT_EQ(list.ops[0].count, 60u);
    EXPECT_EQ(list.ops[1].texture, b.get());
}

}  // namespace
}  // namespace eng

namespace eng {
namespace {

// Clip rects are given in the item's own space and stored in the list in device pixels. A nested
// clip is cut down to the one around it, so a child cannot draw outside an outer panel by setting
// a larger rect of its own.
TEST(Canvas, ClipChildrenLimitsTheSubtreeNestedClipsIntersect) {
    SceneTree tree;
    struct Box : Node2D {
        void _draw() override { draw_rect(Rect2(0, 0, 100, 100), colors::white); }
    };
    auto* panel = tree.root()->add_child_new<Box>();
    panel->position = {10, 10};
    panel->clip_children = true;
    panel->clip_rect = Rect2(0, 0, 50, 40);
    auto* inner = panel->add_child_new<Box>();
    inner->clip_children = true;
    // This reaches from 30 to 130 in the box's space, well past the panel's 50 x 40, so the
    // intersection decides the result.
    inner->clip_rect = Rect2(30, 30, 100, 100);
    inner->add_child_new<Box>();

    Canvas canvas;
    DrawList list;
    canvas.build(tree, {960, 540}, list);  // scale 2
    ASSERT_EQ(list.ops.size(), 3u);
    EXPECT_EQ(list.ops[0].clip, -1);  // the panel itself is not clipped
    ASSERT_GE(list.ops[1].clip, 0);
    // (10, 10) with size 50 x 40, times 2. The inner box itself is held by the panel's clip only;
    // its own rect applies to its children.
    EXPECT_EQ(list.clips[size_t(list.ops[1].clip)], Rect2(20, 20, 100, 80));
    // The inner clip starts at 10 + 30 = 40 on both axes, while the panel's ends at x 60 and y 50.
    // That leaves 20 x 10 at (40, 40), doubled for the device.
    EXPECT_EQ(list.clips[size_t(list.ops[2].clip)], Rect2(80, 80, 40, 20));
}

}  // namespace
}  // namespace eng
