/*
 * Registers a scene that build_demo_room makes from an arena room, with a callback that fills the
 * room with run events. The callback walks kEventsDemoKinds in order, looks up each kind's label
 * and accent through demo_event and places the event on a grid of six columns. Building also
 * changes shared state: it reseeds the process-wide generator and overwrites the saved gold.
 */
#include "EventsDemo.h"

#include <memory>
#include <string>

#include "DemoRoom.h"
#include "engine/math/Color.h"
#include "engine/math/Random.h"
#include "scenes/rooms/variety/RunInteractable.h"
#include "src/misc/Rooms.h"
#include "src/services/SavedData.h"

namespace headless {

namespace {

constexpr const char* kRoomScene = "scenes/rooms/LargeRoom0";
constexpr const char* kReserved = "room_floor_reserved";
constexpr uint64_t kEventsDemoSeed = 20261231;

struct DemoEvent {
    const char* kind;
    const char* label;
    eng::Color accent;
};

// The labels and accents their creators give the kinds that rooms and alcoves place; the
// corridor kinds come from the floor generator's own table.
constexpr DemoEvent kPlacedInRooms[] = {
    {"cursed_chest", "CURSED", {0.72f, 0.38f, 0.82f, 1.0f}},
    {"treasure_choice", "CHOICE", {0.9f, 0.72f, 0.28f, 1.0f}},
    {"blood_shrine", "BLOOD SHRINE", {0.88f, 0.3f, 0.32f, 1.0f}},
    {"fortune_shrine", "FORTUNE SHRINE", {0.92f, 0.76f, 0.3f, 1.0f}},
    {"chaos_shrine", "CHAOS SHRINE", {0.68f, 0.42f, 0.88f, 1.0f}},
    {"challenge", "TRIAL", {0.94f, 0.5f, 0.24f, 1.0f}},
    {"reward_choice", "ROOM REWARD", {0.74f, 0.86f, 0.54f, 1.0f}},
};

// The room table is searched first, so it wins if a kind stands in both. A kind found in neither
// still gets a usable label and colour, with an empty kind string; the caller passes its own kind
// to setup and takes only the label and accent from here.
DemoEvent demo_event(const std::string& kind) {
    for (const DemoEvent& e : kPlacedInRooms)
        if (kind == e.kind) return e;
    for (const game::CorridorEventKind& k : game::Rooms::CORRIDOR_EVENTS)
        if (kind == k.kind) return {k.kind, k.label, k.accent};
    return {"", "EVENT", {0.55f, 0.78f, 1.0f, 1.0f}};
}

std::unique_ptr<eng::Node> build_events_demo(const eng::SceneRegistry& registry) {
    // The seed is set before the room is built, so that random draws made while building repeat
    // each time.
    eng::global_rng().set_seed(kEventsDemoSeed);
    game::SavedData::get().gold = kEventsDemoGold;
    return build_demo_room(
        registry, kRoomScene, "EventsRoom", kEventsDemoPlayer, "EventsDemo", [](eng::Node& room) {
            // The events room holds no fight: without its enemy markers it opens on entry.
            if (eng::Node* markers = room.get_node("EnemyPositions")) room.remove_child(markers);
            int i = 0;
            for (const char* kind : kEventsDemoKinds) {
                const DemoEvent e = demo_event(kind);
                auto* event = room.add_child_new<game::RunInteractable>(std::string("Event_") + kind);
                // The ninth kind, corridor_backpack, has i = 8: column 8 % 6 = 2 gives x = -112 +
                // 2 * 48 = -16, in the bottom row.
                event->position = {kEventsDemoLeft + float(i % 6) * kEventsDemoStep,
                                   i < 6 ? kEventsDemoTopRow : kEventsDemoBottomRow};
                event->set_meta(kReserved, true);
                event->setup(kind, nullptr, e.label, e.accent);
                ++i;
            }
        });
}

}  // namespace

void register_events_demo(eng::SceneRegistry& registry) {
    // The builder keeps a reference to the registry, which therefore has to outlive it.
    if (!registry.has(kEventsDemoPath))
        registry.add(kEventsDemoPath, [&registry] { return build_events_demo(registry); });
}

}  // namespace headless
