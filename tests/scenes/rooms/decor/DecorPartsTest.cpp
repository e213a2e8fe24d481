// The pieces the decoration places or offers: theme marks, the wall torch and the wall depth frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/render/AnimatedSprite2D.h"
#include "engine/render/PointLight2D.h"
#include "scenes/rooms/decor/RoomDecor.h"
#include "scenes/rooms/decor/ThemeMark.h"
#include "scenes/rooms/decor/WallDepth.h"
#include "scenes/rooms/props/Torch.h"
#include "tests/scenes/rooms/RoomTestWorld.h"

using namespace game;
using eng::Color;
using eng::Vec2;

namespace {

// Checks the theme marks, the torch and the wall depth one at a time, without decorating a room.
// Marks and wall depth need no scene: a test makes one, calls update_drawing() and reads its
// vertices back. The torch does need a test world, because its flame only moves on as time is
// stepped. For the wall depth, points_of() picks vertices by colour, bounds() turns them into a
// rectangle and seams_of() sorts the seam lines into columns and rows. Colours are compared
// exactly, so expected and drawn values must agree to the last bit.
TEST(ThemeMark, EachThemeDrawsItsShapesInItsColourAndOrder) {
    struct Case {
        int theme;
        size_t filled, lines;
        Color color;
        int z;
    };
    // Themes outside 0 to 4 take the nearest end of the table: 9 must look like theme 4 and -2
    // like theme 0.
    const Case cases[] = {
        {0, 3, 0, {0.24f, 0.38f, 0.22f, 0.3f}, 0},  {1, 0, 3, {0.34f, 0.19f, 0.13f, 0.72f}, 1},
        {2, 0, 3, {0.55f, 0.61f, 0.70f, 0.62f}, 1}, {3, 3, 0, {0.28f, 0.52f, 0.30f, 0.7f}, 1},
        {4, 0, 3, {0.64f, 0.38f, 0.78f, 0.72f}, 1}, {9, 0, 3, {0.64f, 0.38f, 0.78f, 0.72f}, 1},
        {-2, 3, 0, {0.24f, 0.38f, 0.22f, 0.3f}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("theme " + std::to_string(c.theme));
        ThemeMark mark(c.theme);
        EXPECT_EQ(mark.z_index, c.z);
        // The table is indexed with the mark's own theme_index(), not with c.theme, which would
        // run outside it for 9 and -2.
        MarkGeometry g = mark_geometry(THEME_MARKS[size_t(mark.theme_index())].shape);
        EXPECT_EQ(g.filled.size(), c.filled);
        EXPECT_EQ(g.lines.size(), c.lines);
        mark.update_drawing();
        ASSERT_FALSE(mark.vertices().empty());
        for (const eng::CanvasVertex& v : mark.vertices()) EXPECT_EQ(v.color, c.color);
    }
    // Theme 2 and 4 share the cracks: a bent line of four points and two short ones.
    MarkGeometry cracks = mark_geometry(MarkShape::FloorCracks);
    EXPECT_EQ(cracks.lines[0], (std::vector<Vec2>{{-7, 0}, {-2, -2}, {1, 1}, {7, -1}}));
    EXPECT_EQ(mark_geometry(MarkShape::ClawMarks).lines[2], (std::vector<Vec2>{{-4, 1}, {4, 7}}));
}

TEST(ThemeMark, ASlimeDropsFourthPointSitsAFixedFractionBelowItsLine) {
    // For r = 2.6 the drop starts at (2.4, 2), its fourth point is (7.6, 2.15) and its fifth has y
    // = 3.69. The 0.15 stays the same for all three radii, while the 0.65 scales with them.
    for (float r : {2.6f, 2.1f, 1.2f}) {
        std::vector<Vec2> drop = slime_drop({5, 2}, r);
        ASSERT_EQ(drop.size(), 6u);
        EXPECT_EQ(drop[0], Vec2(5 - r, 2));
        EXPECT_FLOAT_EQ(drop[3].x, 5 + r);
        EXPECT_FLOAT_EQ(drop[3].y, 2.15f) << "0.15 px whatever the radius";
        EXPECT_FLOAT_EQ(drop[4].y, 2 + 0.65f * r);
    }
}

TEST(Torch, TheSceneFlickersAndItsLightTakesTheThemeColour) {
    qvtest::RoomTestWorld w;
    auto node = eng::SceneRegistry::global().instance(RoomDecor::TORCH_SCENE);
    auto* torch = dynamic_cast<Torch*>(node.get());
    ASSERT_NE(torch, nullptr);
    w.game_scene->add_child(std::move(node));
    ASSERT_NE(torch->flame(), nullptr);
    EXPECT_TRUE(torch->flame()->is_playing());
    EXPECT_EQ(torch->flame()->get_sprite_frames()->get_frame_count("burn"), 4);
    EXPECT_NE(torch->flame()->current_texture(), nullptr);
    ASSERT_NE(torch->light(), nullptr);
    EXPECT_EQ(torch->light()->get_parent(), torch);
    const int first = torch->flame()->get_frame();
    w.run_seconds(0.2);
    EXPECT_NE(torch->flame()->get_frame(), first);

    const std::pair<int, Color> colours[] = {{-3, {0.72f, 0.92f, 0.42f, 1.0f}}, {0, {0.72f, 0.92f, 0.42f, 1.0f}},
                                             {1, {1.0f, 0.5f, 0.2f, 1.0f}},     {2, {0.52f, 0.7f, 1.0f, 1.0f}},
                                             {3, {0.52f, 1.0f, 0.58f, 1.0f}},  {4, {0.82f, 0.46f, 1.0f, 1.0f}},
                                             {12, {0.82f, 0.46f, 1.0f, 1.0f}}};
    for (auto [theme, colour] : colours) EXPECT_EQ(RoomDecor::torch_light_color(theme), colour) << theme;
}

// The vertices a drawing gave each colour.
std::vector<Vec2> points_of(const eng::CanvasItem& item, Color c) {
    std::vector<Vec2> out;
    for (const eng::CanvasVertex& v : item.vertices())
        if (v.color == c) out.push_back(v.pos);
    return out;
}
eng::Rect2 bounds(const std::vector<Vec2>& pts) {
    Vec2 lo = pts.front(), hi = pts.front();
    for (Vec2 p : pts) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return {lo, hi - lo};
}
// The vertices one 1 px line takes.
size_t vertices_per_line() {
    // Measured on a probe instead of written as a number, so seams_of() still works if a line
    // comes to take another count of vertices.
    eng::CanvasItem probe;
    probe.draw_line({0, 0}, {0, 12}, WallDepth::SEAM_COLOR);
    return probe.vertices().size();
}
// The seams of a drawing: the x of each vertical one and the y of each horizontal one.
void seams_of(const eng::CanvasItem& item, std::set<float>& columns, std::set<float>& rows) {
    std::vector<Vec2> pts = points_of(item, WallDepth::SEAM_COLOR);
    const size_t n = vertices_per_line();
    // Cuts the list into runs of n, which relies on the vertices of one line standing together. n
    // must be above zero, or i would not advance.
    for (size_t i = 0; i + n <= pts.size(); i += n) {
        eng::Rect2 b = bounds(std::vector<Vec2>(pts.begin() + long(i), pts.begin() + long(i + n)));
        // The longer side gives the direction, and the centre across the thin side is the line's
        // own coordinate.
        if (b.size.y > b.size.x)
            columns.insert(b.center().x);
        else
            rows.insert(b.center().y);
    }
}

TEST(WallDepth, NothingBeforeItsSetUp) {
    WallDepth depth;
    EXPECT_EQ(depth.accent(), WallDepth::DEFAULT_ACCENT);
    depth.update_drawing();
    EXPECT_TRUE(depth.vertices().empty());
}

TEST(WallDepth, AFaceAboveShadowsAroundAndSeamsAtTheirSteps) {
    WallDepth depth;
    depth.setup({{0, 0}, {32, 16}}, 9);
    EXPECT_EQ(depth.z_index, -12);
    const Color accent = WallDepth::THEME_ACCENTS[4];
    EXPECT_EQ(depth.accent(), accent) << "the theme clamped into the table";
    const Color face{accent.r * 0.78f, accent.g * 0.78f, accent.b * 0.78f, 0.98f};
    const Color shadow{accent.r * 0.48f, accent.g * 0.48f, accent.b * 0.48f, 0.95f};
    EXPECT_EQ(depth.face_color(), face);
    EXPECT_EQ(depth.shadow_color(), shadow);
    depth.update_drawing();
    // The frame reaches 12 px past the 32 x 16 rectangle, so it is 32 + 2 * 12 = 56 wide. The face
    // fills the 12 px above; the shadow runs from the top edge to 12 px below the bottom, 16 + 12
    // = 28.
    EXPECT_EQ(bounds(points_of(depth, face)), eng::Rect2({-12, -12}, {56, 12}));
    EXPECT_EQ(bounds(points_of(depth, shadow)), eng::Rect2({-12, 0}, {56, 28}));

    // Columns 0, 16, 32 through the top and bottom bands, rows 0, 8, 16 through the side bands.
    ASSERT_GT(vertices_per_line(), 0u);
    // Three columns in two bands and three rows in two bands make 6 + 6 = 12 lines. The sets below
    // can't show this, as they hold each position once.
    EXPECT_EQ(points_of(depth, WallDepth::SEAM_COLOR).size(), 12 * vertices_per_line());
    std::set<float> columns, rows;
    seams_of(depth, columns, rows);
    EXPECT_EQ(columns, (std::set<float>{0, 16, 32}));
    EXPECT_EQ(rows, (std::set<float>{0, 8, 16}));
}

TEST(WallDepth, SeamsStartAtTheWholePartOfTheEdge) {
    WallDepth depth;
    depth.setup({{-7.5f, 2.5f}, {20, 6}});
    EXPECT_EQ(depth.accent(), WallDepth::THEME_ACCENTS[0]);
    depth.update_drawing();
    std::set<float> columns, rows;
    seams_of(depth, columns, rows);
    // x from -7 (not -8) to 12 in steps of 16; y from 2 to 8 in steps of 8.
    EXPECT_EQ(columns, (std::set<float>{-7, 9}));
    // The next row would be 10, past the bottom edge at 2.5 + 6 = 8.5.
    EXPECT_EQ(rows, (std::set<float>{2}));
}

}  // namespace
