#include <gtest/gtest.h>

#include <vector>

#include "scenes/characters/Enemies/Base/EnemyStatuses.h"

using game::EnemyStatuses;

namespace {
constexpr double kTick = 1.0 / 60.0;

// Runs ticks until `seconds` have passed; returns the times (s) at which bleed ticks fell due.
std::vector<double> run(EnemyStatuses& s, double seconds, eng::Vec2& velocity, int hp = 50) {
    std::vector<double> due;
    int n = int(seconds * 60.0 + 0.5);
    for (int i = 1; i <= n; ++i)
        if (s.update(kTick, velocity, hp)) due.push_back(i * kTick);
    return due;
}
}  // namespace

TEST(EnemyStatuses, StunsDoNotAddUpAndBossesTakeAThird) {
    struct Case {
        double first, second;
        bool boss;
        double left;
    };
    for (const Case& c : {Case{0.34, 0.0, true, 0.119}, Case{0.3, 0.1, false, 0.3}, Case{0.1, 0.3, false, 0.3},
                          Case{0.3, 0.1, true, 0.105}}) {
        EnemyStatuses s;
        s.apply_stun(c.first, c.boss);
        s.apply_stun(c.second, c.boss);
        EXPECT_NEAR(s.stun_left, c.left, 1e-9) << c.first << " then " << c.second;
    }
    EnemyStatuses s;
    s.apply_stun(0.34, true);
    eng::Vec2 v;
    run(s, 7 * kTick, v);
    EXPECT_TRUE(s.stunned());
    run(s, kTick, v);  // 0.1333 s > 0.119 s
    EXPECT_FALSE(s.stunned());
}

TEST(EnemyStatuses, SlowKeepsTheStrongestFactorUntilTheLongestTimeRunsOut) {
    EnemyStatuses s;
    s.apply_slow(0.4, 1.0);
    EXPECT_DOUBLE_EQ(s.slow_mult, 0.55);

    EnemyStatuses pair;
    pair.apply_slow(0.8, 1.25);
    pair.apply_slow(0.66, 0.5);
    EXPECT_DOUBLE_EQ(pair.slow_mult, 0.66);
    eng::Vec2 v{100, 0};
    run(pair, 1.2, v);
    EXPECT_DOUBLE_EQ(pair.slow_mult, 0.66);  // still slowed after the second one's 0.5 s
    // The carried velocity is multiplied each tick the slow runs.
    eng::Vec2 carried{100, 0};
    pair.update(kTick, carried, 50);
    EXPECT_NEAR(carried.x, 66.0f, 1e-4);
    int ticks = 73;
    while (pair.slow_left > 0.0 && ticks < 200) {
        pair.update(kTick, v, 50);
        ++ticks;
    }
    EXPECT_NEAR(ticks * kTick, 1.25, 1.5 * kTick);  // the slow time runs out at 1.25 s
    EXPECT_DOUBLE_EQ(pair.slow_mult, 0.66);
    eng::Vec2 after{100, 0};
    pair.update(kTick, after, 50);  // the first tick after it ran out
    EXPECT_DOUBLE_EQ(pair.slow_mult, 1.0);
    EXPECT_FLOAT_EQ(after.x, 100.0f);
}

TEST(EnemyStatuses, BleedTicksAtAboutAThirdOfASecondThenEvery052) {
    EnemyStatuses s;
    s.apply_bleed(2, 50);
    eng::Vec2 v;
    std::vector<double> due = run(s, 0.2, v);
    s.apply_bleed(1, 50);  // two left: more bleed never lowers them
    EXPECT_EQ(s.bleed_ticks, 2);
    std::vector<double> rest = run(s, 1.8, v);
    for (double t : rest) due.push_back(0.2 + t);
    ASSERT_EQ(due.size(), 2u);
    EXPECT_NEAR(due[0], 0.35, 2.5 * kTick);  // whole ticks: the one at or after each time
    EXPECT_NEAR(due[1], 0.87, 2.5 * kTick);
}

TEST(EnemyStatuses, ADeadEnemyStoresStunAndSlowButTakesNoBleed) {
    EnemyStatuses s;
    s.apply_bleed(3, 0);
    EXPECT_EQ(s.bleed_ticks, 0);
    s.apply_stun(0.5, false);
    s.apply_slow(0.7, 1.0);
    EXPECT_TRUE(s.stunned());
    EXPECT_DOUBLE_EQ(s.slow_mult, 0.7);
    // Bleed left when the enemy died runs no more.
    EnemyStatuses dying;
    dying.apply_bleed(2, 10);
    eng::Vec2 v;
    EXPECT_TRUE(run(dying, 2.0, v, 0).empty());
    // Zero or negative ticks still bleed once.
    EnemyStatuses one;
    one.apply_bleed(0, 10);
    EXPECT_EQ(one.bleed_ticks, 1);
}
