// The drawn looks of the staff shots: each within its extents, in its colours, moving, above its
// shot.
#include "scenes/weapons/projectiles/StaffProjectileVisual.h"

#include <gtest/gtest.h>

#include <algorithm>

using game::StaffProjectileVisual;
using Element = StaffProjectileVisual::Element;

namespace {

// Alpha is compared along with the colour channels, so a layer drawn without its fading does not
// count as found. The tolerance takes up float rounding.
bool has_colour(const std::vector<eng::CanvasVertex>& verts, eng::Color c) {
    return std::any_of(verts.begin(), verts.end(), [&](const eng::CanvasVertex& v) {
        return std::abs(v.color.r - c.r) < 1e-4f && std::abs(v.color.g - c.g) < 1e-4f &&
               std::abs(v.color.b - c.b) < 1e-4f && std::abs(v.color.a - c.a) < 1e-4f;
    });
}

TEST(StaffProjectileVisual, EachLookPointsAlongXWithinItsExtentsInItsColoursAndMoves) {
    for (Element e : {Element::Fire, Element::Water, Element::Earth, Element::Lightning}) {
        // Names the element in a failure, since most of the expectations below do not print it.
        SCOPED_TRACE(static_cast<int>(e));
        StaffProjectileVisual look;
        look.element = e;
        look.intensity = 0.5f;
        EXPECT_EQ(look.z_index, 3);
        std::vector<eng::Vec2> first;
        for (int frame = 0; frame < 40; ++frame) {
            // _process() moves the animation on by one frame and update_drawing() rebuilds the
            // vertices from it; in this order the vertices read next belong to the current frame.
            // 40 frames cover two thirds of a second.
            look._process(1.0 / 60.0);
            look.update_drawing();
            const auto& verts = look.vertices();
            ASSERT_FALSE(verts.empty());
            // Both start far outside the look, so the first vertex replaces them.
            float front = -1e9f, back = 1e9f;
            for (const eng::CanvasVertex& v : verts) {
                front = std::max(front, v.pos.x);
                back = std::min(back, v.pos.x);
                EXPECT_LE(std::abs(v.pos.y), 9.0f);
            }
            // Front and tail are held from both sides on each frame: the tip stays within 9 to 12
            // px and the tail within -21 to -12 px, so an animation may neither outgrow the shot
            // nor shrink away from it.
            EXPECT_GE(front, 9.0f);
            EXPECT_LE(front, 12.0f) << "the front tip, the lightning glow stroke's edge allowed";
            EXPECT_LE(back, -12.0f);
            EXPECT_GE(back, -21.0f) << "the tail, a stroke's half width allowed";
            if (frame == 0)
                for (const auto& v : verts) first.push_back(v.pos);
            int count = 0;
            const eng::Color* mains = StaffProjectileVisual::main_colours(e, count);
            for (int i = 0; i < count; ++i) {
                // Intensity scales alpha alone: at 0.5 a layer of alpha 0.8 is drawn with 0.4 and
                // keeps its red, green and blue.
                eng::Color faded = mains[i];
                faded.a *= 0.5f;
                EXPECT_TRUE(has_colour(verts, faded)) << "main layer " << i;
            }
        }
        std::vector<eng::Vec2> last;
        for (const auto& v : look.vertices()) last.push_back(v.pos);
        // The sizes are compared first because std::equal reads as many elements from the second
        // range as the first one has. A changed vertex count already counts as movement.
        const bool same = first.size() == last.size() &&
                          std::equal(first.begin(), first.end(), last.begin(),
                                     [](eng::Vec2 a, eng::Vec2 b) { return a.x == b.x && a.y == b.y; });
        EXPECT_FALSE(same) << "it moves";
    }
}

TEST(StaffProjectileVisual, AnElementNameChoosesTheLookAndAnUnknownOneKeepsIt) {
    StaffProjectileVisual look;
    look.set_element("water");
    EXPECT_EQ(look.element, Element::Water);
    // The unknown name follows "water" and not a fresh object, so a fall back to some default look
    // would show.
    look.set_element("arcane");
    EXPECT_EQ(look.element, Element::Water);
    look.set_element("lightning");
    EXPECT_EQ(look.element, Element::Lightning);
}

}  // namespace
