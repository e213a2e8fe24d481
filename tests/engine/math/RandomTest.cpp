/*
 * Checks the random generator, the string hash and the angle and rounding helpers. The generator
 * is held to a known sequence, to repeatability and to its bounds. The shared global generator is
 * tested apart, and its state is put back afterwards.
 */
#include <gtest/gtest.h>

#include "engine/math/MathUtil.h"
#include "engine/math/Random.h"

using namespace eng;

TEST(Pcg32, MatchesTheReferenceSequence) {
    // The reference generator seeded with state 42 on stream 54.
    Pcg32 rng(42u, 54u);
    const uint32_t expected[] = {0xa15c02b7u, 0x7b47f409u, 0xba1d3330u, 0x83d2f293u, 0xbfa4784bu, 0xcbed606eu};
    for (uint32_t e : expected) EXPECT_EQ(rng.next_u32(), e);
}

TEST(Pcg32, SameSeedSameDraws) {
    Pcg32 a(123456789), b(123456789);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(a.randi_range(-5, 17), b.randi_range(-5, 17));
}

TEST(Pcg32, RangesStayInBounds) {
    Pcg32 rng(7);
    // Both bounds are inclusive, so 3 and 6 must each turn up. With a fixed seed the 2000 draws
    // are the same in every run.
    bool lo = false, hi = false;
    for (int i = 0; i < 2000; ++i) {
        int64_t v = rng.randi_range(3, 6);
        ASSERT_GE(v, 3);
        ASSERT_LE(v, 6);
        lo |= v == 3;
        hi |= v == 6;
        double f = rng.randf();
        ASSERT_GE(f, 0.0);
        ASSERT_LE(f, 1.0);
        double r = rng.randf_range(-2.0, -1.0);
        ASSERT_GE(r, -2.0);
        ASSERT_LE(r, -1.0);
    }
    EXPECT_TRUE(lo && hi);
    EXPECT_EQ(rng.randi_range(9, 9), 9);
    // Reversed bounds are accepted and still give a value between the two.
    int64_t swapped = rng.randi_range(10, 1);
    EXPECT_TRUE(swapped >= 1 && swapped <= 10);
}

TEST(GlobalRng, StartsFixedAndIsReseededFromEntropyDifferentlyEachTime) {
    // A process starts on the fixed seed, so scripted runs repeat; each start of the game then
    // draws its own seed, and two starts never share their first floor.
    eng::Pcg32 fixed(eng::kFixedGlobalSeed);
    // A copy of the whole state, put back at the end so that reseeding here does not change what
    // later tests in this process draw.
    const eng::Pcg32 saved = eng::global_rng();
    const uint64_t first = eng::seed_global_rng_from_entropy();
    EXPECT_EQ(eng::global_rng().get_seed(), first);
    const uint32_t first_draw = eng::global_rng().next_u32();
    const uint64_t second = eng::seed_global_rng_from_entropy();
    EXPECT_NE(first, second);
    EXPECT_NE(first, eng::kFixedGlobalSeed);
    EXPECT_NE(eng::global_rng().next_u32(), first_draw);
    // fixed has not been drawn from until now, so this compares first draw with first draw.
    EXPECT_NE(first_draw, fixed.next_u32());
    eng::global_rng() = saved;
}

TEST(Hash32, IsDjb2OverUtf8Bytes) {
    EXPECT_EQ(hash32(""), 5381u);
    // Each byte is added to 33 times the hash so far: 5381 * 33 + 97 = 177670, and then 177670 *
    // 33 + 98 = 5863208.
    EXPECT_EQ(hash32("a"), 177670u);
    EXPECT_EQ(hash32("ab"), 5863208u);
    // Wraps at 32 bits and reads bytes unsigned (é is 0xC3 0xA9).
    uint32_t h = 5381u;
    // The unsigned char matters: 0xC3 must add 195, where a signed char would add -61.
    for (unsigned char c : std::string("Slime Warrens\xc3\xa9")) h = h * 33u + c;
    EXPECT_EQ(hash32("Slime Warrens\xc3\xa9"), h);
    EXPECT_EQ(hash32("res://scenes/rooms/Room1.tscn|3|2"), hash32("res://scenes/rooms/Room1.tscn|3|2"));
}

TEST(MathUtil, RoundsHalvesAwayFromZero) {
    struct Case { double in; double out; };
    for (Case c : {Case{2.5, 3}, {-2.5, -3}, {2.4999, 2}, {0.5, 1}, {-0.5, -1}, {0.0, 0}, {7.0, 7}})
        EXPECT_EQ(round_half_away(c.in), c.out) << c.in;
}

TEST(MathUtil, AnglesWrapAndInterpolateTheShortWay) {
    EXPECT_NEAR(wrap_angle(3 * kPi), kPi, 1e-9);
    // From 0.1 to just below a full turn, the short way is 0.2 backwards across zero.
    EXPECT_NEAR(angle_difference(0.1, kTau - 0.1), -0.2, 1e-9);
    // The two angles lie 0.2 apart across the seam at pi, so halfway is pi; a plain average would
    // give 0.
    EXPECT_NEAR(lerp_angle(kPi - 0.1, -kPi + 0.1, 0.5), kPi, 1e-9);
    // The result takes the sign of the divisor, where the % operator would give -1.
    EXPECT_EQ(posmod(-1, 5), 4);
    EXPECT_NEAR(fposmod(-0.5, 2.0), 1.5, 1e-12);
}
