/*
 * Pins the enemy roster and the arithmetic done on its numbers. The roster tests walk
 * ENEMY_ARCHETYPES and hold its rows against the lookups that take an id, then pass
 * goblin_overlord, which has no row, to fix what the fallbacks give. The scaling tests run small
 * tables of hit points, floors and factors, with rows at the lower bounds and at INT_MAX, where
 * plain int arithmetic would overflow.
 */
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <string>

#include "scenes/characters/Enemies/Base/EnemyArchetypes.h"
#include "scenes/characters/Enemies/Base/EnemyScaling.h"

using namespace game;

TEST(EnemyArchetypes, SixtyThreeDistinctIdsInChoiceOrder) {
    std::set<std::string_view> ids;
    for (const auto& a : ENEMY_ARCHETYPES) ids.insert(a.id);
    EXPECT_EQ(ids.size(), 63u);
    EXPECT_EQ(ENEMY_ARCHETYPES.front().id, "goblin");
    // The two inner indices pin the order between the ends: a row inserted ahead of slime_boss
    // shifts both of them, even if the first and last ids stay put.
    EXPECT_EQ(ENEMY_ARCHETYPES[42].id, "slime_boss");
    EXPECT_EQ(ENEMY_ARCHETYPES[53].id, "acid_slime");
    EXPECT_EQ(ENEMY_ARCHETYPES.back().id, "void_sentinel");
}

TEST(EnemyArchetypes, RowsAndTheDefault) {
    struct Case {
        const char* id;
        int units, speed;
    };
    for (const Case& c : {Case{"goblin", 2, 62}, Case{"forest_mushroom", 2, 29}, Case{"wolf", 2, 62},
                          Case{"forest_wolf", 2, 62}, Case{"slimeball", 1, 40}, Case{"minotaur_boss", 22, 44},
                          Case{"abyss_demon_boss", 32, 48}, Case{"void_sentinel", 8, 27}}) {
        const EnemyArchetype* a = find_archetype(c.id);
        // Has to be an ASSERT, since the next lines dereference the row; a missing id ends the
        // whole test here.
        ASSERT_NE(a, nullptr) << c.id;
        EXPECT_EQ(a->units, c.units) << c.id;
        EXPECT_EQ(a->speed, c.speed) << c.id;
    }
    EXPECT_EQ(find_archetype("goblin_overlord"), nullptr);
    // The product is checked and not its factors, so the size of a unit may change as long as an
    // unknown kind still comes to 20 hp.
    EXPECT_EQ(DEFAULT_ARCHETYPE_UNITS * ENEMY_HP_UNIT, 20);
    EXPECT_EQ(DEFAULT_ARCHETYPE_SPEED, 62);
}

TEST(EnemyArchetypes, ElevenBossesExactlyThoseWithABossName) {
    const std::set<std::string_view> bosses = {
        "slime_boss",   "green_slime_boss",    "minotaur_boss",      "stone_golem_boss",
        "forest_guardian_boss", "cyclops_boss", "goblin_warlord_boss", "dire_werewolf_boss",
        "grave_lich_boss", "thorn_dragon_boss", "abyss_demon_boss"};
    // Comparing the two answers for equality catches both errors: a boss that is not recognised
    // and a regular kind taken for one.
    for (const auto& a : ENEMY_ARCHETYPES) EXPECT_EQ(is_boss_kind(a.id), bosses.count(a.id) == 1) << a.id;
    EXPECT_FALSE(is_boss_kind("goblin_overlord"));
    EXPECT_EQ(boss_display_name("slime_boss"), "Blue Mother Slime");
    EXPECT_EQ(boss_display_name("stone_golem_boss"), "Mecha Stone Golem");
    EXPECT_EQ(boss_display_name("goblin"), "");
}

TEST(EnemyArchetypes, FifteenBorrowedFolders) {
    // Compared index by index, so the order counts. Despite the table's name, just the first five
    // rows are bosses; the other ten are regular kinds that borrow a folder too.
    const std::pair<const char*, const char*> expected[] = {
        {"goblin_warlord_boss", "goblin_king"}, {"dire_werewolf_boss", "werewolf"},
        {"grave_lich_boss", "necromancer"},     {"thorn_dragon_boss", "dragon"},
        {"abyss_demon_boss", "demon"},          {"acid_slime", "green_slime"},
        {"goblin_bomber", "goblin"},            {"bloodfang", "werewolf"},
        {"beast_shaman", "gnoll_shaman"},       {"bone_warden", "armored_skeleton"},
        {"crypt_shade", "ghost"},               {"thorn_witch", "gnoll_shaman"},
        {"sporeling", "forest_mushroom"},       {"abyss_reaver", "demon"},
        {"void_sentinel", "stone_sentinel"}};
    // Stops the test on a length mismatch, because the loop indexes the table by the length of the
    // expected list.
    ASSERT_EQ(BOSS_VISUAL_KINDS.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(BOSS_VISUAL_KINDS[i].id, expected[i].first);
        EXPECT_EQ(visual_kind(expected[i].first), expected[i].second);
    }
    // A kind that borrows nothing is its own visual kind, and so is an id that is not in the
    // roster.
    EXPECT_EQ(visual_kind("stone_golem_boss"), "stone_golem_boss");
    EXPECT_EQ(visual_kind("goblin_overlord"), "goblin_overlord");
}

TEST(EnemyArchetypes, DisplayNamesFollowTheWordsButForTheBear) {
    for (const auto& a : ENEMY_ARCHETYPES) {
        // The bear's shown name, Terror Bear, cannot be derived from its id, so it is left out
        // here and checked by itself below.
        if (a.id != "forest_bear") {
            EXPECT_EQ(a.display_name, id_words(a.id)) << a.id;
        }
    }
    EXPECT_EQ(kind_display_name("forest_bear"), "Terror Bear");
    EXPECT_EQ(kind_display_name("flying_creature"), "Flying Creature");
    EXPECT_EQ(kind_display_name("minotaur_boss"), "Minotaur Boss");
    EXPECT_EQ(kind_display_name("goblin_overlord"), "Goblin Overlord");
}

TEST(EnemyArchetypes, NamingRule) {
    struct Case {
        const char* base;
        const char* id;
    };
    for (const Case& c : {Case{"GoblinBomber", "goblin_bomber"}, Case{"SlimeBoss", "slime_boss"},
                          Case{"ForestMushroom", "forest_mushroom"}, Case{"Goblin", "goblin"},
                          Case{"goblin", "goblin"}})
        EXPECT_EQ(snake_case(c.base), c.id) << c.base;
    // Every id survives the round trip through its scene's base name.
    for (const auto& a : ENEMY_ARCHETYPES) EXPECT_EQ(snake_case(pascal_case(a.id)), a.id);
    EXPECT_EQ(enemy_scene_path("goblin_bomber"), "scenes/characters/Enemies/GoblinBomber/GoblinBomber");
    EXPECT_EQ(enemy_scene_path("minotaur_boss"), "scenes/characters/Enemies/Bosses/MinotaurBoss/MinotaurBoss");
    // The two slime bosses count as bosses for is_boss_kind, yet their scenes lie outside the
    // Bosses folder, so the path cannot be chosen by that test alone.
    EXPECT_EQ(enemy_scene_path("slime_boss"), "scenes/characters/Enemies/SlimeBoss/SlimeBoss");
    EXPECT_EQ(enemy_scene_path("green_slime_boss"), "scenes/characters/Enemies/GreenSlimeBoss/GreenSlimeBoss");
}

TEST(EnemyArchetypes, OnlyTheThreeFloatingKindsFly) {
    for (const auto& a : ENEMY_ARCHETYPES)
        EXPECT_EQ(a.flying, a.id == "flying_creature" || a.id == "ghost" || a.id == "crypt_shade") << a.id;
}

TEST(EnemyScaling, FloorHp) {
    struct Case {
        int hp, floor;
        bool boss;
        int expected;
    };
    // The regular rows fit 15% more per floor above the first and the boss rows 18%: 70 on floor 6
    // is 70 x 1.75 = 122.5, rounded to 123, and a boss's 220 on floor 3 is 220 x 1.36 = 299.2,
    // rounded to 299. Floors of 1 and below leave 20 as it is, 1 hp on floor 2 is lifted to 10,
    // and huge results stop at INT_MAX.
    for (const Case& c : {Case{20, 4, false, 29}, Case{70, 6, false, 123}, Case{220, 3, true, 299},
                          Case{90, 3, false, 117}, Case{220, 4, true, 339}, Case{20, 1, false, 20},
                          Case{20, 0, false, 20}, Case{20, -5, false, 20}, Case{1, 2, false, 10},
                          Case{20, 2000000000, false, INT_MAX}, Case{INT_MAX, 2, true, INT_MAX},
                          Case{20, INT_MAX, true, INT_MAX}})
        EXPECT_EQ(floor_scaled_max_hp(c.hp, c.floor, c.boss), c.expected) << c.hp << " on floor " << c.floor;
}

TEST(EnemyScaling, SpeedFactor) {
    struct Case {
        int floor;
        double factor;
    };
    // Speed gains 0.015 per floor above the first up to 1.12: floor 5 gives 1 + 4 x 0.015 = 1.06,
    // floor 9 reaches the cap exactly, and floor 10 stays there.
    for (const Case& c : {Case{0, 1.0}, Case{1, 1.0}, Case{2, 1.015}, Case{5, 1.06}, Case{9, 1.12},
                          Case{10, 1.12}, Case{2000000000, 1.12}})
        EXPECT_NEAR(floor_speed_factor(c.floor), c.factor, 1e-9) << c.floor;
}

TEST(EnemyScaling, FactorsRoundHalfAwayKeepTheirBoundAndSaturate) {
    struct Case {
        int hp;
        double factor;
        int lower, expected;
    };
    // 5 x 0.5 = 2.5 goes up to 3, which rounding to even would make 2. For 1 x 0.1 the result
    // would round to 0, and the lower bound of 1 holds it.
    for (const Case& c : {Case{10, 0.1, 1, 1}, Case{10, 0.7, 1, 7}, Case{10, 0.5, 1, 5}, Case{5, 0.5, 1, 3},
                          Case{1, 0.1, 1, 1}, Case{20, 2.0, 1, 40}, Case{INT_MAX, 2.0, 1, INT_MAX},
                          Case{INT_MAX, 0.5, 1, 1073741824}})
        EXPECT_EQ(scale_hp(c.hp, c.factor, c.lower), c.expected) << c.hp << " x " << c.factor;
    EXPECT_EQ(add_hp(INT_MAX - 5, 30), INT_MAX);
    EXPECT_EQ(add_hp(70, 20), 90);
}
