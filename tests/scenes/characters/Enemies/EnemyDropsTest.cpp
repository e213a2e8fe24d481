/*
 * Checks which random numbers plan_drops reads, in what order and with what result, and where
 * coin_spot puts a coin. Each case hands over a fixed queue of draws, so the finished plan and the
 * number of draws used can both be compared exactly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <string>

#include "scenes/characters/Enemies/Base/EnemyDrops.h"
#include "tests/scenes/characters/Enemies/ScriptedDraws.h"

using namespace game;

TEST(EnemyDrops, DrawsInTheirOrderByClass) {
    struct Case {
        const char* name;
        DropRoles roles;
        bool room;
        std::deque<double> draws;
        int coins, gold, potion;
        const char* material;
        size_t draws_used;
    };
    // For a boss the order is potion chance, potion type, material chance, material choice. With
    // 0.30, 1, 0.5, 0.61 all four are read and give potion 1 and upgrade_powder. At 0.3001 the
    // potion fails and no type is drawn, so the next number already serves as the material chance.
    const Case cases[] = {
        {"plain, potion at the edge", {}, true, {0.055}, 1, 1, 0, "", 1},
        {"plain, just over", {}, true, {0.0551}, 1, 1, -1, "", 1},
        {"boss potion at 0.30", {.boss = true}, true, {0.30, 1, 0.5, 0.61}, 6, 2, 1, "upgrade_powder", 4},
        {"boss none at 0.3001", {.boss = true}, true, {0.3001, 0.5, 0.62}, 6, 2, -1, "runic_catalyst", 3},
        {"boss without a material", {.boss = true}, true, {0.9, 0.5001}, 6, 2, -1, "", 2},
        {"guardian always a material", {.elite = true, .guardian = true, .champion = true}, true, {1.0, 1.0, 0.1},
         3, 1, -1, "upgrade_powder", 3},
        {"champion at 0.68", {.elite = true, .champion = true}, true, {0.14, 2, 0.68, 0.7}, 3, 1, 2,
         "runic_catalyst", 4},
        {"room elite over 0.30", {.elite = true}, true, {0.5, 0.31}, 3, 1, -1, "", 2},
        {"no room: only the material chance is drawn", {.boss = true}, false, {0.2}, 0, 0, -1, "", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        qvtest::ScriptedDraws draws(c.draws);
        DropPlan plan = plan_drops(c.roles, c.room, true, draws);
        EXPECT_EQ(plan.coins, c.coins);
        EXPECT_EQ(plan.gold_per_coin, c.gold);
        EXPECT_EQ(plan.potion_type, c.potion);
        EXPECT_EQ(std::string(plan.material), c.material);
        // One draw too many or too few would change what the later numbers mean, even where this
        // plan happens to come out the same.
        EXPECT_EQ(draws.used, c.draws_used);
    }
    // Without the potion scene no potion is drawn at all.
    qvtest::ScriptedDraws none({0.9});
    EXPECT_EQ(plan_drops({.elite = true}, true, false, none).potion_type, -1);
    EXPECT_EQ(none.used, 1u);  // the material chance only
}

TEST(EnemyDrops, CoinsLieOnARingOfSixAndEightPixels) {
    eng::Vec2 one = coin_spot(0, 1);
    EXPECT_FLOAT_EQ(one.x, 6.0f);
    EXPECT_NEAR(one.y, 0.0f, 1e-5);
    // Six coins stand 60 degrees apart; index 1 lies at radius 8, while 0 and 2 lie at 6.
    eng::Vec2 second = coin_spot(1, 6);
    EXPECT_NEAR(second.length(), 8.0f, 1e-5);
    EXPECT_NEAR(std::atan2(second.y, second.x), M_PI / 3, 1e-5);
    EXPECT_NEAR(coin_spot(2, 6).length(), 6.0f, 1e-5);
}
