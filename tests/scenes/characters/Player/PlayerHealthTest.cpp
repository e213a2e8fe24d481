// The player's HP: enemy hits with their multipliers, the cause of death, heals, costs, the
// relic progression, boosts and the HP restored from the run record.
#include <gtest/gtest.h>

#include "../CombatTestSupport.h"
#include "scenes/characters/Damage.h"
#include "scenes/characters/Player/Player.h"
#include "scenes/characters/Player/PlayerFSM.h"

using namespace eng;
using game::Player;

namespace {

class PlayerHealth : public qvtest::CombatTest {
protected:
    // A player in a run that is past its fresh start, so the record's HP is taken.
    Player* add_player_with_hp(int hp) {
        // Both fields have to be set before the player is added, since that is when the record's
        // HP is taken.
        sd().run_rooms = 1;
        sd().hp = hp;
        return add_player();
    }
    // Moves the millisecond clock only. No tick or frame runs, so the immunity window passes while
    // the scene stands still.
    void pass(uint64_t ms = 1000) { now_msec += ms; }
};

TEST(EnemyFloorDamage, FactorGrowsPerFloorUpToItsCap) {
    struct Case {
        int floor;
        bool boss;
        double factor;
    };
    // Each floor above the first adds 0.08 for normal enemies and 0.1 for bosses: floor 3 gives 1
    // + 2 x 0.08 = 1.16. Floor 11 is where both reach their caps, 1.8 and 2.0, and floor 0 counts
    // like floor 1 instead of dropping below 1.
    for (Case c : {Case{0, false, 1.0}, Case{1, false, 1.0}, Case{2, false, 1.08}, Case{3, false, 1.16},
                   Case{11, false, 1.8}, Case{30, false, 1.8}, Case{1, true, 1.0}, Case{2, true, 1.1},
                   Case{3, true, 1.2}, Case{11, true, 2.0}, Case{40, true, 2.0}}) {
        EXPECT_NEAR(game::enemy_floor_damage_multiplier(c.floor, c.boss), c.factor, 1e-12)
            << c.floor << (c.boss ? " boss" : "");
    }
}

TEST_F(PlayerHealth, EnemyHitsScaleByTheFloorAndTheChaosBargain) {
    struct Case {
        int units;
        double multiplier;
        double chaos;
        int hp;
    };
    const double floor4 = game::enemy_floor_damage_multiplier(4, false);  // 1.24
    const double boss6 = game::enemy_floor_damage_multiplier(6, true);    // 1.5
    // The loss is units x 10 x both multipliers, rounded: 3 x 10 x 1.24 x 1.15 = 42.78 gives 43,
    // and 2 x 10 x 1.5 x 1.15 = 34.5 gives 35. Small results are held up: the 0.05 row would come
    // to 1 but costs 2, and a hit of zero units still costs 1.
    for (Case c : {Case{2, 1.25, 1.15, 29}, Case{2, 0.05, 1.0, 2}, Case{2, 1.0, 1.0, 20},
                   Case{3, floor4, 1.0, 37}, Case{3, floor4, 1.15, 43}, Case{2, boss6, 1.0, 30},
                   Case{2, boss6, 1.15, 35}, Case{0, 1.0, 1.0, 1}}) {
        SCOPED_TRACE(std::to_string(c.units) + " x " + std::to_string(c.multiplier) + " x " +
                     std::to_string(c.chaos));
        Player* p = add_player_with_hp(100);
        // Rows with 1.0 leave the key unset, so they also cover a player without the bargain.
        if (c.chaos != 1.0) p->set_meta("chaos_damage_taken_mult", c.chaos);
        EXPECT_EQ(p->take_enemy_damage(c.units, {}, 0, c.multiplier, "Goblin"), c.hp);
        EXPECT_EQ(p->get_hp(), 100 - c.hp);
        // queue_free only marks the player; the tick lets it go before the next case adds its own.
        p->queue_free();
        tick();
    }
}

TEST_F(PlayerHealth, TheLethalHitNamesTheCauseOfDeath) {
    // At 10 HP a unit the first hit leaves 15, so two units (20) would already be lethal.
    Player* p = add_player_with_hp(25);
    p->take_enemy_damage(1, {}, 0, 1.0, "Slime");
    EXPECT_EQ(sd().last_death_cause, "");
    pass(50);  // inside the immunity window: ignored, but it would have been lethal
    EXPECT_EQ(p->take_enemy_damage(2, {}, 0, 1.0, "Bat"), 0);
    // The cause is stored even though the hit took nothing, so a cause in the record does not by
    // itself mean that the player is dead. The next lethal hit overwrites it.
    EXPECT_EQ(sd().last_death_cause, "Bat");
    pass();
    // The return value is the HP really lost: 15 were left, although three units are worth 30.
    EXPECT_EQ(p->take_enemy_damage(3, {}, 0, 1.0, "Skeleton Archer"), 15);
    EXPECT_EQ(sd().last_death_cause, "Skeleton Archer");
    EXPECT_TRUE(p->state_machine()->is_in("dead"));
    // Past the immunity window, so the 0 below comes from the dead state and not from the window.
    pass();
    EXPECT_EQ(p->take_enemy_damage(3, {}, 0, 1.0, "Goblin"), 0);
    EXPECT_EQ(sd().last_death_cause, "Skeleton Archer");  // a body already dead keeps its cause
}

TEST_F(PlayerHealth, AnUnnamedLethalHitIsAnEnemyAttack) {
    Player* p = add_player_with_hp(10);
    // One unit takes exactly the 10 HP left, which counts as lethal. The empty name is replaced by
    // a general label, so the record does not end up without a cause.
    p->take_enemy_damage(1, {}, 0, 1.0, "");
    EXPECT_EQ(sd().last_death_cause, "Enemy attack");
    EXPECT_EQ(sd().hp, 0);
}

TEST_F(PlayerHealth, AHazardsLethalHitNamesTheHazard) {
    Player* p = add_player_with_hp(15);
    p->take_named_damage(1, {}, 0, "Spikes");
    EXPECT_EQ(p->get_hp(), 5) << "10 HP a unit, as a plain hit";
    EXPECT_EQ(sd().last_death_cause, "");
    // Without this wait the second hit would fall into the immunity window opened by the first,
    // and the player would not die.
    pass();
    p->take_named_damage(1, {}, 0, "Spikes");
    EXPECT_EQ(sd().last_death_cause, "Spikes");
    EXPECT_TRUE(p->state_machine()->is_in("dead"));
}

TEST_F(PlayerHealth, HealIsCappedSavedAndRefusedWhileHealingIsBlocked) {
    sd().start_new_slot(0);
    Player* p = add_player_with_hp(90);
    uint64_t writes = sd().slot_write_count();
    p->heal(25);
    EXPECT_EQ(p->get_hp(), 100);
    EXPECT_EQ(sd().hp, 100);
    // 90 + 25 stops at 100, and the whole heal costs a single slot write.
    EXPECT_EQ(sd().slot_write_count(), writes + 1);

    p->spend_hp(40);
    p->set_meta("no_healing", true);
    // Counted again after spend_hp, so that a write made by the spending is not blamed on the
    // refused heal.
    writes = sd().slot_write_count();
    p->heal(25);
    EXPECT_EQ(p->get_hp(), 60);
    EXPECT_EQ(sd().slot_write_count(), writes);
    // Healing is allowed again, so the next two calls are turned down for their amounts alone, and
    // neither writes the slot.
    p->set_meta("no_healing", false);
    p->heal(0);
    p->heal(-5);
    EXPECT_EQ(p->get_hp(), 60);
    EXPECT_EQ(sd().slot_write_count(), writes);
    // The largest int: adding it to 60 would overflow, so the heal must be limited without forming
    // that sum in an int.
    p->heal(2147483647);
    EXPECT_EQ(p->get_hp(), 100);
}

TEST_F(PlayerHealth, SpendingLeavesOneUnlessToldAndNeverKills) {
    struct Case {
        int hp;
        int amount;
        bool leave_one;
        int left;
        int spent;
    };
    // With leave_one the cost stops one short: 15 HP and a cost of 20 spend 14. Without it all 15
    // go. At 1 HP there is nothing to give, so 0 is spent.
    for (Case c : {Case{15, 20, true, 1, 14}, Case{15, 20, false, 0, 15}, Case{50, 20, true, 30, 20},
                   Case{50, 0, true, 50, 0}, Case{1, 5, true, 1, 0}}) {
        Player* p = add_player_with_hp(c.hp);
        EXPECT_EQ(p->spend_hp(c.amount, c.leave_one), c.spent);
        EXPECT_EQ(p->get_hp(), c.left);
        EXPECT_EQ(sd().hp, c.left);
        // This holds even for the row that ends at 0 HP: spending does not put the player in the
        // dead state.
        EXPECT_FALSE(p->state_machine()->is_in("dead"));
        p->queue_free();
        tick();
    }
}

TEST_F(PlayerHealth, AFreshRunStartsAtFullHealthOtherwiseTheRecordIsTaken) {
    struct Case {
        int floor, rooms, kills, stored, expected;
    };
    // A fresh run means floor 1 or lower with no rooms and no kills; any one of these past its
    // start makes the stored 30 count. A stored 500 is cut to the maximum of 100.
    for (Case c : {Case{1, 0, 0, 30, 100}, Case{0, 0, 0, 0, 100}, Case{2, 0, 0, 30, 30},
                   Case{1, 1, 0, 30, 30}, Case{1, 0, 3, 30, 30}, Case{3, 4, 9, 500, 100}}) {
        SCOPED_TRACE(c.floor);
        sd().num_floor = c.floor;
        sd().run_rooms = c.rooms;
        sd().run_kills = c.kills;
        sd().hp = c.stored;
        Player* p = add_player();
        EXPECT_EQ(p->get_hp(), c.expected);
        p->queue_free();
        tick();
    }
    sd().num_floor = 1;
    sd().run_rooms = 0;
    sd().run_kills = 0;
    sd().hp = 12;
    add_player();
    // Starting full also writes the record: the 12 stored above is replaced when the player is
    // added.
    EXPECT_EQ(sd().hp, 100);
}

TEST_F(PlayerHealth, RelicsRaiseTheMaximumAndHealTheGrowth) {
    Player* p = add_player_with_hp(60);
    sd().add_relic("stone_heart");  // +25 max HP
    p->refresh_progression_effects();
    EXPECT_EQ(p->max_hp, 125);
    EXPECT_EQ(p->get_hp(), 85);
    EXPECT_EQ(sd().hp, 85);
    // Fills the player up to 125, so that losing the relic leaves HP above the new maximum to be
    // cut.
    p->heal(100);
    sd().relic_ids.clear();  // a lower maximum clamps
    p->refresh_progression_effects();
    EXPECT_EQ(p->max_hp, 100);
    EXPECT_EQ(p->get_hp(), 100);
    sd().add_relic("slime_core");
    // With false the maximum still grows by 15, but the HP stays where it was.
    p->refresh_progression_effects(false);
    EXPECT_EQ(p->max_hp, 115);
    EXPECT_EQ(p->get_hp(), 100);
}

TEST_F(PlayerHealth, SpeedBoostsOnTheRelicBaseCountFrameTimeOnly) {
    sd().add_relic("swift_boots");
    Player* p = add_player();
    EXPECT_EQ(p->max_speed, 112);
    p->apply_speed_boost(10.0, 1.25);
    EXPECT_EQ(p->max_speed, 140);
    for (int i = 0; i < 360; ++i) frame(1.0 / 60.0);  // 6 s: 4 s left
    EXPECT_NEAR(p->speed_boost_time_left(), 4.0, 1e-6);
    p->apply_speed_boost(10.0, 1.25);
    EXPECT_NEAR(p->speed_boost_time_left(), 10.0, 1e-9);
    p->apply_speed_boost(5.0, 1.22);  // the latest multiplier counts; the time stays
    // Each boost multiplies the relic base of 112, not the boosted speed: 112 x 1.22 = 136.64,
    // rounded to 137. Building on 140 would give about 171.
    EXPECT_EQ(p->max_speed, 137);
    EXPECT_NEAR(p->speed_boost_time_left(), 10.0, 1e-9);
    tree->set_paused(true);
    for (int i = 0; i < 60; ++i) frame(1.0 / 60.0);
    EXPECT_NEAR(p->speed_boost_time_left(), 10.0, 1e-9);
    tree->set_paused(false);
    // Ten seconds are 600 frames; one more makes sure that rounding in the repeated subtraction
    // leaves no rest.
    for (int i = 0; i < 601; ++i) frame(1.0 / 60.0);
    EXPECT_EQ(p->max_speed, 112);
}

TEST_F(PlayerHealth, DamageBoostsAndBonusSums) {
    // Unarmed, so that no weapon's level or trait adds to the sums.
    auto made = game::make_player_scene();
    while (made->weapons()->get_child_count() > 0) made->weapons()->remove_child(made->weapons()->get_child(0));
    Player* p = static_cast<Player*>(scene()->add_child(std::move(made)));
    p->apply_damage_boost(10.0, 2);
    p->apply_damage_boost(10.0, 1);
    // The stronger of two running boosts counts; 2 and 1 do not add up to 3.
    EXPECT_EQ(p->damage_bonus, 2);
    p->apply_floor_damage_bonus(1);
    p->apply_floor_damage_bonus(1);
    // A negative floor bonus is ignored: the sum below still counts 2 for the floor.
    p->apply_floor_damage_bonus(-3);
    sd().add_relic("iron_edge");
    sd().add_relic("minotaur_horn");
    sd().add_relic("cyclops_eye");
    // 2 from the boost, 2 from the floor and 1 from the relics. When the boost has run out, the 3
    // below is what remains.
    EXPECT_EQ(p->get_damage_bonus(), 2 + 2 + 1);
    EXPECT_EQ(p->get_melee_damage_bonus(), 6);
    EXPECT_EQ(p->get_ranged_damage_bonus(), 6);
    for (int i = 0; i < 601; ++i) frame(1.0 / 60.0);
    EXPECT_EQ(p->damage_bonus, 0);
    EXPECT_EQ(p->get_damage_bonus(), 3);
    // Nothing equipped: the weapon's own parts count nothing.
    EXPECT_EQ(p->get_current_weapon_key(), "");
    EXPECT_EQ(p->get_current_weapon_upgrade_bonus(), 0);
    EXPECT_DOUBLE_EQ(p->get_current_weapon_cooldown_multiplier(), 1.0);
    EXPECT_EQ(p->upgrade_current_weapon(), 1);
    EXPECT_FALSE(p->can_upgrade_current_weapon());
    EXPECT_EQ(p->reroll_current_weapon_trait(), "standard");
}

TEST_F(PlayerHealth, ZeroHpSavesAndEndsInTheDeadState) {
    sd().start_new_slot(0);
    Player* p = add_player_with_hp(20);
    uint64_t writes = sd().slot_write_count();
    // Five units are worth 50, but only the 20 HP left are lost and returned.
    EXPECT_EQ(p->take_enemy_damage(5, {1, 0}, 100), 20);
    EXPECT_EQ(sd().hp, 0);
    EXPECT_EQ(sd().slot_write_count(), writes + 1);
    EXPECT_TRUE(p->state_machine()->is_in("dead"));
    // The lethal hit still pushes the body: a force of 100 along x leaves it moving at 200.
    EXPECT_EQ(p->velocity, (Vec2{200, 0}));
}

TEST(PlayerWeaponKey, FromTheInstancedPathElseTheStoredPathElseTheNodeName) {
    struct Case {
        const char* name;
        const char* instanced;
        const char* stored;
        const char* key;
    };
    // A path loses its folders and its ".tscn". A node name loses trailing digits, but not simply
    // all of them: StaffFire32 becomes StaffFire, while Sword22 gives up just one 2 and becomes
    // Sword2.
    for (Case c : {Case{"Anything", "scenes/weapons/melee/WarHammer", "scenes/weapons/ranged/Crossbow", "WarHammer"},
                   Case{"Anything", "", "scenes/weapons/Crossbow.tscn", "Crossbow"},
                   Case{"Anything", "", "res://scenes/weapons/StaffFire", "StaffFire"},
                   Case{"Sword2", "", "", "Sword"}, Case{"BattleAxe3", "", "", "BattleAxe"},
                   Case{"Crossbow4", "", "", "Crossbow"}, Case{"StaffFire32", "", "", "StaffFire"},
                   Case{"Sword22", "", "", "Sword2"}, Case{"WarHammer", "", "", "WarHammer"}}) {
        Node n(c.name);
        n.set_scene_file_path(c.instanced);
        // Left unset for an empty path, so the name rows test a missing entry and not an empty
        // one.
        if (*c.stored) n.set_meta("source_scene_path", std::string(c.stored));
        EXPECT_EQ(Player::weapon_key_for_node(&n), c.key) << c.name << " " << c.instanced << " " << c.stored;
    }
    EXPECT_EQ(Player::weapon_key_for_node(nullptr), "");
}

}  // namespace
