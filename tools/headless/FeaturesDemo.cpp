#include "FeaturesDemo.h"

#include <algorithm>
#include <memory>

#include "engine/core/Log.h"
#include "engine/math/Random.h"
#include "engine/render/Node2D.h"
#include "scenes/GameScene.h"
#include "scenes/rooms/variety/LoreScroll.h"
#include "scenes/rooms/variety/RunePuzzle.h"
#include "scenes/rooms/variety/TrapHazard.h"
#include "src/services/SavedData.h"

namespace headless {

namespace {

constexpr const char* kRoomScene = "scenes/rooms/LargeRoom0";
constexpr const char* kReserved = "room_floor_reserved";

game::TrapHazard* add_trap(eng::Node* room, const char* kind, eng::Vec2 at, eng::Vec2 dir, bool active) {
    auto* trap = room->add_child_new<game::TrapHazard>(std::string("Trap_") + kind + (active ? "" : "_dormant"));
    trap->position = at;
    trap->set_meta(kReserved, true);
    trap->setup(kind, room, dir);
    if (active) trap->activate();
    return trap;
}

std::unique_ptr<eng::Node> build_features_demo(const eng::SceneRegistry& registry) {
    game::SavedData& record = game::SavedData::get();
    record.num_floor = std::max(1, record.num_floor);
    eng::global_rng().set_seed(kFeaturesDemoSeed);

    // The in-run scene with one room of its own in place of a generated floor.
    std::unique_ptr<eng::Node> scene = game::make_game_scene();
    if (eng::Node* rooms = scene->get_node("Rooms")) scene->remove_child(rooms);
    std::unique_ptr<eng::Node> room = registry.instance(kRoomScene);
    if (!room) {
        eng::log_error("[FeaturesDemo] the room %s could not be built", kRoomScene);
        return scene;
    }
    room->set_name("FeaturesRoom");
    eng::Node* r = room.get();
    add_trap(r, "dart", kFeaturesDemoDart, {1.0f, 0.0f}, true);
    add_trap(r, "fire", kFeaturesDemoFire, {1.0f, 0.0f}, true);
    add_trap(r, "fire", kFeaturesDemoDormantFire, {1.0f, 0.0f}, false);
    add_trap(r, "rock", kFeaturesDemoRock, {1.0f, 0.0f}, true);
    add_trap(r, "saw", kFeaturesDemoSaw, {1.0f, 0.0f}, true);
    for (int i = 0; i < 4; ++i) {
        auto* puzzle = r->add_child_new<game::RunePuzzle>("RunePuzzle" + std::to_string(i));
        puzzle->position = kFeaturesDemoPuzzles[i];
        puzzle->set_meta(kReserved, true);
        puzzle->setup(r, kFeaturesDemoOutward[i]);
    }
    for (int i = 0; i < 3; ++i) {
        auto scroll = std::make_unique<game::LoreScroll>("LoreScroll" + std::to_string(i));
        scroll->position = kFeaturesDemoScrolls[i];
        r->add_child(std::move(scroll));
    }
    eng::Node* placed = scene->add_child(std::move(room));
    scene->move_child(placed, 0);
    if (auto* player = dynamic_cast<eng::Node2D*>(scene->get_node("Player")))
        player->position = kFeaturesDemoPlayer;
    return scene;
}

}  // namespace

void register_features_demo(eng::SceneRegistry& registry) {
    if (!registry.has(kFeaturesDemoPath))
        registry.add(kFeaturesDemoPath, [&registry] { return build_features_demo(registry); });
}

}  // namespace headless
