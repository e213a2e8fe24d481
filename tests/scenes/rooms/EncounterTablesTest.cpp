// The rules that pick a room's fight: the elite chance by floor, the floor's boss and its name
// (fixed by seed, floor and theme, defined for any seed a run record holds), the guardian's
// display name and modifier, and the tables' scene paths.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "scenes/characters/Enemies/Base/EnemyArchetypes.h"
#include "scenes/rooms/EncounterTables.h"

using namespace game;

namespace {

TEST(EncounterTables, EliteChanceByFloor) {
    struct Case {
        int floor, percent;
    };
    for (Case c : {Case{-5, 12}, Case{0, 12}, Case{1, 12}, Case{2, 12}, Case{3, 13}, Case{17, 27}, Case{18, 28},
                   Case{30, 28}, Case{std::numeric_limits<int>::max(), 28}}) {
        SCOPED_TRACE(c.floor);
        EXPECT_EQ(elite_chance_percent(c.floor), c.percent);
    }
}

TEST(EncounterTables, TheFloorsBossAndItsName) {
    struct Case {
        int64_t seed;
        int floor, theme, roll;
        bool alternate, green;
        const char* name;
    };
    const Case cases[] = {
        {1, 3, 0, 62, false, false, "Blue Mother Slime"},
        {2, 3, 0, 93, false, true, "Green Mother Slime"},
        {-1, 3, 0, 0, true, false, "Goblin Warlord"},
        {7, 3, 0, 48, false, false, "Blue Mother Slime"},
        {1, 6, 1, 24, true, true, "Dire Werewolf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seed);
        EXPECT_EQ(boss_alternate_roll(c.seed, c.floor, c.theme), c.roll);
        EXPECT_EQ(boss_is_alternate(c.seed, c.floor, c.theme), c.alternate);
        EXPECT_EQ(boss_is_green_slime(c.seed, c.floor), c.green);
        EXPECT_EQ(boss_name_for(c.seed, c.floor, c.theme, true), c.name);
    }
    // The green name only when the green boss can come; a theme outside the table.
    EXPECT_EQ(boss_name_for(2, 3, 0, false), "Blue Mother Slime");
    EXPECT_EQ(boss_name_for(1, 3, 7, true), "Boss");
}

TEST(EncounterTables, ExtremeSeedsWrapInsteadOfOverflowing) {
    // Run under the undefined-behaviour checker: every product and sum wraps, the absolute
    // value is an unsigned magnitude.
    const int64_t lo = std::numeric_limits<int64_t>::min(), hi = std::numeric_limits<int64_t>::max();
    const int big = std::numeric_limits<int>::max(), small = std::numeric_limits<int>::min();
    for (int64_t seed : {lo, lo + 1, hi, int64_t{0}})
        for (int floor : {small, -1, 0, big}) {
            const int roll = boss_alternate_roll(seed, floor, 4);
            EXPECT_GE(roll, 0);
            EXPECT_LT(roll, 100);
            (void)boss_is_green_slime(seed, floor);
        }
    // The wrapped sum of the lowest seed: lo x 31 wraps to lo, plus 3 x 977 = lo + 2931, whose
    // magnitude is 2^63 - 2931.
    EXPECT_EQ(boss_alternate_roll(lo, 3, 0), int(((uint64_t{1} << 63) - 2931) % 100));
}

TEST(EncounterTables, GuardianNamesInCapitalisedWords) {
    struct Case {
        const char* in;
        const char* out;
    };
    for (Case c : {Case{"THE GILDED GOBLIN", "The Gilded Goblin"}, Case{"StoneWarden", "Stone Warden"},
                   Case{"old_bone_king", "Old Bone King"}, Case{"__a__b", "A B"}, Case{"", ""}}) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(capitalised_words(c.in), c.out);
    }
}

TEST(EncounterTables, TheGuardiansModifierIsFixedByFloorAndName) {
    const std::string_view first = guardian_modifier(4, "StoneWarden");
    EXPECT_EQ(guardian_modifier(4, "StoneWarden"), first);
    bool known = false;
    for (std::string_view m : SPAWNED_ELITE_MODIFIERS) known |= m == first;
    EXPECT_TRUE(known);
    // The unchanged name goes into the hash: another spelling may pick another modifier, and the
    // floor takes part too (over many floors more than one modifier comes).
    int differing = 0;
    for (int floor = 1; floor <= 30; ++floor) differing += guardian_modifier(floor, "StoneWarden") != first;
    EXPECT_GT(differing, 0);
}

TEST(EncounterTables, EveryPoolEntryIsAKindOfTheTable) {
    // Each theme's enemies, elites and guardian name scenes the enemy table registers.
    auto check = [](std::string_view name) {
        const std::string path = encounter_scene_path(name);
        bool found = false;
        for (const EnemyArchetype& row : ENEMY_ARCHETYPES) found |= enemy_scene_path(row.id) == path;
        EXPECT_TRUE(found) << path;
    };
    const size_t enemies[] = {10, 13, 12, 14, 18}, elites[] = {3, 6, 7, 7, 8};
    for (int t = 0; t < THEME_COUNT; ++t) {
        EXPECT_EQ(theme_enemies(t).size(), enemies[t]);
        EXPECT_EQ(theme_elites(t).size(), elites[t]);
        for (auto n : theme_enemies(t)) check(n);
        for (auto n : theme_elites(t)) check(n);
        check(SECRET_GUARDIANS[size_t(t)]);
    }
    EXPECT_TRUE(theme_enemies(5).empty());
    for (const ThemeBosses& row : THEME_BOSSES) {
        bool boss = false, alternate = false;
        for (const EnemyArchetype& a : ENEMY_ARCHETYPES) {
            boss |= enemy_scene_path(a.id) == row.boss_path;
            alternate |= enemy_scene_path(a.id) == row.alternate_path;
        }
        EXPECT_TRUE(boss) << row.boss_path;
        EXPECT_TRUE(alternate) << row.alternate_path;
    }
}

}  // namespace
