/*
 * Checks how controls get their rectangles: from anchors, offsets and minimum size, from the
 * container that holds them, and from the text they show. The tests build small trees, set sizes
 * and read rectangles back; only the static-screen test steps frames, so elsewhere the getters
 * themselves must deliver an up-to-date layout. A control with no control above it is measured
 * against a 480 x 270 view. Box supplies content of a known size and counts layout passes, which
 * is how the tests show that an unchanged screen costs no new pass. The font backend is global, so
 * the test that swaps it has to restore it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/core/SceneTree.h"
#include "engine/render/CanvasLayer.h"
#include "engine/render/Font.h"
#include "engine/render/Node2D.h"
#include "engine/ui/BoxContainer.h"
#include "engine/ui/ColorRect.h"
#include "engine/ui/GridContainer.h"
#include "engine/ui/Label.h"
#include "engine/ui/MarginContainer.h"
#include "engine/ui/PanelContainer.h"
#include "engine/ui/ScrollContainer.h"

namespace eng {
namespace {

// A plain box of a fixed minimum size, counting how often its children are laid out.
struct Box : Control {
    // The size is a lower bound: anchors, offsets or a container may make the box larger. The
    // default of zero leaves the size entirely to them.
    explicit Box(Vec2 min = {}, std::string name = "Box") : Control(std::move(name)) {
        set_custom_minimum_size(min);
    }
    // Tests compare this before and after an action; the difference is the number of passes the
    // action caused.
    int layouts = 0;
    void _layout_children() override {
        ++layouts;
        // The base class still does its own layout work, so counting does not change the result.
        Control::_layout_children();
    }
};

// Anchors and offsets are both ordered left, top, right, bottom. An edge lies at anchor times
// parent size plus offset: in the case 340 wide, left is 0.5 * 480 - 170 = 70 and right is 0.5 *
// 480 + 170 = 410.
struct AnchorCase {
    const char* what;
    float anchors[4];
    float offsets[4];
    // Matters only where the offsets leave less room. Offsets 10 to 20 give a width of 10, which
    // grows to 30, while the height of 10 already exceeds the minimum of 5 and stays.
    Vec2 min;
    Rect2 expect;  // within the 480 x 270 view
};

// The boxes here have no parent, so the anchors resolve against the view. In the last case the
// left edge falls at 229.6 and the right at 250.6; these round to 230 and 251, which leaves a
// width of 21.
TEST(Layout, AnchorsAndOffsetsGiveRectanglesInTheView) {
    const AnchorCase cases[] = {
        {"full rect", {0, 0, 1, 1}, {0, 0, 0, 0}, {}, {0, 0, 480, 270}},
        {"top centre, 340 wide", {0.5f, 0, 0.5f, 0}, {-170, 32, 170, 60}, {}, {70, 32, 340, 28}},
        {"top right", {1, 0, 1, 0}, {-126, 5, -8, 17}, {}, {354, 5, 118, 12}},
        {"bottom left", {0, 1, 0, 1}, {10, -30, 28, -12}, {}, {10, 240, 18, 18}},
        {"centred 360 x 224", {0.5f, 0.5f, 0.5f, 0.5f}, {-180, -112, 180, 112}, {}, {60, 23, 360, 224}},
        {"minimum size grows right and down", {0, 0, 0, 0}, {10, 10, 20, 20}, {30, 5}, {10, 10, 30, 10}},
        {"fractions round to whole pixels", {0.5f, 0, 0.5f, 0}, {-10.4f, 0, 10.6f, 3}, {}, {230, 0, 21, 3}},
    };
    for (const AnchorCase& c : cases) {
        Box b(c.min);
        b.set_anchors(c.anchors[0], c.anchors[1], c.anchors[2], c.anchors[3]);
        b.set_offsets(c.offsets[0], c.offsets[1], c.offsets[2], c.offsets[3]);
        EXPECT_EQ(b.get_rect(), c.expect) << c.what;
    }
}

// as_control yields the node itself for a control and null for other nodes, null included. That
// answer decides what anchors refer to: the parent control's rectangle, or the view when the
// parent is something else.
TEST(Layout, OnlyControlsAreParentsToLayOutIn) {
    Node2D holder("Holder");
    Node plain("Plain");
    CanvasLayer layer;
    Label label("Label", "7");
    ColorRect rect("Rect", Color{});
    EXPECT_EQ(as_control(&label), &label);
    EXPECT_EQ(as_control(&rect), &rect);
    EXPECT_EQ(as_control(&holder), nullptr);
    EXPECT_EQ(as_control(&plain), nullptr);
    EXPECT_EQ(as_control(&layer), nullptr);
    EXPECT_EQ(as_control(nullptr), nullptr);
    // Under a 2D node a control's anchors span the view; under a control, that control.
    auto* outer = holder.add_child_new<Box>(Vec2{}, "Outer");
    outer->set_anchors(0, 0, 1, 1);
    outer->set_offsets(0, 0, 0, 0);
    // With full-rect anchors the offsets of zero would give 480 x 270. Setting a size must
    // override that while the anchors stay, and the top left corner must not move.
    outer->set_size({40, 20});
    auto* inner = outer->add_child_new<Box>(Vec2{}, "Inner");
    inner->set_anchors(0, 0, 1, 1);
    // Right and bottom offsets are negative to move those edges inwards: 40 - 2 - 2 = 36 wide and
    // 20 - 2 - 2 = 16 high.
    inner->set_offsets(2, 2, -2, -2);
    EXPECT_EQ(outer->get_rect(), (Rect2{0, 0, 40, 20}));
    EXPECT_EQ(inner->get_rect(), (Rect2{2, 2, 36, 16}));
    // Only the parent is touched here. The child's rectangle has to follow when it is next read:
    // 100 - 4 = 96 by 50 - 4 = 46.
    outer->set_size({100, 50});
    EXPECT_EQ(inner->get_rect(), (Rect2{2, 2, 96, 46}));
}

// The offsets span 190 to 290 across and 115 to 155 down, so the content needs 41 more pixels in
// width and 10 in height. End keeps the start and Begin moves it back by the full excess, to 149
// and 105. Both moves it by half: 190 - 20.5 = 169.5 rounds to 170, and 115 - 5 = 110.
TEST(Layout, TheGrowDirectionSaysWhereRoomBeyondTheOffsetsGoes) {
    struct Case {
        const char* what;
        GrowDirection h, v;
        Rect2 expect;
    };
    // A centred 100 x 40 box whose content needs 141 x 50.
    const Case cases[] = {
        {"towards the end (default)", GrowDirection::End, GrowDirection::End, {190, 115, 141, 50}},
        {"towards the begin", GrowDirection::Begin, GrowDirection::Begin, {149, 105, 141, 50}},
        {"both ways, on whole pixels", GrowDirection::Both, GrowDirection::Both, {170, 110, 141, 50}},
        {"each axis on its own", GrowDirection::Both, GrowDirection::Begin, {170, 105, 141, 50}},
    };
    for (const Case& c : cases) {
        Box b({141, 50});
        b.set_anchors(0.5f, 0.5f, 0.5f, 0.5f);
        b.set_offsets(-50, -20, 50, 20);
        b.set_h_grow_direction(c.h);
        b.set_v_grow_direction(c.v);
        EXPECT_EQ(b.get_rect(), c.expect) << c.what;
    }
    // Room enough: the direction changes nothing.
    Box fits({20, 20});
    fits.set_anchors(0.5f, 0.5f, 0.5f, 0.5f);
    fits.set_offsets(-50, -20, 50, 20);
    fits.set_h_grow_direction(GrowDirection::Both);
    EXPECT_EQ(fits.get_rect(), Rect2(190, 115, 100, 40));
}

// A preset picks the anchors and then sets offsets so that the child keeps its present size, with
// the margin as distance from the edges it is attached to. TopRight with margin 4 gives x = 200 -
// 40 - 4 = 156. FullRect is the exception: it stretches the child to 200 - 6 by 100 - 6.
TEST(Layout, PresetsKeepTheSizeAndFollowTheParent) {
    Box parent;
    parent.set_offsets(0, 0, 200, 100);
    auto* child = parent.add_child_new<Box>();
    child->set_size({40, 20});
    struct {
        LayoutPreset p;
        float margin;
        Rect2 expect;
    } cases[] = {
        {LayoutPreset::TopRight, 4, {156, 4, 40, 20}}, {LayoutPreset::BottomLeft, 0, {0, 80, 40, 20}},
        {LayoutPreset::Center, 0, {80, 40, 40, 20}},   {LayoutPreset::CenterBottom, 2, {80, 78, 40, 20}},
        {LayoutPreset::FullRect, 3, {3, 3, 194, 94}},
    };
    for (auto& c : cases) {
        // Each case starts from 40 x 20 again, because a preset works from the current size and
        // the previous one may have changed it.
        child->set_size({40, 20});
        child->set_anchors_and_offsets_preset(c.p, c.margin);
        EXPECT_EQ(child->get_rect(), c.expect) << int(c.p);
    }
    // An anchored child follows its parent's new size.
    child->set_size({40, 20});
    child->set_anchors_and_offsets_preset(LayoutPreset::BottomRight);
    // The child was anchored at the bottom right, so its distance from that corner is what stays
    // fixed: 300 - 40 = 260 and 150 - 20 = 130.
    parent.set_size({300, 150});
    EXPECT_EQ(child->get_rect(), Rect2(260, 130, 40, 20));
}

// One container with its children and the result expected of it. The builder is a function so that
// every case gets a fresh tree under its own root.
struct ContainerCase {
    const char* what;
    std::function<Container*(Control&)> build;  // builds under the root, returns the container
    Vec2 size;                                  // the container's size
    // Needs one entry per child, hidden ones too, since entries are matched by index. The entry of
    // a hidden child is a placeholder and is not compared.
    std::vector<Rect2> expect;                  // its children's rectangles, in order
};

// Each pair in kids is a minimum size and the vertical size flags. Horizontal flags keep their
// default, which fills the column's width. The root owns the column, so the returned pointer is
// valid only as long as the root lives.
Container* vbox(Control& root, float sep, BoxAlign align, std::vector<std::pair<Vec2, int>> kids) {
    auto* b = root.add_child_new<VBoxContainer>();
    b->set_separation(sep);
    b->set_alignment(align);
    for (auto& [min, flags] : kids) b->add_child_new<Box>(min)->set_v_size_flags(flags);
    return b;
}

TEST(Layout, ContainersPlaceTheirChildren) {
    const ContainerCase cases[] = {
        {"column, begin",
         [](Control& r) {
             // With alignment at the begin, the second child starts after the first one's 10
             // pixels and the separation of 4, at 14. The spare height stays empty below.
             return vbox(r, 4, BoxAlign::Begin, {{{10, 10}, SizeFill}, {{20, 6}, SizeFill}});
         },
         {50, 60},
         {{0, 0, 50, 10}, {0, 14, 50, 6}}},
        {"column, centred",
         [](Control& r) {
             // The content takes 10 + 4 + 6 = 20 of 60, and half of the remaining 40 goes above
             // it, so the children start at 20 and 34.
             return vbox(r, 4, BoxAlign::Center, {{{10, 10}, SizeFill}, {{20, 6}, SizeFill}});
         },
         {50, 60},
         {{0, 20, 50, 10}, {0, 34, 50, 6}}},
        {"column, end",
         [](Control& r) {
             return vbox(r, 2, BoxAlign::End, {{{10, 10}, SizeFill}});
         },
         {50, 60},
         {{0, 50, 50, 10}}},
        {"column, expanders share the rest",
         [](Control& r) {
             // Separations take 8 and the fixed child 10 of the 71 pixels, leaving 53, or 26.5 for
             // each expander. Edges land on whole pixels, so the first gets 27 and the last 26 and
             // the column is filled exactly. No room is left over, so the centre alignment has no
             // effect.
             return vbox(r, 4, BoxAlign::Center,
                         {{{10, 10}, SizeExpandFill}, {{10, 10}, SizeFill}, {{10, 10}, SizeExpandFill}});
         },
         {30, 71},
         {{0, 0, 30, 27}, {0, 31, 30, 10}, {0, 45, 30, 26}}},
        {"row, shrink flags place across",
         [](Control& r) {
             auto* b = r.add_child_new<HBoxContainer>();
             b->set_separation(3);
             // In a row the vertical flags act across it: in a height of 20, a child 4 high goes
             // to (20 - 4) / 2 = 8 when centred and to 16 at the end.
             b->add_child_new<Box>(Vec2{10, 4})->set_v_size_flags(SizeShrinkCenter);
             b->add_child_new<Box>(Vec2{10, 4})->set_v_size_flags(SizeShrinkEnd);
             auto* grow = b->add_child_new<Box>(Vec2{5, 4});
             // Only this child expands, so it takes what is left after 10 + 3 + 10 + 3 = 26
             // pixels: 34 of the 60.
             grow->set_h_size_flags(SizeExpandFill);
             grow->set_v_size_flags(SizeShrinkBegin);
             return b;
         },
         {60, 20},
         {{0, 8, 10, 4}, {13, 16, 10, 4}, {26, 0, 34, 4}}},
        {"hidden children take no room",
         [](Control& r) {
             auto* b = vbox(r, 4, BoxAlign::Begin,
                            {{{10, 10}, SizeFill}, {{10, 10}, SizeFill}, {{10, 10}, SizeFill}});
             // The hidden child loses its separation as well as its height, so the third box
             // starts at 10 + 4 = 14 and not at 18.
             static_cast<Control*>(b->get_child(1))->hide();
             return b;
         },
         {20, 40},
         {{0, 0, 20, 10}, {0, 0, 20, 10}, {0, 14, 20, 10}}},
        {"grid of three columns",
         [](Control& r) {
             auto* g = r.add_child_new<GridContainer>();
             g->set_columns(3);
             g->set_h_separation(2);
             g->set_v_separation(1);
             // Four children in three columns make two rows. A column is as wide as its widest
             // cell, here 12 from the fourth box, and a row as high as its tallest, here 8. The
             // second row therefore starts at 8 + 1 = 9. No column expands, so the spare width
             // stays unused.
             for (Vec2 m : {Vec2{10, 5}, Vec2{4, 8}, Vec2{6, 5}, Vec2{12, 3}}) g->add_child_new<Box>(m);
             return g;
         },
         {40, 20},
         {{0, 0, 12, 8}, {14, 0, 4, 8}, {20, 0, 6, 8}, {0, 9, 12, 3}}},
        {"grid, an expanding column takes the spare width",
         [](Control& r) {
             auto* g = r.add_child_new<GridContainer>();
             g->set_columns(2);
             g->set_h_separation(4);
             // One expanding cell makes its whole column expand: 60 - 4 - 20 = 36.
             g->add_child_new<Box>(Vec2{10, 5})->set_h_size_flags(SizeExpandFill);
             g->add_child_new<Box>(Vec2{20, 5});
             return g;
         },
         {60, 5},
         {{0, 0, 36, 5}, {40, 0, 20, 5}}},
        {"margins",
         [](Control& r) {
             auto* m = r.add_child_new<MarginContainer>();
             // The child fills what the margins leave: 360 - 28 = 332 by 224 - 22 = 202.
             m->set_margins(14, 11, 14, 11);
             m->add_child_new<Box>(Vec2{5, 5});
             return m;
         },
         {360, 224},
         {{14, 11, 332, 202}}},
        {"panel content margins",
         [](Control& r) {
             auto* p = r.add_child_new<PanelContainer>();
             StyleBox s = StyleBox::flat({0, 0, 0, 1}, 1, {1, 1, 1, 1}, 4);
             // Content margins count from the panel's outer edge, and nothing else in the style
             // moves the child further in: 100 - 18 = 82 wide and 40 - 14 = 26 high.
             s.content_margin[SideLeft] = s.content_margin[SideRight] = 9;
             s.content_margin[SideTop] = s.content_margin[SideBottom] = 7;
             p->set_style(s);
             p->add_child_new<Box>(Vec2{5, 5});
             return p;
         },
         {100, 40},
         {{9, 7, 82, 26}}},
    };
    for (const ContainerCase& c : cases) {
        Box root;
        root.set_offsets(0, 0, 480, 270);
        Container* box = c.build(root);
        // The size comes after the children are in place, so the container has to lay them out
        // again for it.
        box->set_size(c.size);
        // Stops the test on a mismatch, since the loop below uses the index for both the children
        // and the expected list.
        ASSERT_EQ(box->get_child_count(), c.expect.size()) << c.what;
        for (size_t i = 0; i < c.expect.size(); ++i) {
            auto* child = static_cast<Control*>(box->get_child(i));
            if (!child->is_visible()) continue;
            EXPECT_EQ(child->get_rect(), c.expect[i]) << c.what << ", child " << i;
        }
    }
}

// A column needs its widest child's width and the sum of the heights with separations; a row is
// the reverse. The row needs 100 + 4 + 50 = 154 by 24, so the column needs 328 by 20 + 6 + 24 =
// 50.
TEST(Layout, ContainersTakeTheirMinimumSizeFromTheirChildren) {
    VBoxContainer col;
    col.set_separation(6);
    col.add_child_new<Box>(Vec2{328, 20});
    auto* row = col.add_child_new<HBoxContainer>();
    row->set_separation(4);
    row->add_child_new<Box>(Vec2{100, 10});
    row->add_child_new<Box>(Vec2{50, 24});
    EXPECT_EQ(col.get_combined_minimum_size(), Vec2(328, 50));
    // A changed child updates the whole chain, and the column's own size grows with it.
    static_cast<Box*>(row->get_child(1))->set_custom_minimum_size({250, 30});
    EXPECT_EQ(row->get_combined_minimum_size(), Vec2(354, 30));
    EXPECT_EQ(col.get_combined_minimum_size(), Vec2(354, 56));
    EXPECT_EQ(col.get_size(), Vec2(354, 56));
}

// The view is 100 x 50 and the list 10 * 12 = 120 high, so the largest offset is 120 - 50 = 70.
// Values outside 0 to 70 are clamped, and scrolling moves the list to a negative y.
TEST(Layout, ScrollContainerKeepsTheOffsetWithinItsContent) {
    Box root;
    root.set_offsets(0, 0, 480, 270);
    auto* scroll = root.add_child_new<ScrollContainer>();
    scroll->set_vertical_scroll_mode(ScrollMode::AlwaysShow);
    scroll->set_bar_width(7);
    scroll->set_offsets(10, 10, 110, 60);
    auto* list = scroll->add_child_new<VBoxContainer>();
    list->set_separation(0);
    for (int i = 0; i < 10; ++i) list->add_child_new<Box>(Vec2{20, 12});
    EXPECT_EQ(list->get_rect(), Rect2(0, 0, 93, 120));  // view width less the bar
    EXPECT_FLOAT_EQ(scroll->get_max_scroll_vertical(), 70);
    scroll->set_scroll_vertical(28);
    EXPECT_FLOAT_EQ(scroll->get_scroll_vertical(), 28);
    EXPECT_EQ(list->get_rect(), Rect2(0, -28, 93, 120));
    scroll->set_scroll_vertical(500);
    EXPECT_FLOAT_EQ(scroll->get_scroll_vertical(), 70);
    scroll->set_scroll_vertical(-5);
    EXPECT_FLOAT_EQ(scroll->get_scroll_vertical(), 0);
    // The bar is shown even when everything fits, and the offset shrinks with the content.
    scroll->set_scroll_vertical(70);
    // remove_child hands the box back and reset destroys it at once. Four boxes remain, 48 high in
    // a view of 50, so the old offset of 70 has to drop to 0 without another call to set it.
    for (int i = 0; i < 6; ++i) list->remove_child(list->get_child(0)).reset();
    EXPECT_FLOAT_EQ(scroll->get_scroll_vertical(), 0);
    EXPECT_TRUE(scroll->get_v_scroll_bar()->is_visible());
    EXPECT_EQ(scroll->get_v_scroll_bar()->get_rect(), Rect2(93, 0, 7, 50));
}

// Height depends on width here: the column passes its 60 pixels down, the label breaks its text to
// fit, and the line count gives the height, which the column then takes over.
TEST(Layout, WrappedLabelsGetTheirHeightFromTheWidthTheyAreGiven) {
    VBoxContainer col;
    col.set_size({60, 0});
    auto* l = col.add_child_new<Label>("Hint", "one two three four five six seven eight nine ten");
    l->set_autowrap(true);
    float lh = Font::line_height(8);
    int lines = l->get_line_count();
    EXPECT_GT(lines, 1);
    EXPECT_EQ(l->get_size().x, 60);
    // Line height may be fractional, so the total is rounded up to keep the last line from being
    // cut.
    EXPECT_FLOAT_EQ(l->get_size().y, std::ceil(lh * float(lines)));
    EXPECT_FLOAT_EQ(col.get_size().y, l->get_size().y);
    for (const std::string& line : l->get_lines()) EXPECT_LE(Font::line_width(line, 8), 60.0f) << line;
}

TEST(Layout, StaticScreensAreNotLaidOutAgain) {
    SceneTree tree;
    auto* layer = tree.root()->add_child_new<CanvasLayer>();
    auto* root = layer->add_child_new<Box>();
    root->set_anchors_and_offsets_preset(LayoutPreset::FullRect);
    auto* inner = root->add_child_new<Box>(Vec2{10, 10});
    auto* label = inner->add_child_new<Label>("L", "Gold 3");
    // A few frames let the first layout settle, so that the counts taken next contain no startup
    // work.
    for (int i = 0; i < 3; ++i) tree.frame_step(1.0 / 60);
    (void)root->get_size();
    int root_layouts = root->layouts, inner_layouts = inner->layouts;
    for (int i = 0; i < 30; ++i) {
        tree.frame_step(1.0 / 60);
        label->set_text("Gold 3");  // the same text: nothing changes
        (void)root->get_rect();
        (void)inner->get_item_transform();
    }
    EXPECT_EQ(root->layouts, root_layouts);
    EXPECT_EQ(inner->layouts, inner_layouts);
    // A different text may change the minimum size, so the parent must be laid out again, exactly
    // once, when the size is next read.
    label->set_text("Gold 30");
    (void)label->get_size();
    EXPECT_EQ(inner->layouts, inner_layouts + 1);
}

}  // namespace
}  // namespace eng

namespace eng {
namespace {

// Every character 3 pixels wide, lines 10 high.
struct FixedFont : FontBackend {
    // Size and weight are ignored, and the width counts bytes, which equals characters for the
    // plain text used here.
    float line_width(std::string_view line, int, bool) override { return 3.0f * float(line.size()); }
    float line_height(int, bool) override { return 10.0f; }
    float ascent(int, bool) override { return 8.0f; }
};

// Cached text sizes must be dropped when the backend changes. The column is never touched
// directly, yet it has to report 4 * 3 = 12 by 10 under the new font and its earlier size once the
// old font is back.
TEST(Layout, TextIsMeasuredAgainWhenTheFontChanges) {
    FontBackend* saved = Font::backend();
    VBoxContainer col;
    auto* l = col.add_child_new<Label>("L", "abcd");
    Vec2 before = col.get_size();
    FixedFont fixed;
    Font::set_backend(&fixed);
    EXPECT_EQ(col.get_size(), Vec2(12, 10));
    EXPECT_EQ(l->get_size(), Vec2(12, 10));
    // Must happen before the local font goes out of scope, as the global backend would otherwise
    // point to a dead object in later tests.
    Font::set_backend(saved);
    EXPECT_EQ(col.get_size(), before);
}

}  // namespace
}  // namespace eng
