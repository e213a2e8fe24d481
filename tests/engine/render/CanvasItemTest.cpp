/*
 * Checks what a canvas item works out without a canvas: visibility, depth and tint inherited
 * through its parents, and the drawing commands it keeps between redraws. Items are built on the
 * stack and update_drawing is called directly, so no renderer takes part. The last test covers
 * text measuring with the font backend taken away.
 */
#include "engine/render/CanvasItem.h"

#include <gtest/gtest.h>

#include "engine/render/CanvasLayer.h"
#include "engine/render/Font.h"
#include "engine/render/Node2D.h"

namespace eng {
namespace {

struct Painter : Node2D {
    int draws = 0;
    void _draw() override {
        ++draws;
        draw_rect(Rect2(0, 0, 4, 2), colors::white);
        draw_line({0, 0}, {10, 0}, colors::black, 2.0f);
        draw_string({1, 2}, "hi", 8, colors::white);
    }
};

TEST(CanvasItem, VisibilityFollowsItemsAndLayers) {
    CanvasLayer layer;
    auto* a = layer.add_child_new<Node2D>("A");
    auto* b = a->add_child_new<Node2D>("B");
    EXPECT_TRUE(b->is_visible_in_tree());
    // Hiding an ancestor leaves the child's own flag set; only the in-tree answer changes.
    a->hide();
    EXPECT_TRUE(b->is_visible());
    EXPECT_FALSE(b->is_visible_in_tree());
    a->show();
    layer.hide();
    EXPECT_FALSE(b->is_visible_in_tree());
}

TEST(CanvasItem, ZIndexIsRelativeUnlessAbsolute) {
    Node2D root;
    root.z_index = 5;
    auto* child = root.add_child_new<Node2D>();
    child->z_index = 3;
    auto* grandchild = child->add_child_new<Node2D>();
    grandchild->z_index = -1;
    // 5 + 3 - 1 = 7; once absolute, the item's own -1 stands alone.
    EXPECT_EQ(grandchild->get_effective_z_index(), 7);
    grandchild->z_as_relative = false;
    EXPECT_EQ(grandchild->get_effective_z_index(), -1);
    root.z_index = 100000;
    EXPECT_EQ(child->get_effective_z_index(), kZMax);
}

TEST(CanvasItem, ModulateComposesDownTheTree) {
    Node2D root;
    root.modulate = Color(0.5f, 1.0f, 2.0f, 1.0f);
    auto* child = root.add_child_new<Node2D>();
    child->modulate = Color(0.5f, 0.5f, 1.0f, 0.5f);
    child->self_modulate = Color(0, 0, 0, 0);  // own drawing only: not part of the subtree tint
    auto* leaf = child->add_child_new<Node2D>();
    // Per channel: 0.5 * 0.5, 1 * 0.5, 2 * 1 and 1 * 0.5. The 2 is kept, not clamped to 1.
    EXPECT_EQ(leaf->get_global_modulate(), Color(0.25f, 0.5f, 2.0f, 0.5f));
}

TEST(CanvasItem, DrawingIsKeptUntilARedrawIsQueued) {
    Painter p;
    p.update_drawing();
    p.update_drawing();
    EXPECT_EQ(p.draws, 1);
    ASSERT_EQ(p.commands().size(), 2u);  // the rect and the line share one triangle run
    // Two triangles for the rect and two for the line, three vertices each.
    EXPECT_EQ(p.commands()[0].count, 12u);
    EXPECT_EQ(p.commands()[1].kind, CanvasCommand::Kind::Text);
    EXPECT_EQ(p.text_bytes(), "hi");
    p.queue_redraw();
    p.update_drawing();
    EXPECT_EQ(p.draws, 2);
    // Still 12, not 24: a redraw replaces the kept vertices instead of adding to them.
    EXPECT_EQ(p.vertices().size(), 12u);
}

TEST(CanvasItem, MirroredTextureRectSwapsTextureCoordinates) {
    struct Mirror : Node2D {
        TextureRef tex = texture_from_image(Image(4, 2, colors::white));
        void _draw() override { draw_texture_rect(tex, Rect2(0, 0, -4, 2)); }
    } m;
    m.update_drawing();
    ASSERT_EQ(m.vertices().size(), 6u);
    // A width of -4 from x = 0 covers -4 to 0. The corners still start at the left edge, and that
    // edge takes the texture's right side, u = 1.
    EXPECT_EQ(m.vertices()[0].pos, Vec2(-4, 0));
    EXPECT_EQ(m.vertices()[0].uv, Vec2(1, 0));
}

TEST(Font, EstimatesWithoutBackendAndMeasuresLines) {
    // The backend is global to the process, so it is put back at the end for the tests that
    // follow.
    FontBackend* saved = Font::backend();
    Font::set_backend(nullptr);
    Vec2 one = Font::measure("abcd", 10);
    Vec2 two = Font::measure("ab\nabcd", 10);
    // The widest line sets the width, and each line adds one line height.
    EXPECT_FLOAT_EQ(two.x, one.x);
    EXPECT_FLOAT_EQ(two.y, 2 * one.y);
    EXPECT_EQ(Font::clamp_size(2), kMinFontSize);
    EXPECT_EQ(Font::clamp_size(99), kMaxFontSize);
    Font::set_backend(saved);
}

}  // namespace
}  // namespace eng
