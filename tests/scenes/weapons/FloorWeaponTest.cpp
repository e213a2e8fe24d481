// A real floor's spawn room lays its crossbow on the floor; the player walks onto it and takes it,
// keeping the starter sword.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "scenes/GameTestSupport.h"
#include "scenes/characters/Player/Player.h"
#include "scenes/rooms/DungeonRoom.h"
#include "scenes/rooms/RoomScenes.h"
#include "scenes/weapons/Weapon.h"
#include "src/misc/Rooms.h"
#include "src/services/InputBindings.h"

using namespace game;

namespace {

// Floor 2 of this seed starts in SpawnRoom0.
constexpr int64_t kFloorSeed = 9;

// Fixture for playing a real floor: it adds the room scenes to what the base fixture provides, and
// ticks() moves the game on.
class FloorWeapon : public qvtest::GameSceneTest {
protected:
    // The base fixture goes first. The room scenes are in the global registry before a test body
    // calls start(), so the floor can be built from real rooms.
    void SetUp() override {
        GameSceneTest::SetUp();
        register_room_scenes(eng::SceneRegistry::global());
        InputBindings::get().start();
    }
    // One tick is a physics step followed by a frame step of the same length, so both clocks stay
    // level.
    void ticks(int n) {
        for (int i = 0; i < n; ++i) {
            tree->physics_step(eng::SceneTree::kPhysicsTickSeconds);
            tree->frame_step(eng::SceneTree::kPhysicsTickSeconds);
        }
    }
};

TEST_F(FloorWeapon, TheSpawnRoomsCrossbowLiesOnTheFloorUntilThePlayerWalksOntoIt) {
    // The new slot comes first, because floor and seed are written over its fresh record; start()
    // must find both already set. num_floor counts from 0, so 1 means floor 2.
    sd().start_new_slot(0);
    sd().num_floor = 1;
    sd().floor_seed = kFloorSeed;
    start();
    auto* rooms = Game::current()->get_node_as<Rooms>("Rooms");
    ASSERT_NE(rooms, nullptr);
    auto* room = dynamic_cast<DungeonRoom*>(rooms->get_child(0));
    ASSERT_NE(room, nullptr);
    // Guards the seed: if it led to another first room, the test would stop here and not at a
    // missing crossbow.
    ASSERT_EQ(room->scene_path, "scenes/rooms/SpawnRoom0");
    auto* bow = room->get_node_as<Weapon>("Crossbow");
    ASSERT_NE(bow, nullptr);
    EXPECT_TRUE(bow->on_floor);
    ticks(30);
    auto* player = dynamic_cast<Player*>(tree->get_first_node_in_group("player"));
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(bow->get_parent(), room) << "48 px away it waits";
    EXPECT_EQ(player->get_current_weapon_key(), "Sword");

    eng::Input::get().action_press("move_right");
    // Walking tick by tick stops the loop as soon as the bow changes parent. The cap of 120 ends a
    // walk that never reaches it, and the parent check below then fails.
    for (int i = 0; i < 120 && bow->get_parent() == room; ++i) ticks(1);
    eng::Input::get().action_release("move_right");
    ticks(2);
    EXPECT_EQ(bow->get_parent(), player->weapons());
    EXPECT_FALSE(bow->on_floor);
    EXPECT_EQ(player->get_current_weapon_key(), "Crossbow");
    EXPECT_EQ(player->get_equipped_weapon_index(), 1);
    // The run record lists the picked-up crossbow alone, although it is equipped at index 1: the
    // starter sword takes index 0 without being stored.
    ASSERT_EQ(sd().weapons.size(), 1u);
    EXPECT_EQ(Player::weapon_key_for_node(sd().weapons[0].get()), "Crossbow");
}

}  // namespace
