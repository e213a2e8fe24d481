// The loot ring: its accent, radius, ticks and diamond by rarity, the pulse bounds and the
// slow turn of the ticks.
#include "src/vfx/LootBeam.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/SceneTree.h"

using namespace eng;
using game::LootBeam;

namespace {

TEST(LootBeam, RarityGivesAccentRadiusTicksAndDiamond) {
    struct Case {
        const char* rarity;
        Color accent;
        float radius;
        int ticks;
        bool diamond;
    };
    // Legendary has no look of its own: it gets Common's accent, radius and ticks, which the last
    // row pins down.
    for (Case c : {Case{"Rare", LootBeam::RARE_ACCENT, 5.0f, 4, false},
                   Case{"Epic", LootBeam::EPIC_ACCENT, 6.5f, 6, true},
                   Case{"Common", LootBeam::COMMON_ACCENT, 4.0f, 4, false},
                   Case{"Legendary", LootBeam::COMMON_ACCENT, 4.0f, 4, false}}) {
        // The beam is never put in a tree, so its time stays 0 and the ticks have not turned yet.
        LootBeam beam;
        beam.setup(c.rarity);
        EXPECT_EQ(beam.accent, c.accent) << c.rarity;
        EXPECT_EQ(beam.z_index, -1);
        LootBeam::Strokes s = beam.strokes();
        EXPECT_FLOAT_EQ(s.radius, c.radius) << c.rarity;
        EXPECT_EQ(s.tick_count, c.ticks) << c.rarity;
        EXPECT_EQ(s.diamond, c.diamond) << c.rarity;
        // Tick 0 at time 0 points along +x from the centre (0, 2), from r + 1.5 to r + 3.5.
        EXPECT_EQ(s.ticks[0][0], (Vec2{c.radius + 1.5f, 2.0f})) << c.rarity;
        EXPECT_EQ(s.ticks[0][1], (Vec2{c.radius + 3.5f, 2.0f})) << c.rarity;
    }
}

TEST(LootBeam, AlphaPulsesBetweenItsBoundsAndTheStrokesShareIt) {
    double lowest = 1.0, highest = 0.0;
    for (int i = 0; i <= 2000; ++i) {
        double p = LootBeam::pulse(i * 0.001);
        lowest = std::min(lowest, p);
        highest = std::max(highest, p);
    }
    // The first pair of checks keeps the pulse inside its bounds, with 1e-9 for rounding; the
    // second pair shows that two seconds of samples come close to both ends.
    EXPECT_GE(lowest, 0.64 - 1e-9);
    EXPECT_LE(highest, 0.84 + 1e-9);
    EXPECT_NEAR(lowest, 0.64, 1e-4);
    EXPECT_NEAR(highest, 0.84, 1e-4);

    LootBeam::Strokes s = LootBeam::strokes_for("Epic", LootBeam::EPIC_ACCENT, 0.0);
    // 0.74 is the middle of 0.64 and 0.84. The product is 0.666, so the disc, at a tenth of it,
    // has an alpha of 0.0666.
    float a = 0.9f * 0.74f;  // pulse at time 0
    EXPECT_NEAR(s.colour.a, a, 1e-6);
    EXPECT_NEAR(s.disc_alpha, a * 0.1f, 1e-6);
    EXPECT_NEAR(s.outline_alpha, a * 0.52f, 1e-6);
    EXPECT_NEAR(s.tick_alpha, a * 0.62f, 1e-6);
    EXPECT_NEAR(s.diamond_alpha, a * 0.52f, 1e-6);
    // The diamond reaches 4 above and below the centre (0, 2), and its fifth point repeats the
    // first to close the outline.
    EXPECT_EQ(s.diamond_points[0], (Vec2{0, -2}));
    EXPECT_EQ(s.diamond_points[2], (Vec2{0, 6}));
    EXPECT_EQ(s.diamond_points[4], s.diamond_points[0]);
}

TEST(LootBeam, TicksTurnWithTheFramesOfTheTree) {
    SceneTree tree;
    auto* beam = static_cast<LootBeam*>(tree.root()->add_child(std::make_unique<LootBeam>()));
    beam->setup("Rare");
    for (int i = 0; i < 60; ++i) tree.frame_step(1.0 / 60.0);
    EXPECT_NEAR(beam->time(), 1.0, 1e-9);
    LootBeam::Strokes s = beam->strokes();
    Vec2 out = s.ticks[0][1] - LootBeam::CENTRE;
    // One second of frames turns tick 0 by 0.22 radians. Its outer end stays at Rare's radius 5
    // plus 3.5, so the length is still 8.5.
    EXPECT_NEAR(std::atan2(out.y, out.x), 0.22, 1e-5);
    EXPECT_NEAR(out.length(), 8.5f, 1e-5);
}

}  // namespace
