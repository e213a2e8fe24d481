#include "StaffsDemo.h"

#include <memory>

#include "DemoRoom.h"
#include "engine/core/Log.h"
#include "engine/render/Node2D.h"
#include "scenes/characters/Enemies/Base/EnemyArchetypes.h"

namespace headless {

namespace {

constexpr const char* kRoomScene = "scenes/rooms/SpawnRoom0";
// Taken in this order, so the last is in hand and the wheel goes back through the others.
constexpr const char* kStaffs[] = {"scenes/weapons/ranged/StaffFire", "scenes/weapons/ranged/StaffWater",
                                   "scenes/weapons/ranged/StaffEarth", "scenes/weapons/ranged/StaffLightning"};
// About 35 px apart on the far side of the room's pillars.
constexpr eng::Vec2 kOrcs[] = {{88, -8}, {84, 24}, {56, 44}};

void add(const eng::SceneRegistry& registry, eng::Node& room, const std::string& path, eng::Vec2 at) {
    std::unique_ptr<eng::Node> made = registry.instance(path);
    auto* node = dynamic_cast<eng::Node2D*>(made.get());
    if (!node) {
        eng::log_error("[StaffsDemo] %s could not be built", path.c_str());
        return;
    }
    node->position = at;
    room.add_child(std::move(made));
}

std::unique_ptr<eng::Node> build_staffs_demo(const eng::SceneRegistry& registry) {
    return build_demo_room(registry, kRoomScene, "StaffsRoom", kStaffsDemoPlayer, "StaffsDemo", [&](eng::Node& room) {
        for (const char* staff : kStaffs) add(registry, room, staff, kStaffsDemoPlayer);
        for (eng::Vec2 at : kOrcs) add(registry, room, game::enemy_scene_path("orc"), at);
    });
}

}  // namespace

void register_staffs_demo(eng::SceneRegistry& registry) {
    if (!registry.has(kStaffsDemoPath))
        registry.add(kStaffsDemoPath, [&registry] { return build_staffs_demo(registry); });
}

}  // namespace headless
