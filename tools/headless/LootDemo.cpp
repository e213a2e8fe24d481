/*
 * Registers a scene that build_demo_room makes from a spawn room, with a callback that lays out
 * the loot. Each item goes through put, which configures it before handing it to the room.
 */
#include "LootDemo.h"

#include <algorithm>
#include <memory>

#include "DemoRoom.h"
#include "engine/core/Log.h"
#include "engine/render/Node2D.h"
#include "scenes/GameScene.h"
#include "scenes/items/currency/GoldPickup.h"
#include "scenes/items/loot/LootChest.h"
#include "scenes/items/loot/MaterialPickup.h"
#include "scenes/items/loot/PotionPickup.h"
#include "scenes/items/loot/SilverKey.h"
#include "src/services/SavedData.h"

namespace headless {

namespace {

constexpr const char* kRoomScene = "scenes/rooms/SpawnRoom0";

// T is named by the caller and Setup is deduced from the lambda. Position and settings come before
// add_child, so that code run on joining the room already sees them; afterwards the room owns the
// node.
template <class T, class Setup>
void put(eng::Node* room, eng::Vec2 at, Setup setup) {
    auto node = std::make_unique<T>();
    node->position = at;
    setup(*node);
    room->add_child(std::move(node));
}

std::unique_ptr<eng::Node> build_loot_demo(const eng::SceneRegistry& registry) {
    std::unique_ptr<eng::Node> scene =
        build_demo_room(registry, kRoomScene, "LootRoom", kLootDemoPlayer, "LootDemo", [&](eng::Node& room) {
            // Paired by index with kLootDemoCoins: the middle coin, at (-56, 24), is worth 3, and
            // the three together 9.
            const int amounts[] = {1, 3, 5};
            for (int i = 0; i < 3; ++i)
                put<game::GoldPickup>(&room, kLootDemoCoins[i], [&](auto& g) { g.amount = amounts[i]; });
            put<game::PotionPickup>(&room, kLootDemoPotion, [](auto& p) { p.potion_type = 1; });
            put<game::MaterialPickup>(&room, kLootDemoMaterial,
                                      [](auto& m) { m.item_id = "runic_catalyst"; });
            put<game::LootChest>(&room, kLootDemoChest,
                                 [](auto& c) { c.set_meta(game::LootChest::TRIAL_REWARD, true); });
            put<game::SilverKey>(&room, kLootDemoKey, [](auto&) {});
        });
    return scene;
}

}  // namespace

void register_loot_demo(eng::SceneRegistry& registry) {
    // A second call leaves the first registration in place.
    if (!registry.has(kLootDemoPath))
        registry.add(kLootDemoPath, [&registry] { return build_loot_demo(registry); });
}

}  // namespace headless
