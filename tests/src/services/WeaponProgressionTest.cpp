// Weapon levels, copies and merging, weapon traits and level traits.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "SaveTestSupport.h"
#include "engine/math/Random.h"

using game::SavedData;

namespace {
class WeaponProgression : public qvtest::SaveTest {};
}  // namespace

TEST_F(WeaponProgression, LevelsCopiesAndMerging) {
    EXPECT_EQ(sd().get_weapon_level("BattleAxe"), 1);
    EXPECT_EQ(sd().get_weapon_copy_count("BattleAxe"), 1);
    EXPECT_EQ(sd().get_weapon_merge_requirement("BattleAxe"), 2);
    EXPECT_FALSE(sd().can_merge_weapon("BattleAxe"));
    // With one copy against a requirement of two the merge is refused, and merge_weapon() reports
    // the unchanged level instead of an error.
    EXPECT_EQ(sd().merge_weapon("BattleAxe"), 1);

    // Copies never stored: one pick-up gives 1, not enough to merge.
    EXPECT_EQ(sd().register_weapon_copy("WarHammer"), 1);
    EXPECT_FALSE(sd().can_merge_weapon("WarHammer"));

    // Copies ensured first: one pick-up gives 2 and merging uses one of them.
    EXPECT_EQ(sd().ensure_weapon_copy("Sword"), 1);
    // The second argument is a minimum, not a new value: asking for 0 leaves the stored 1 alone.
    EXPECT_EQ(sd().ensure_weapon_copy("Sword", 0), 1);
    EXPECT_EQ(sd().register_weapon_copy("Sword"), 2);
    EXPECT_TRUE(sd().can_merge_weapon("Sword"));
    EXPECT_EQ(sd().merge_weapon("Sword"), 2);
    EXPECT_EQ(sd().get_weapon_copy_count("Sword"), 1);
    EXPECT_FALSE(sd().can_merge_weapon("Sword"));
    EXPECT_EQ(sd().register_weapon_copy("Sword"), 2);
    EXPECT_EQ(sd().merge_weapon("Sword"), 3);
    EXPECT_EQ(sd().get_weapon_copy_count("Sword"), 1);
    // At level 3 a requirement of 0 means that no further merge exists, not that merging is free.
    // The check therefore cannot be just count >= requirement: with the 5 copies below, 5 >= 0
    // would allow it.
    EXPECT_EQ(sd().get_weapon_merge_requirement("Sword"), 0);
    sd().register_weapon_copy("Sword", 4);
    EXPECT_FALSE(sd().can_merge_weapon("Sword"));
    EXPECT_EQ(sd().merge_weapon("Sword"), 3);
    // 1 + 4 = 5: copies still add up at the top level, and the refused merge uses none of them.
    EXPECT_EQ(sd().get_weapon_copy_count("Sword"), 5);

    EXPECT_EQ(sd().ensure_weapon_copy(""), 0);
    // A negative amount counts as zero, so the total stays 5 and does not drop to 4.
    EXPECT_EQ(sd().register_weapon_copy("Sword", -1), 5);
    EXPECT_EQ(sd().upgrade_weapon(""), 1);
    // Upgrading needs no copies. It goes 1 to 2 to 3 and then stays at 3, returning the level
    // reached each time.
    EXPECT_EQ(sd().upgrade_weapon("Crossbow"), 2);
    EXPECT_EQ(sd().upgrade_weapon("Crossbow"), 3);
    EXPECT_EQ(sd().upgrade_weapon("Crossbow"), 3);
    sd().weapon_levels["StaffFire"] = 9;  // direct writes are read back clamped
    EXPECT_EQ(sd().get_weapon_level("StaffFire"), 3);
}

TEST_F(WeaponProgression, TraitRollBoundaries) {
    // The cases sit on both sides of each edge. Over rolls 0 to 99 that gives standard 55 values,
    // keen 23 (55-77), swift 16 (78-93) and brutal 6 (94-99). Rolls outside the range take the
    // nearest end: -3 acts like 0 and 140 like 99.
    struct Case {
        int roll;
        const char* trait;
    } cases[] = {{0, "standard"}, {54, "standard"}, {55, "keen"},   {77, "keen"},     {78, "swift"},
                 {93, "swift"},   {94, "brutal"},   {99, "brutal"}, {-3, "standard"}, {140, "brutal"}};
    for (const auto& c : cases) EXPECT_EQ(game::weapon_trait_for_roll(c.roll), c.trait) << c.roll;
}

TEST_F(WeaponProgression, FirstTraitQueryRollsFromTheSharedGeneratorOnce) {
    eng::global_rng().set_seed(2024);
    // The copy is taken after seeding and before the query, so it yields the same next number
    // without advancing the shared generator. An extra draw inside get_weapon_trait(), or another
    // range, could break the match.
    eng::Pcg32 copy = eng::global_rng();
    const std::string expected(game::weapon_trait_for_roll(static_cast<int>(copy.randi_range(0, 99))));
    const std::string trait = sd().get_weapon_trait("BattleAxe");
    EXPECT_EQ(trait, expected);
    EXPECT_EQ(sd().weapon_traits["BattleAxe"], trait);
    const auto& row = game::weapon_trait_row(trait);
    // The name, rarity and bonus getters must read the trait stored by the first query. A getter
    // that rolled again could disagree with the row within these rounds.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(sd().get_weapon_trait_name("BattleAxe"), row.name);
        EXPECT_EQ(sd().get_weapon_trait_rarity("BattleAxe"), row.rarity);
        EXPECT_EQ(sd().get_weapon_trait_damage_bonus("BattleAxe"), row.damage_bonus);
    }
    EXPECT_EQ(sd().get_weapon_trait(""), "standard");
    // count() is needed here, since operator[] would itself insert the entry whose absence is
    // being checked.
    EXPECT_TRUE(sd().weapon_traits.count("") == 0);
}

TEST_F(WeaponProgression, TraitTexts) {
    // The bonus is in steps of ten points of damage: 1 goes with the text "+10 damage" and 2 with
    // "+20 damage". The cooldown is a factor, so -15% is 0.85.
    struct Case {
        const char* trait;
        const char* name;
        const char* rarity;
        const char* description;
        int bonus;
        double cooldown;
    } cases[] = {
        {"standard", "Standard", "Common", "No modifier", 0, 1.0},
        {"keen", "Keen", "Rare", "+10 damage", 1, 1.0},
        {"swift", "Swift", "Rare", "Active skill cooldown -15%", 0, 0.85},
        {"brutal", "Brutal", "Epic", "+20 damage", 2, 1.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.trait);
        // Storing the trait directly means that no roll takes place, so each row is checked
        // whatever the generator's state.
        sd().weapon_traits["Crossbow"] = c.trait;
        EXPECT_EQ(sd().get_weapon_trait_name("Crossbow"), c.name);
        EXPECT_EQ(sd().get_weapon_trait_rarity("Crossbow"), c.rarity);
        EXPECT_EQ(sd().get_weapon_trait_description("Crossbow"), c.description);
        EXPECT_EQ(sd().get_weapon_trait_damage_bonus("Crossbow"), c.bonus);
        EXPECT_DOUBLE_EQ(sd().get_weapon_trait_cooldown_multiplier("Crossbow"), c.cooldown);
    }
}

TEST_F(WeaponProgression, RerollNeverKeepsTheCurrentTrait) {
    std::set<std::string> from_standard;
    for (int i = 0; i < 200; ++i) {
        // The trait is set again in each round, so the starting point is known whatever the
        // previous reroll stored.
        sd().weapon_traits["Sword"] = "swift";
        std::string t = sd().reroll_weapon_trait("Sword");
        // Neither the current trait nor "standard" may come out: a reroll never falls back to the
        // plain trait, even when starting from a special one.
        EXPECT_TRUE(t == "keen" || t == "brutal") << t;
        sd().weapon_traits["Sword"] = "standard";
        from_standard.insert(sd().reroll_weapon_trait("Sword"));
    }
    // Many draws are collected so that all three special traits turn up. A trait that could not be
    // reached from "standard" would be missing from the set.
    EXPECT_EQ(from_standard, (std::set<std::string>{"keen", "swift", "brutal"}));
    EXPECT_EQ(sd().reroll_weapon_trait(""), "standard");
}

TEST_F(WeaponProgression, LevelTraits) {
    // Level 1 has no trait name, just the hint to merge. Level 2 names the first effect, and level
    // 3 joins a second one to it with " + ". The description does not change between levels 2 and
    // 3, as the two BattleAxe rows show.
    struct Case {
        const char* key;
        int level;
        const char* name;
        const char* description;
    } cases[] = {
        {"Sword", 1, "", "Merge duplicates to unlock a combat trait at Lv2/Lv3."},
        {"Sword", 2, "Bleed", "Hits apply a short bleed; Lv3 cleaves harder through nearby targets."},
        {"LegendarySword", 3, "Bleed + Cleave",
         "Hits apply a short bleed; Lv3 cleaves harder through nearby targets."},
        {"WarHammer", 3, "Stun + Shockwave",
         "Hits briefly stun; Lv3 heavy impacts send a damaging shockwave."},
        {"Crossbow", 2, "Pierce", "Bolts pierce one target; Lv3 ricochets once to a nearby enemy."},
        {"StaffFire", 3, "Scorch + Burn Spread",
         "Fire burns targets; Lv3 burn can spread to a nearby enemy."},
        {"StaffWater", 2, "Soak", "Water slows targets; Lv3 applies a stronger chill."},
        {"StaffEarth", 3, "Crush + Fracture", "Earth staggers targets; Lv3 briefly fractures their defense."},
        {"StaffLightning", 2, "Static", "Lightning jolts targets; Lv3 chains a small hit to a nearby enemy."},
        {"BattleAxe", 2, "Empowered", "Merged weapon gains an additional combat effect."},
        {"BattleAxe", 3, "Empowered + Mastery", "Merged weapon gains an additional combat effect."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.level));
        sd().weapon_levels[c.key] = c.level;
        EXPECT_EQ(sd().get_weapon_level_trait_name(c.key), c.name);
        EXPECT_EQ(sd().get_weapon_level_trait_description(c.key), c.description);
    }
}

TEST_F(WeaponProgression, WeaponScenePaths) {
    for (const auto& k : game::WEAPON_KINDS) {
        EXPECT_EQ(game::path_base_name(k.scene_path), k.key);
        EXPECT_EQ(game::weapon_scene_path_for_key(k.key), k.scene_path);
        // The resource prefix and the scene extension are stripped, so a full resource path and
        // the table's short form lead to the same string.
        EXPECT_EQ(game::canonical_weapon_scene_path("res://" + std::string(k.scene_path) + ".tscn"),
                  k.scene_path);
    }
    // Paths are matched, not resolved. The one with ".." would lead to the real Sword scene and is
    // still refused, as are a leading slash, a scene that is not a weapon and a bare key.
    for (const char* bad : {"", "scenes/weapons/melee/Sword2", "scenes/weapons/melee/../melee/Sword",
                            "/scenes/weapons/melee/Sword", "scenes/rooms/SpawnRoom0", "Sword"})
        EXPECT_EQ(game::canonical_weapon_scene_path(bad), "") << bad;
}
