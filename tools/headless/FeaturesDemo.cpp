/*
 * Registers a scene that build_demo_room makes from an arena room, with a callback that adds
 * traps, rune puzzles and lore scrolls at the positions set in the header. The generator is seeded
 * before any of them exists, because their random choices are drawn from it. The order in which
 * the callback adds things is thus part of the result: moving one may change what later ones draw.
 */
#include "FeaturesDemo.h"

#include <algorithm>
#include <memory>

#include "DemoRoom.h"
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

// Goes through a fixed order: add to the room, place, mark, set up, and only then activate. A
// dormant trap stops after setup, and its name gets a suffix, so the two fire vents are called
// Trap_fire and Trap_fire_dormant.
game::TrapHazard* add_trap(eng::Node* room, const char* kind, eng::Vec2 at, eng::Vec2 dir, bool active) {
    auto* trap =
        room->add_child_new<game::TrapHazard>(std::string("Trap_") + kind + (active ? "" : "_dormant"));
    trap->position = at;
    trap->set_meta(kReserved, true);
    trap->setup(kind, room, dir);
    if (active) trap->activate();
    return trap;
}

std::unique_ptr<eng::Node> build_features_demo(const eng::SceneRegistry& registry) {
    eng::global_rng().set_seed(kFeaturesDemoSeed);
    std::unique_ptr<eng::Node> scene = build_demo_room(
        registry, kRoomScene, "FeaturesRoom", kFeaturesDemoPlayer, "FeaturesDemo", [&](eng::Node& room) {
            eng::Node* r = &room;
            // The features room holds no fight: without its enemy markers it opens on entry.
            if (eng::Node* markers = r->get_node("EnemyPositions")) r->remove_child(markers);
            add_trap(r, "dart", kFeaturesDemoDart, {1.0f, 0.0f}, true);
            add_trap(r, "fire", kFeaturesDemoFire, {1.0f, 0.0f}, true);
            add_trap(r, "fire", kFeaturesDemoDormantFire, {1.0f, 0.0f}, false);
            add_trap(r, "rock", kFeaturesDemoRock, {1.0f, 0.0f}, true);
            add_trap(r, "saw", kFeaturesDemoSaw, {1.0f, 0.0f}, true);
            // Position and outward direction are paired by index: puzzle 2 stands at (-138, 8) and
            // faces (-1, 0), the left wall. The count has to match both arrays.
            for (int i = 0; i < 4; ++i) {
                auto* puzzle = r->add_child_new<game::RunePuzzle>("RunePuzzle" + std::to_string(i));
                puzzle->position = kFeaturesDemoPuzzles[i];
                puzzle->set_meta(kReserved, true);
                puzzle->setup(r, kFeaturesDemoOutward[i]);
            }
            for (int i = 0; i < 3; ++i) {
                auto scroll = std::make_unique<game::LoreScroll>("LoreScroll" + std::to_string(i));
                // Each scroll is placed while still detached, so it enters the room already at its
                // final position.
                scroll->position = kFeaturesDemoScrolls[i];
                r->add_child(std::move(scroll));
            }
        });
    return scene;
}

}  // namespace

void register_features_demo(eng::SceneRegistry& registry) {
    if (!registry.has(kFeaturesDemoPath))
        registry.add(kFeaturesDemoPath, [&registry] { return build_features_demo(registry); });
}

}  // namespace headless
