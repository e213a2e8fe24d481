// The treasure room in a real floor: the player walks in from its entrance, over the three coins
// and into the alcove with the health potion, each taken with its toast and sound. With
// QV_LOOT_SHOTS set to a folder, pictures of the walk are written there at 3x.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/input/Input.h"
#include "scenes/GameTestSupport.h"
#include "scenes/items/HealthPotion.h"
#include "scenes/items/currency/GoldPickup.h"
#include "scenes/rooms/DungeonRoom.h"
#include "scenes/rooms/RoomScenes.h"
#include "sdl/SdlFonts.h"
#include "sdl/SdlRenderer.h"
#include "src/misc/Rooms.h"
#include "src/services/InputBindings.h"

using namespace game;
using eng::Vec2;

namespace {

// Floor 2 of this seed: SpawnRoom0, Room7, ShopRoom, TreasureRoom, EndRoom0.
constexpr int64_t kTreasureFloorSeed = 9;

class TreasureRoomWalk : public qvtest::GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        register_room_scenes(eng::SceneRegistry::global());
        InputBindings::get().start();  // the move actions
        shots_ = std::getenv("QV_LOOT_SHOTS");
        if (shots_) eng::install_sdl_fonts();
    }
    void ticks(int n) {
        for (int i = 0; i < n; ++i) {
            tree->physics_step(eng::SceneTree::kPhysicsTickSeconds);
            tree->frame_step(eng::SceneTree::kPhysicsTickSeconds);
        }
    }
    // Holds a move action until the player's axis reaches `target` (or a time limit).
    void walk(const char* action, float target) {
        eng::Node2D* p = player();
        const bool horizontal = std::string(action) == "move_left" || std::string(action) == "move_right";
        const bool increasing = std::string(action) == "move_right" || std::string(action) == "move_down";
        auto reached = [&] {
            const float v = horizontal ? room_->to_local(p->get_global_position()).x
                                       : room_->to_local(p->get_global_position()).y;
            return increasing ? v >= target : v <= target;
        };
        eng::Input::get().action_press(action);
        for (int i = 0; i < 240 && !reached(); ++i) ticks(1);
        eng::Input::get().action_release(action);
        ticks(12);
    }
    void shot(const std::string& name) {
        if (shots_) eng::capture_frame_png(*tree, 3, std::string(shots_) + "/" + name);
    }
    eng::Node2D* player() { return dynamic_cast<eng::Node2D*>(tree->get_first_node_in_group("player")); }

    DungeonRoom* room_ = nullptr;
    const char* shots_ = nullptr;
};

TEST_F(TreasureRoomWalk, TheCoinsAndThePotionAreTakenOnFoot) {
    sd().start_new_slot(0);
    sd().num_floor = 1;
    sd().floor_seed = kTreasureFloorSeed;
    start();
    ASSERT_EQ(sd().num_floor, 2);
    auto* rooms = Game::current()->get_node_as<Rooms>("Rooms");
    ASSERT_NE(rooms, nullptr);
    room_ = dynamic_cast<DungeonRoom*>(rooms->get_child(3));
    ASSERT_NE(room_, nullptr);
    ASSERT_EQ(room_->scene_path, "scenes/rooms/TreasureRoom");

    asked.clear();
    const int gold = sd().gold;
    // Stepping in from the corridor, the room takes the player in as far as the middle coin.
    auto* entrance = dynamic_cast<eng::Node2D*>(room_->get_node("Entrance")->get_child(0));
    player()->set_global_position(entrance->get_global_position() + Vec2{8, -4});
    ticks(70);  // in, walled, cleared (no one spawns yet)
    shot("treasure_1_in.png");

    // Along the row of coins, then round into the alcove by its right-hand opening.
    walk("move_left", -24.0f);
    shot("treasure_2_coins.png");
    walk("move_right", 24.0f);
    EXPECT_EQ(sd().gold - gold, 9);
    EXPECT_EQ(asked.args("show_pickup_toast"), (std::vector<std::string>{"+3 Gold", "+1 Gold", "+5 Gold"}));
    walk("move_up", 9.0f);
    walk("move_left", 0.0f);
    ticks(6);
    shot("treasure_3_potion.png");
    EXPECT_EQ(sd().get_potion_count("health"), 1);
    EXPECT_EQ(asked.count("show_pickup_toast", "Health Potion"), 1u);
    EXPECT_NE(last_log_line().find("Health Potion"), std::string::npos) << "also a run-log line";
    ticks(40);
    for (auto& c : room_->children()) {
        EXPECT_EQ(dynamic_cast<GoldPickup*>(c.get()), nullptr) << "every coin vanished";
        EXPECT_EQ(dynamic_cast<HealthPotion*>(c.get()), nullptr);
    }
}

}  // namespace
