// The rune glyphs: each index draws exactly its glyph's lines, moved and scaled as asked, in one ink.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/Node2D.h"
#include "scenes/rooms/variety/RuneGlyph.h"

using namespace game;
using eng::Vec2;

namespace {

struct Segment {
    Vec2 a, b;
};

// The projection of p is clamped to the segment, so a point past an end measures to that end: for
// (0,0) to (10,0) and p (12,0), t is 1.2 cut to 1 and the distance is 2. A segment of no length
// takes t = 0, which avoids dividing by zero.
float distance_to_segment(Vec2 p, Segment s) {
    const Vec2 d = s.b - s.a;
    const float len2 = d.length_squared();
    const float t = len2 > 0 ? std::clamp(((p - s.a).x * d.x + (p - s.a).y * d.y) / len2, 0.0f, 1.0f) : 0.0f;
    return p.distance_to(s.a + d * t);
}

// Gives the free drawing function a node to draw on; the fields must be set before
// update_drawing() records the drawing.
class GlyphCanvas : public eng::Node2D {
public:
    int index = 0;
    Vec2 at;
    float scale = 1, width = 1;
    eng::Color rgb;
    float alpha = 1;
    void _draw() override { draw_rune_glyph(*this, index, at, scale, rgb, alpha, width); }
};

TEST(RuneGlyph, EachIndexDrawsItsLinesWhereAndHowAsked) {
    struct Case {
        int index;
        int glyph;
        Vec2 at;
        float scale, width;
    };
    // Indices outside 0 to 2 wrap round by threes, negative ones too: 3 gives glyph 0, 7 gives 1
    // and -1 gives 2.
    const Case cases[] = {
        {0, 0, {0, 0}, 1.0f, 1.0f},  {1, 1, {10, 20}, 2.0f, 1.0f}, {2, 2, {-4, 3}, 0.48f, 1.25f},
        {3, 0, {0, 0}, 0.78f, 1.25f}, {-1, 2, {5, 5}, 1.0f, 1.0f}, {7, 1, {0, 0}, 0.5f, 1.0f},
    };
    // The 0.2 here differs from the 0.66 passed separately, so a glyph drawn with the colour's own
    // alpha would fail.
    const eng::Color rgb{0.62f, 0.56f, 0.76f, 0.2f};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        std::vector<Segment> segments;
        for (const RuneGlyphLine& line : RUNE_GLYPH_LINES)
            if (line.glyph == c.glyph)
                for (size_t i = 0; i + 1 < line.count; ++i)
                    segments.push_back({c.at + line.points[i] * c.scale, c.at + line.points[i + 1] * c.scale});
        GlyphCanvas canvas;
        canvas.index = c.index;
        canvas.at = c.at;
        canvas.scale = c.scale;
        canvas.width = c.width;
        canvas.rgb = rgb;
        canvas.alpha = 0.66f;
        canvas.update_drawing();
        const auto& verts = canvas.vertices();
        ASSERT_FALSE(verts.empty());
        // Every vertex lies on a line's edge or joint; every line end is drawn.
        const float tolerance = c.width * 0.5f * std::sqrt(2.0f) + 1e-3f;
        // The tolerance reaches a square corner, half the width times root 2 from a line's end:
        // about 0.71 for width 1.
        for (const eng::CanvasVertex& v : verts) {
            float nearest = 1e9f;
            for (const Segment& s : segments) nearest = std::min(nearest, distance_to_segment(v.pos, s));
            EXPECT_LE(nearest, tolerance) << v.pos.x << "," << v.pos.y;
            EXPECT_EQ(v.color, eng::Color(0.62f, 0.56f, 0.76f, 0.66f)) << "the caller's RGB at its alpha";
        }
        // The check above would still pass with a line missing, so this one looks from each line
        // end back to the vertices.
        for (const Segment& s : segments)
            for (Vec2 end : {s.a, s.b}) {
                float nearest = 1e9f;
                for (const eng::CanvasVertex& v : verts) nearest = std::min(nearest, v.pos.distance_to(end));
                EXPECT_LE(nearest, tolerance) << "end " << end.x << "," << end.y;
            }
    }
}

}  // namespace
