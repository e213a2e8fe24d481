/*
 * Kills enemies of several kinds and checks everything a death leaves behind: coins, potions,
 * materials, a chest, smaller slimes, the room's count of live enemies, kill counts and log lines.
 * Chance is scripted: each test pushes the draws before the kill, in the order the death uses
 * them, which is potion chance, potion type, material chance, material type. A draw that is not
 * made shifts the later ones, so some tests also check how many were used. Requests to other parts
 * of the game are read back from a recorder. Drops are not there when the damage is dealt but only
 * after the step ends.
 */
#include <gtest/gtest.h>

#include "engine/render/Node2D.h"
#include "scenes/characters/Enemies/Base/EnemyDeath.h"
#include "scenes/items/ItemScenes.h"
#include "scenes/items/currency/GoldPickup.h"
#include "scenes/items/loot/LootChest.h"
#include "scenes/items/loot/MaterialPickup.h"
#include "scenes/items/loot/PotionPickup.h"
#include "scenes/links/Recorder.h"
#include "src/services/SavedData.h"
#include "tests/scenes/characters/Enemies/EnemyTestWorld.h"
#include "tests/scenes/characters/Enemies/ScriptedDraws.h"

using namespace game;
using qvtest::FixtureRoom;

namespace {

class EnemyDeathTest : public qvtest::EnemyTest {
protected:
    // The registry is copied after the base set-up and before the pickups are added, so the copy
    // holds what the base fixture expects to find.
    void SetUp() override {
        EnemyTest::SetUp();
        saved_registry_ = eng::SceneRegistry::global();
        register_item_scenes(eng::SceneRegistry::global());
    }
    void TearDown() override {
        // Goes back before the base tear-down, undoing SetUp in reverse; this also covers the test
        // that empties the registry.
        eng::SceneRegistry::global() = saved_registry_;
        EnemyTest::TearDown();
    }
    // Kills an enemy with one heavy hit and runs the step's end.
    void kill(EnemyController* e) {
        // The damage is far above any health used here, so one hit is enough. Without the tick the
        // drops would not be in the room yet.
        later();
        e->take_damage(100000);
        tick();
    }
    // Matches by prefix because siblings of the same name get a number, as in GoldPickup,
    // GoldPickup2. Only direct children are searched, and a match that is not a Node2D would come
    // back as null.
    std::vector<eng::Node2D*> children_named(eng::Node* parent, const std::string& prefix) {
        std::vector<eng::Node2D*> out;
        for (const auto& c : parent->children())
            if (c->get_name().rfind(prefix, 0) == 0) out.push_back(dynamic_cast<eng::Node2D*>(c.get()));
        return out;
    }

    qvtest::ScriptedDraws draws;
    // Must stay below draws: members are built in order and destroyed in reverse, so the script
    // exists for as long as it is in use.
    qvtest::ScopedDraws use_draws{draws};
    links::Recorder asks;
    eng::SceneRegistry saved_registry_;
};

}  // namespace

TEST_F(EnemyDeathTest, AnOrdinaryEnemyLeavesOneCoinOnTheNearestWalkableCentre) {
    FixtureRoom* room = add_room();
    EnemyController* e = spawn("slime", room, {-20, 3});
    draws.push(0.9);  // no potion
    kill(e);
    std::vector<eng::Node2D*> coins = children_named(room, "GoldPickup");
    ASSERT_EQ(coins.size(), 1u);
    EXPECT_EQ(dynamic_cast<GoldPickup*>(coins[0])->amount, 1);
    // The coin aims 6 px to the right of the enemy, from -20 to -14, and is then moved to the
    // centre of the cell that holds this point.
    const eng::Vec2 expected = room->cell_to_room(room->room_to_cell(eng::Vec2{-14, 3}));
    EXPECT_EQ(coins[0]->position, expected);
    EXPECT_TRUE(children_named(room, "PotionPickup").empty());
    EXPECT_TRUE(children_named(room, "MaterialPickup").empty());
    // One draw only: an ordinary enemy does not even roll for a material.
    EXPECT_EQ(draws.used, 1u);
    EXPECT_EQ(asks.args("log_event"), (std::vector<std::string>{"Slime defeated"}));
    EXPECT_EQ(SavedData::get().get_enemy_kill_count("slime"), 1);
}

TEST_F(EnemyDeathTest, ABossPotionAtADrawOfPointThreeNoneJustAbove) {
    // The limit is inclusive. The pass without a potion makes one draw fewer, so it comes last,
    // where a value left over cannot shift another pass.
    for (double draw : {0.30, 0.3001}) {
        SCOPED_TRACE(draw);
        FixtureRoom* room = add_room();
        EnemyController* boss = spawn("minotaur_boss", room);
        draws.push(draw);
        draws.push(2);    // power, when drawn
        draws.push(0.9);  // no material
        kill(boss);
        std::vector<eng::Node2D*> coins = children_named(room, "GoldPickup");
        ASSERT_EQ(coins.size(), 6u);
        for (auto* c : coins) EXPECT_EQ(dynamic_cast<GoldPickup*>(c)->amount, 2);
        std::vector<eng::Node2D*> potions = children_named(room, "PotionPickup");
        EXPECT_EQ(potions.size(), draw <= 0.30 ? 1u : 0u);
        if (!potions.empty()) {
            EXPECT_EQ(dynamic_cast<PotionPickup*>(potions[0])->potion_type, 2);
        }
    }
    // The room is new in each pass but the recorder is shared, so both deaths are listed here.
    EXPECT_EQ(asks.args("log_event"), (std::vector<std::string>{"Minotaur defeated", "Minotaur defeated"}));
    EXPECT_EQ(asks.args("impact_feedback").back(), "5");
    EXPECT_EQ(asks.count("defer_boss_defeated", "minotaur_boss"), 2u);
}

TEST_F(EnemyDeathTest, AGuardiansDropsLandWhereItStoodWithAMaterial) {
    FixtureRoom* room = add_room();
    // Off any round position on purpose of the check: unlike an ordinary enemy's coin, these drops
    // keep their plain offsets from this point and are not moved to a cell centre.
    const eng::Vec2 at{-21, 5};
    EnemyController* g = spawn("goblin_king", room, at,
                               {{"secret_guardian", true}, {"champion", true}, {"ignore_room_clear", true},
                                {"elite_modifier", "swift"}, {"display_name", "The Gilded Goblin"}},
                               {"elite_enemy"});
    draws.push(0.9);  // no potion
    // Even 1.0 passes, the value that would fail any smaller chance.
    draws.push(1.0);  // the material always drops
    draws.push(0.7);  // runic catalyst
    kill(g);
    std::vector<eng::Node2D*> coins = children_named(room, "GoldPickup");
    ASSERT_EQ(coins.size(), 3u);
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(coins[k]->position.x, at.x + coin_spot(k, 3).x, 1e-4);
        EXPECT_NEAR(coins[k]->position.y, at.y + coin_spot(k, 3).y, 1e-4);
    }
    std::vector<eng::Node2D*> material = children_named(room, "MaterialPickup");
    ASSERT_EQ(material.size(), 1u);
    EXPECT_EQ(material[0]->position, at + MATERIAL_SPOT);
    EXPECT_EQ(dynamic_cast<MaterialPickup*>(material[0])->item_id, "runic_catalyst");
    // Its room's guardian hook comes after the drops: the reward chest where it fell.
    auto* chest = dynamic_cast<LootChest*>(room->get_child(room->get_child_count() - 1));
    ASSERT_NE(chest, nullptr);
    EXPECT_TRUE(chest->get_meta(LootChest::SECRET_GUARDIAN_REWARD).to_bool(false));
    EXPECT_EQ(chest->position, at);
    // The death logs its own line first; the room's guardian hook adds the second.
    EXPECT_EQ(asks.args("log_event"), (std::vector<std::string>{"The Gilded Goblin defeated",
                                                                "Secret guardian defeated: The Gilded Goblin"}));
}

TEST_F(EnemyDeathTest, WhatADeathAddsComesAtTheStepsEndInOrder) {
    FixtureRoom* room = add_room();
    EnemyController* boss = spawn("slime_boss", room);
    room->activate(1);
    draws.push(0.1);  // a potion
    draws.push(0);    // health
    draws.push(0.2);  // a material
    draws.push(0.1);  // upgrade powder
    // Counts the boss itself too, so the children from this index on are exactly what the death
    // added.
    const size_t before = room->get_child_count();
    later();
    boss->take_damage(100000);
    EXPECT_EQ(room->get_child_count(), before);  // nothing yet
    EXPECT_EQ(room->num_enemies, 1);
    tick();
    std::vector<std::string> added;
    for (size_t i = before; i < room->get_child_count(); ++i) added.push_back(room->get_child(i)->get_name());
    // Coins, potion, material, then slimes. The slimes have names of their own, so they get no
    // number.
    const std::vector<std::string> expected = {"GoldPickup",  "GoldPickup2", "GoldPickup3",    "GoldPickup4",
                                               "GoldPickup5", "GoldPickup6", "PotionPickup",   "MaterialPickup",
                                               "BlueSlime",   "Slime",       "GreenSlime"};
    EXPECT_EQ(added, expected);
    // The three slimes are boss minions, counted as live enemies; the one in the middle splits.
    EXPECT_EQ(boss->_count_room_boss_minions(), 3);
    // 1 + 3: the dying mother still counts until her node is freed, which brings the number down
    // to 3 below.
    EXPECT_EQ(room->num_enemies, 4);
    auto* middle = dynamic_cast<EnemyController*>(room->get_node("Slime"));
    ASSERT_NE(middle, nullptr);
    EXPECT_TRUE(middle->get_meta("split_on_death").to_bool());
    EXPECT_EQ(middle->get_global_position(), (boss->get_global_position() + eng::Vec2{0, 14}));
    EXPECT_EQ(asks.count("defer_boss_defeated", "slime_boss"), 1u);
    EXPECT_EQ(asks.args("log_event"), (std::vector<std::string>{"Blue Mother Slime defeated"}));
    // When the mother is freed the room still holds the three.
    step(70);
    EXPECT_EQ(room->num_enemies, 3);
}

TEST_F(EnemyDeathTest, SlimesSplitByKindAndFlag) {
    struct Case {
        const char* kind;
        bool flagged;
        int balls;
    };
    // The flag matters only for the plain slime, which leaves one ball without it and two with it.
    // The other kinds leave none even when flagged.
    for (const Case& c : {Case{"slime", false, 1}, Case{"slime", true, 2}, Case{"blue_slime", true, 0},
                          Case{"green_slime", true, 0}, Case{"goblin", true, 0}}) {
        SCOPED_TRACE(std::string(c.kind) + (c.flagged ? " flagged" : ""));
        FixtureRoom* room = add_room();
        EnemyController* e = spawn(c.kind, room, {}, {{"split_on_death", c.flagged}});
        room->activate(1);
        draws.push(0.9);
        kill(e);
        EXPECT_EQ(children_named(room, "Slimeball").size(), size_t(c.balls));
        // The dead enemy is not freed yet, so it still counts: a flagged slime gives 1 + 2 = 3.
        EXPECT_EQ(room->num_enemies, 1 + c.balls);
        for (auto* ball : children_named(room, "Slimeball")) EXPECT_TRUE(ball->is_in_group("boss_minion"));
    }
}

TEST_F(EnemyDeathTest, WithoutARoomTheKillIsCountedAndLoggedButNothingDrops) {
    EnemyController* e = spawn("orc", nullptr, {}, {{"elite_modifier", "armored"}}, {"elite_enemy"});
    draws.push(0.1);  // the material chance is drawn; nothing drops
    kill(e);
    // Being in "elite_enemy" earns the material roll even here, while the potion roll is not made.
    EXPECT_EQ(draws.used, 1u);
    EXPECT_TRUE(children_named(scene(), "GoldPickup").empty());
    EXPECT_EQ(SavedData::get().get_enemy_kill_count("orc"), 1);
    EXPECT_EQ(asks.args("log_event"), (std::vector<std::string>{"Orc defeated"}));
    // The enemy can still be called after its death, because its node outlives the tick that
    // kill() runs.
    EXPECT_EQ(e->_count_room_boss_minions(), 0);
}

TEST_F(EnemyDeathTest, MissingPickupScenesAreSkipped) {
    eng::SceneRegistry::global() = eng::SceneRegistry{};  // no pickups at all
    // The enemy scenes go back in because the slime and the ball it splits into come from them;
    // only the pickups stay absent.
    register_enemy_scenes(eng::SceneRegistry::global());
    FixtureRoom* room = add_room();
    EnemyController* e = spawn("slime", room);
    room->activate(1);
    kill(e);
    // The scene is looked up before the chance is rolled, so a missing one leaves the sequence of
    // draws untouched.
    EXPECT_EQ(draws.used, 0u);  // no potion scene: no potion draw
    EXPECT_EQ(children_named(room, "Slimeball").size(), 1u);
}
