// Relics and their effect sums, gold with its multipliers, stocks, counters, discoveries,
// codex pages, the run log and one-time hints.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SaveTestSupport.h"

using game::SavedData;

namespace {
class Progression : public qvtest::SaveTest {};
}  // namespace

TEST_F(Progression, RelicTablesAndEffectSums) {
    EXPECT_EQ(SavedData::RELICS.size(), 15u);
    // With no relic carried, a sum starts at 0 and a multiplier at 1, so callers can apply either
    // without a special case.
    EXPECT_EQ(sd().get_relic_int("max_hp"), 0);
    EXPECT_DOUBLE_EQ(sd().get_relic_multiplier("gold_mult"), 1.0);
    EXPECT_TRUE(sd().add_relic("thorn_scale"));
    EXPECT_TRUE(sd().add_relic("stone_heart"));
    // A relic already carried and an id missing from the table are both refused, and neither may
    // change the sums below.
    EXPECT_FALSE(sd().add_relic("stone_heart"));
    EXPECT_FALSE(sd().add_relic("moon_stone"));
    // 43 is the total over both carried relics. A refused duplicate that still counted would raise
    // it.
    EXPECT_EQ(sd().get_relic_int("max_hp"), 43);
    EXPECT_EQ(sd().get_relic_int("room_clear_heal"), 2);
    EXPECT_TRUE(sd().is_item_discovered("relic:thorn_scale"));
    EXPECT_TRUE(sd().add_relic("blink_feather"));
    EXPECT_DOUBLE_EQ(sd().get_relic_multiplier("dash_cd_mult"), 0.8);
    EXPECT_DOUBLE_EQ(sd().get_relic_multiplier("damage_taken_mult"), 1.0);

    EXPECT_EQ(sd().get_relic_name("lucky_coin"), "Lucky Coin");
    // An unknown id is shown as itself, has an empty description and yields a null definition, so
    // callers of get_relic_definition have to check the pointer.
    EXPECT_EQ(sd().get_relic_name("moon_stone"), "moon_stone");
    EXPECT_EQ(sd().get_relic_description("slime_core"), "+15 max HP");
    EXPECT_EQ(sd().get_relic_description("moon_stone"), "");
    EXPECT_EQ(sd().get_relic_definition("moon_stone"), nullptr);
    EXPECT_EQ(sd().get_signature_relic_for_boss("green_slime_boss"), "slime_core");
    EXPECT_EQ(sd().get_signature_relic_for_boss("abyss_demon_boss"), "abyss_ember");
    EXPECT_EQ(sd().get_signature_relic_for_boss("slime"), "");

    sd().relic_ids = {"iron_edge", "lucky_coin"};
    // Carried relics are left out of the candidates, and boss relics such as slime_core do not
    // appear either.
    EXPECT_EQ(sd().get_general_relic_candidates(),
              (std::vector<std::string>{"swift_boots", "blink_feather", "arcane_clock"}));
}

TEST_F(Progression, RelicSynergies) {
    struct Case {
        const char* relic;
        const char* key;
        bool synergy;
    } cases[] = {
        {"iron_edge", "Sword", true},         {"iron_edge", "LegendarySword", true},
        {"iron_edge", "Crossbow", false},     {"stone_heart", "StaffEarth", true},
        {"ancient_seed", "StaffWater", true}, {"ancient_seed", "StaffFire", false},
        {"cyclops_eye", "Crossbow", true},    {"cyclops_eye", "StaffLightning", true},
        {"cyclops_eye", "Sword", false},      {"minotaur_horn", "BattleAxe", true},
        {"minotaur_horn", "WarHammer", true}, {"minotaur_horn", "Crossbow", false},
        {"lucky_coin", "Sword", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.relic) + " " + c.key);
        // Emptied first, so the relic of the previous row cannot count in the check that expects
        // no synergy.
        sd().relic_ids.clear();
        EXPECT_FALSE(sd().has_relic_synergy(c.relic, c.key));  // only carried relics count
        sd().relic_ids = {c.relic};
        EXPECT_EQ(sd().has_relic_synergy(c.relic, c.key), c.synergy);
    }
}

TEST_F(Progression, GoldRoundingWithEachRelicCombination) {
    // The factors are 1.35 for lucky_coin and 1.2 for warlord_emblem. They are multiplied first
    // and the result is rounded once: 1 gold with both gives 1.62 and so 2, while rounding after
    // each factor would give 1. A negative amount gains nothing.
    struct Case {
        std::vector<std::string> relics;
        int amount;
        int gained;
    } cases[] = {
        {{}, 1, 1},
        {{}, 7, 7},
        {{"lucky_coin"}, 1, 1},    // 1.35 rounds to 1
        {{"lucky_coin"}, 2, 3},    // 2.7
        {{"lucky_coin"}, 10, 14},  // 13.5 rounds away from zero
        {{"warlord_emblem"}, 5, 6},
        {{"warlord_emblem"}, 10, 12},
        {{"lucky_coin", "warlord_emblem"}, 1, 2},    // 1.62
        {{"lucky_coin", "warlord_emblem"}, 5, 8},    // 8.1
        {{"lucky_coin", "warlord_emblem"}, 25, 41},  // 40.5
        {{"iron_edge"}, 3, 3},
        {{}, 0, 0},
        {{"lucky_coin"}, -5, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.amount);
        // A fresh instance per row keeps the totals from adding up across rows.
        SavedData::reset_instance();
        sd().relic_ids = c.relics;
        sd().add_gold(c.amount);
        EXPECT_EQ(sd().gold, c.gained);
        EXPECT_EQ(sd().run_gold_gained, c.gained);
    }
}

TEST_F(Progression, GoldCountersSaturateInsteadOfWrapping) {
    // Only 647 below the largest 32-bit int, and the amount added is that largest value, so the
    // product with the multipliers and the sum both leave the range.
    sd().gold = 2147483000;
    sd().relic_ids = {"lucky_coin", "warlord_emblem"};
    sd().add_gold(2147483647);
    EXPECT_EQ(sd().gold, 2147483647);
    sd().run_kills = 2147483647;
    sd().register_enemy_defeat(false, false);
    EXPECT_EQ(sd().run_kills, 2147483647);
}

TEST_F(Progression, SpendingGold) {
    sd().gold = 10;
    // Zero and negative amounts are refused like a price that is too high. Otherwise spending -3
    // would add gold. Spending exactly what is there is allowed.
    EXPECT_FALSE(sd().spend_gold(0));
    EXPECT_FALSE(sd().spend_gold(-3));
    EXPECT_FALSE(sd().spend_gold(11));
    EXPECT_EQ(sd().gold, 10);
    EXPECT_TRUE(sd().spend_gold(10));
    EXPECT_EQ(sd().gold, 0);
}

TEST_F(Progression, PotionAndMaterialStocks) {
    sd().add_potion("elixir");
    // An unknown kind adds no entry: the stock still has its three kinds.
    EXPECT_EQ(sd().potion_counts.size(), 3u);
    EXPECT_FALSE(sd().consume_potion("health"));
    sd().potion_counts["haste"] = -4;  // a bad direct write counts as none
    sd().add_potion("haste", 2);
    // The negative stock is raised to 0 before adding, so the result is 2 and not -4 + 2 = -2.
    EXPECT_EQ(sd().get_potion_count("haste"), 2);
    EXPECT_TRUE(sd().is_item_discovered("potion:haste"));
    EXPECT_TRUE(sd().consume_potion("haste"));
    EXPECT_EQ(sd().get_potion_count("haste"), 1);
    EXPECT_EQ(sd().get_potion_count("elixir"), 0);

    sd().add_material("runic_catalyst", 0);
    // Adding none of a material does not count as finding it.
    EXPECT_FALSE(sd().is_item_discovered("material:runic_catalyst"));
    sd().add_material("runic_catalyst");
    EXPECT_TRUE(sd().is_item_discovered("material:runic_catalyst"));
    EXPECT_TRUE(sd().consume_material("runic_catalyst"));
    EXPECT_FALSE(sd().consume_material("runic_catalyst"));
    EXPECT_EQ(sd().get_material_count("upgrade_powder"), 0);
}

TEST_F(Progression, EnemyDefeatsAndDiscoveries) {
    // One defeat with both flags set raises the kill, elite and boss counters by one each.
    sd().register_enemy_defeat(true, true, "slime_boss");
    EXPECT_EQ(sd().run_kills, 1);
    EXPECT_EQ(sd().run_elites, 1);
    EXPECT_EQ(sd().run_bosses, 1);
    EXPECT_EQ(sd().get_enemy_kill_count("slime_boss"), 1);
    EXPECT_TRUE(sd().is_enemy_discovered("slime_boss"));

    // Without an enemy name the run total still rises, but no entry under an empty name is created
    // in the two maps.
    sd().register_enemy_defeat(false, false);
    EXPECT_EQ(sd().run_kills, 2);
    EXPECT_EQ(sd().enemy_kill_counts.size(), 1u);
    EXPECT_EQ(sd().enemy_discovered.size(), 1u);

    sd().enemy_kill_counts["bat"] = 2;  // kills alone make an enemy known
    EXPECT_TRUE(sd().is_enemy_discovered("bat"));
    EXPECT_FALSE(sd().is_enemy_discovered("orc"));
    sd().register_enemy_discovered("");
    EXPECT_FALSE(sd().enemy_discovered.count(""));

    sd().register_damage_dealt(35);
    sd().register_damage_dealt(-10);
    // The negative amount is ignored and not subtracted from the 35.
    EXPECT_EQ(sd().run_damage, 35);

    sd().register_item_discovered("  relic:lucky_coin \t");
    EXPECT_TRUE(sd().is_item_discovered("relic:lucky_coin"));
    // Blanks are trimmed when an item is registered, not when it is looked up, so a query has to
    // use the exact id.
    EXPECT_FALSE(sd().is_item_discovered(" relic:lucky_coin "));
    sd().register_item_discovered("   ");
    // The blank name added nothing, and the enemies registered above are kept apart from the
    // items.
    EXPECT_EQ(sd().item_discovered.size(), 1u);
}

TEST_F(Progression, CodexPages) {
    EXPECT_FALSE(sd().unlock_lore_page(""));
    EXPECT_FALSE(sd().unlock_lore_page("secret_page"));
    EXPECT_TRUE(sd().unlock_lore_page("mimics"));
    EXPECT_FALSE(sd().unlock_lore_page("mimics"));
    EXPECT_EQ(sd().run_codex_discoveries, 1);
    // Unlocking a page also marks the lore scroll itself as discovered.
    EXPECT_TRUE(sd().is_item_discovered("utility:lore_scroll"));
    EXPECT_TRUE(sd().has_lore_page("mimics"));
    EXPECT_TRUE(sd().is_lore_unread("mimics"));
    EXPECT_EQ(sd().get_unread_lore_count(), 1);
    // Reading a page clears its unread mark only. It stays unlocked and is missing from the locked
    // list below.
    sd().mark_lore_read("mimics");
    EXPECT_FALSE(sd().is_lore_unread("mimics"));
    EXPECT_EQ(sd().get_unread_lore_count(), 0);
    EXPECT_TRUE(sd().unlock_lore_page("slime_warrens"));
    EXPECT_EQ(sd().get_locked_lore_pages(),
              (std::vector<std::string>{"beast_warrens", "stone_crypt", "enchanted_grove", "ancient_depths",
                                        "shrines", "rune_doors", "elite_marks", "weapon_traits"}));
}

TEST_F(Progression, RunLogStampsAndKeepsTheLast80) {
    sd().run_started_unix = 0;
    sd().add_run_log("Before any start");  // no start: stamped 00:00
    // 125 seconds give the stamp 02:05. The text is trimmed before it is stored, and a blank one
    // adds no line.
    sd().run_started_unix = now_ - 125;
    sd().add_run_log("  Opened a chest  ");
    sd().add_run_log("   ");
    sd().run_started_unix = now_ + 50;  // a start in the future counts as none elapsed
    sd().add_run_log("Clock skew");
    // Minutes are not carried into hours, so 101 minutes and 7 seconds appear as 101:07.
    sd().run_started_unix = now_ - (101 * 60 + 7);
    sd().add_run_log("Long run");
    EXPECT_EQ(sd().get_run_log(),
              (std::vector<std::string>{"00:00  Before any start", "02:05  Opened a chest",
                                        "00:00  Clock skew", "101:07  Long run"}));

    sd().run_log.clear();
    sd().run_started_unix = now_;
    for (int i = 1; i <= 81; ++i) sd().add_run_log("line " + std::to_string(i));
    ASSERT_EQ(sd().run_log.size(), 80u);
    EXPECT_EQ(sd().run_log.front(), "00:00  line 2");
    EXPECT_EQ(sd().run_log.back(), "00:00  line 81");
}

TEST_F(Progression, OneTimeHints) {
    EXPECT_FALSE(sd().mark_tutorial_hint_seen("  "));
    // The id is trimmed before it is stored. The result is true only the first time, so a caller
    // can use it to decide whether to show the hint.
    EXPECT_TRUE(sd().mark_tutorial_hint_seen(" weapon_merge "));
    EXPECT_TRUE(sd().has_tutorial_hint_seen("weapon_merge"));
    EXPECT_FALSE(sd().mark_tutorial_hint_seen("weapon_merge"));
    EXPECT_FALSE(sd().has_tutorial_hint_seen("trial_stone"));
}
