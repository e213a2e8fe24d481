/*
 * Loads the treasure room by its scene path, adds it to a test world and counts what its children
 * are, without stepping the world or letting anyone enter.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "scenes/items/HealthPotion.h"
#include "scenes/items/currency/GoldPickup.h"
#include "scenes/rooms/DungeonRoom.h"
#include "tests/scenes/rooms/RoomTestWorld.h"

using namespace game;

namespace {

TEST(TreasureRoom, HoldsThreeCoinsAndAHealthPotionAndKeepsItsFight) {
    qvtest::RoomTestWorld w;
    auto node = eng::SceneRegistry::global().instance("scenes/rooms/TreasureRoom");
    ASSERT_NE(node, nullptr);
    auto* room = static_cast<DungeonRoom*>(w.game_scene->add_child(std::move(node)));
    std::vector<int> amounts;
    int potions = 0;
    for (auto& c : room->children()) {
        if (auto* g = dynamic_cast<GoldPickup*>(c.get())) amounts.push_back(g->amount);
        if (dynamic_cast<HealthPotion*>(c.get())) ++potions;
    }
    // Sorted so that the check fixes the amounts but not the order in which the coins stand in the
    // room.
    std::sort(amounts.begin(), amounts.end());
    EXPECT_EQ(amounts, (std::vector<int>{1, 3, 5}));
    EXPECT_EQ(potions, 1);
    EXPECT_EQ(room->get_node("ChestPos"), nullptr);
    ASSERT_NE(room->get_node("EnemyPositions"), nullptr);
    EXPECT_EQ(room->get_node("EnemyPositions")->get_child_count(), 4u);
}

}  // namespace
