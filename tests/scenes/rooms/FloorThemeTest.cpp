/*
 * Checks that floors map to themes in arcs of three, first against a table of floors and names,
 * then by comparing theme indices on later floors. The second test reads indices without fixing an
 * order, so the later rounds are held to grouping and completeness, not to a sequence.
 */
#include <gtest/gtest.h>

#include <set>

#include "scenes/rooms/FloorTheme.h"

using namespace game;

TEST(FloorTheme, FirstFifteenFloorsMeetTheThemesInOrder) {
    struct Case {
        int floor;
        const char* name;
    };
    for (Case c : {Case{-3, "Slime Warrens"},
                   {0, "Slime Warrens"},
                   {1, "Slime Warrens"},
                   {3, "Slime Warrens"},
                   {4, "Beast Warrens"},
                   {7, "Stone Crypt"},
                   {12, "Enchanted Grove"},
                   {13, "Ancient Depths"},
                   {15, "Ancient Depths"},
                   {16, "Slime Warrens"},
                   {19, "Beast Warrens"},
                   {30, "Ancient Depths"},
                   {31, "Slime Warrens"}})
        EXPECT_EQ(get_floor_theme_name(c.floor), c.name) << c.floor;
}

TEST(FloorTheme, LaterArcsKeepTheirThreeFloorsTogetherAndVisitEveryTheme) {
    for (int arc = 5; arc < 40; ++arc) {
        // First floor of a zero-based arc: arc 5 starts at floor 16 and also covers 17 and 18.
        int first = arc * 3 + 1;
        EXPECT_EQ(get_floor_theme_index(first), get_floor_theme_index(first + 1));
        EXPECT_EQ(get_floor_theme_index(first), get_floor_theme_index(first + 2));
    }
    // Round 1 samples floors 16, 19, 22, 25 and 28. Five distinct indices from five arcs mean that
    // no theme repeats within the round.
    for (int round = 1; round < 6; ++round) {
        std::set<int> seen;
        for (int arc = round * 5; arc < round * 5 + 5; ++arc) seen.insert(get_floor_theme_index(arc * 3 + 1));
        EXPECT_EQ(seen.size(), 5u) << "round " << round;
    }
}
