#include "LootDemo.h"

#include <algorithm>
#include <memory>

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

template <class T, class Setup>
void put(eng::Node* room, eng::Vec2 at, Setup setup) {
    auto node = std::make_unique<T>();
    node->position = at;
    setup(*node);
    room->add_child(std::move(node));
}

std::unique_ptr<eng::Node> build_loot_demo(const eng::SceneRegistry& registry) {
    game::SavedData& record = game::SavedData::get();
    record.num_floor = std::max(1, record.num_floor);

    // The in-run scene with one room of its own in place of a generated floor.
    std::unique_ptr<eng::Node> scene = game::make_game_scene();
    if (eng::Node* rooms = scene->get_node("Rooms")) scene->remove_child(rooms);
    std::unique_ptr<eng::Node> room = registry.instance(kRoomScene);
    if (!room) {
        eng::log_error("[LootDemo] the room %s could not be built", kRoomScene);
        return scene;
    }
    room->set_name("LootRoom");
    const int amounts[] = {1, 3, 5};
    for (int i = 0; i < 3; ++i)
        put<game::GoldPickup>(room.get(), kLootDemoCoins[i], [&](auto& g) { g.amount = amounts[i]; });
    put<game::PotionPickup>(room.get(), kLootDemoPotion, [](auto& p) { p.potion_type = 1; });
    put<game::MaterialPickup>(room.get(), kLootDemoMaterial, [](auto& m) { m.item_id = "runic_catalyst"; });
    put<game::LootChest>(room.get(), kLootDemoChest,
                         [](auto& c) { c.set_meta(game::LootChest::TRIAL_REWARD, true); });
    put<game::SilverKey>(room.get(), kLootDemoKey, [](auto&) {});
    eng::Node* placed = scene->add_child(std::move(room));
    scene->move_child(placed, 0);
    if (auto* player = dynamic_cast<eng::Node2D*>(scene->get_node("Player")))
        player->position = kLootDemoPlayer;
    return scene;
}

}  // namespace

void register_loot_demo(eng::SceneRegistry& registry) {
    if (!registry.has(kLootDemoPath))
        registry.add(kLootDemoPath, [&registry] { return build_loot_demo(registry); });
}

}  // namespace headless
