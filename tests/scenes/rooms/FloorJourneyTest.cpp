// A run through the real in-run scene: the player steps into each room of a floor in turn, the
// doors open, the stairs lead on; floor 2 holds the shop with its merchant, floor 3 the boss;
// a slot loaded again rebuilds the floor it was on.
#include <gtest/gtest.h>

#include "engine/input/InputEvent.h"
#include "engine/render/Canvas.h"
#include "engine/render/CanvasLayer.h"
#include "engine/ui/Button.h"
#include "scenes/GameTestSupport.h"
#include "scenes/rooms/DungeonRoom.h"
#include "scenes/items/loot/LootChest.h"
#include "scenes/items/loot/SilverKey.h"
#include "scenes/rooms/RoomScenes.h"
#include "scenes/rooms/props/Door.h"
#include "scenes/rooms/props/Merchant.h"
#include "src/misc/Rooms.h"

using namespace game;
using eng::Vec2;

namespace {

class FloorJourney : public qvtest::GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        register_room_scenes(eng::SceneRegistry::global());
    }
    void ticks(int n) {
        for (int i = 0; i < n; ++i) {
            tree->physics_step(eng::SceneTree::kPhysicsTickSeconds);
            tree->frame_step(eng::SceneTree::kPhysicsTickSeconds);
        }
    }
    Rooms* rooms() { return Game::current() ? Game::current()->get_node_as<Rooms>("Rooms") : nullptr; }
    eng::Node2D* player() { return dynamic_cast<eng::Node2D*>(tree->get_first_node_in_group("player")); }
    std::vector<std::string> kinds() {
        std::vector<std::string> out;
        for (auto& c : rooms()->children()) out.push_back(dynamic_cast<DungeonRoom*>(c.get())->scene_path);
        return out;
    }
    DungeonRoom* special_room() {
        for (auto& c : rooms()->children())
            if (auto* r = dynamic_cast<DungeonRoom*>(c.get()); r && r->scene_path.find("SpecialRoom") != std::string::npos)
                return r;
        return nullptr;
    }
    template <class T>
    T* first_child(eng::Node* parent) {
        for (auto& c : parent->children())
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    // Leaves the run and loads its slot again, as the title screen's Continue does.
    void resume() {
        SavedData::reset_instance();
        ASSERT_TRUE(sd().load_slot(0));
        ASSERT_TRUE(sd().resume_same_floor);
        ASSERT_TRUE(tree->change_scene("scenes/Game"));
        ticks(2);
    }
    // Steps into every room from its entrance and checks that its doors open; then takes the stairs.
    void walk_the_floor() {
        Rooms* r = rooms();
        ASSERT_NE(r, nullptr);
        for (size_t i = 0; i < r->get_child_count(); ++i) {
            auto* room = dynamic_cast<DungeonRoom*>(r->get_child(i));
            SCOPED_TRACE(room->scene_path);
            if (i > 0) {
                auto* marker = dynamic_cast<eng::Node2D*>(room->get_node("Entrance")->get_child(0));
                player()->set_global_position(marker->get_global_position() + Vec2{8, 0});
            }
            ticks(70);  // in, walled, (boss intro,) cleared
            EXPECT_TRUE(room->is_activated());
            EXPECT_TRUE(room->are_doors_opened());
            auto* door = dynamic_cast<Door*>(room->get_node("Doors/Door"));
            ASSERT_NE(door, nullptr);
            EXPECT_TRUE(door->is_open() || room->seal_exit);
            if (i > 0) {
                EXPECT_TRUE(room->_is_walkable_cell(
                    room->room_to_cell(room->to_local(player()->get_global_position()))))
                    << "the player stands inside the room";
            }
        }
        auto* stairs = dynamic_cast<eng::Node2D*>(r->get_child(r->get_child_count() - 1)->get_node("Stairs"));
        ASSERT_NE(stairs, nullptr);
        player()->set_global_position(stairs->get_global_position());
        ticks(3);
        std::vector<std::string> transitions = asked.args("start_transition_to");
        ASSERT_EQ(transitions.size(), 1u);
        EXPECT_EQ(transitions[0], "scenes/Game");
        asked.clear();
        ASSERT_TRUE(tree->change_scene("scenes/Game"));
        ticks(2);
    }
};

TEST_F(FloorJourney, FromTheSpawnRoomToTheThirdFloorAndBack) {
    sd().start_new_slot(0);
    start();
    ASSERT_EQ(sd().num_floor, 1);
    EXPECT_EQ(kinds().size(), 5u);
    walk_the_floor();

    // Floor 2: the shop at index 2, its merchant opening the shop.
    ASSERT_EQ(sd().num_floor, 2);
    std::vector<std::string> floor2 = kinds();
    ASSERT_EQ(floor2.size(), 5u);
    EXPECT_EQ(floor2[2], "scenes/rooms/ShopRoom");
    auto* shop = dynamic_cast<DungeonRoom*>(rooms()->get_child(2));
    auto* merchant = dynamic_cast<Merchant*>(shop->get_node("Merchant"));
    ASSERT_NE(merchant, nullptr);
    player()->set_global_position(merchant->get_global_position() + Vec2{20, 0});
    ticks(2);
    Vec2 at = eng::Canvas::world_to_screen(tree.get(), merchant->get_global_position());
    send(eng::InputEvent::mouse_button(eng::MouseButton::Left, true, at));
    EXPECT_EQ(asked.count("open_shop"), 1u);
    // The shop is open over the paused floor; leaving it lets the walk go on.
    ASSERT_TRUE(Game::current()->is_modal_open());
    dynamic_cast<eng::Button*>(Game::current()->dialogs()->layer()->find_child("LeaveMerchant"))->press();
    ticks(1);
    walk_the_floor();

    // Floor 3: spawn, boss room, end room.
    ASSERT_EQ(sd().num_floor, 3);
    std::vector<std::string> floor3 = kinds();
    ASSERT_EQ(floor3.size(), 3u);
    EXPECT_EQ(floor3[1], "scenes/rooms/BossRoom");
    EXPECT_EQ(floor3[2], "scenes/rooms/EndRoom0");
    std::vector<Vec2> places;
    for (auto& c : rooms()->children())
        places.push_back(dynamic_cast<eng::Node2D*>(c.get())->get_global_position());

    // Leave and load the slot again: the same floor comes back.
    SavedData::reset_instance();
    ASSERT_TRUE(sd().load_slot(0));
    EXPECT_TRUE(sd().resume_same_floor);
    ASSERT_TRUE(tree->change_scene("scenes/Game"));
    ticks(2);
    EXPECT_EQ(sd().num_floor, 3);
    EXPECT_EQ(kinds(), floor3);
    std::vector<Vec2> again;
    for (auto& c : rooms()->children())
        again.push_back(dynamic_cast<eng::Node2D*>(c.get())->get_global_position());
    EXPECT_EQ(again, places);
}

// The floor's key taken in its special room stays taken when the slot is loaded again, and the
// chest beside it is still there; once that chest is opened too, the room comes back with neither.
TEST_F(FloorJourney, TheSpecialRoomComesBackAsTheRunLeftIt) {
    sd().start_new_slot(0);
    start();
    ticks(2);  // the rooms' deferred decoration
    DungeonRoom* special = special_room();
    ASSERT_NE(special, nullptr) << "every floor of rooms holds a special room";
    auto* key = first_child<SilverKey>(special);
    ASSERT_NE(key, nullptr);
    ASSERT_NE(first_child<LootChest>(special), nullptr);
    player()->set_global_position(key->get_global_position());
    ticks(3);
    ASSERT_EQ(sd().keys, 1);
    EXPECT_TRUE(sd().floor_key_collected);

    resume();
    special = special_room();
    ASSERT_NE(special, nullptr);
    EXPECT_EQ(first_child<SilverKey>(special), nullptr) << "the key is not placed again";
    auto* chest = first_child<LootChest>(special);
    ASSERT_NE(chest, nullptr) << "the chest waits";
    EXPECT_EQ(sd().keys, 1) << "the saved key came back with the slot";

    player()->set_global_position(chest->get_global_position() + Vec2{0, 15});
    ticks(2);
    ASSERT_TRUE(chest->player_nearby());
    send(eng::InputEvent::key(eng::Key::E, true));
    send(eng::InputEvent::key(eng::Key::E, false));
    ticks(2);
    ASSERT_TRUE(chest->opened);
    ASSERT_FALSE(chest->is_mimic()) << "the seeded draw makes it a plain chest";
    EXPECT_EQ(sd().keys, 0);
    EXPECT_TRUE(sd().floor_chest_opened);

    resume();
    special = special_room();
    ASSERT_NE(special, nullptr);
    EXPECT_EQ(first_child<SilverKey>(special), nullptr);
    EXPECT_EQ(first_child<LootChest>(special), nullptr) << "an opened chest is not placed again";
}

}  // namespace
