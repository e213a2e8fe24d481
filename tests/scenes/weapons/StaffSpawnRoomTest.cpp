// The staffs' spawn rooms: each lays its staff on the floor where its map places it.
#include <gtest/gtest.h>

#include "StaffTestSupport.h"
#include "engine/tiles/TiledMap.h"
#include "scenes/rooms/RoomScenes.h"

using namespace eng;

namespace {

// Adds nothing to its base; the type gives these tests a suite name of their own.
class StaffSpawnRoomTest : public qvtest::StaffTest {};

TEST_F(StaffSpawnRoomTest, EachStaffSpawnRoomLaysItsStaffOnTheFloorAtItsSpot) {
    // Must come first: the rooms are built by path from the registry below.
    use_room_scenes();
    struct Case {
        const char* room;
        const char* staff;
        Vec2 at;  // room-local: the map's point less the room origin's cell
    };
    // The offsets are 16 px cells. For fire, 120 - 7 * 16 and 88 - 5 * 16 give (8, 8); for earth,
    // 120 - 8 * 16 and 72 - 5 * 16 give (-8, -8).
    const Case cases[] = {{"SpawnRoom_StaffFire", "StaffFire", {120 - 7 * 16, 88 - 5 * 16}},
                          {"SpawnRoom_StaffEarth", "StaffEarth", {120 - 8 * 16, 72 - 5 * 16}},
                          {"SpawnRoom_StaffLightning", "StaffLightning", {120 - 7 * 16, 88 - 5 * 16}},
                          {"SpawnRoom_StaffWater", "StaffWater", {120 - 8 * 16, 72 - 5 * 16}}};
    for (const Case& c : cases) {
        const std::string path = std::string("scenes/rooms/") + c.room;
        auto map = game::load_room_map(path);
        ASSERT_NE(map, nullptr) << c.room;
        // The staff lies in the room as a floor weapon, so the map may not name it as a starter
        // too, and no WeaponPos marker may remain in the built room.
        EXPECT_EQ(map->properties.count("starter_weapon"), 0u) << c.room;
        Node* room = scene()->add_child(SceneRegistry::global().instance(path));
        step();
        EXPECT_EQ(room->find_child("WeaponPos", true), nullptr) << c.room;
        auto* staff = dynamic_cast<game::StaffBase*>(room->find_child(c.staff, true));
        ASSERT_NE(staff, nullptr) << c.room;
        EXPECT_TRUE(staff->on_floor) << c.room;
        EXPECT_EQ(staff->weapon_key(), c.staff);
        EXPECT_EQ(staff->position, c.at) << c.room;
        // The room is removed before the next one is built in the same scene.
        room->queue_free();
        step();
    }
}

}  // namespace
