/*
 * Ties the scene path of each floor item to a factory, so that the registry can make the item from
 * its path alone.
 */
#include "scenes/items/ItemScenes.h"

#include <memory>

#include "scenes/items/HealthPotion.h"
#include "scenes/items/currency/GoldPickup.h"
#include "scenes/items/loot/LootChest.h"
#include "scenes/items/loot/MaterialPickup.h"
#include "scenes/items/loot/PotionPickup.h"
#include "scenes/items/loot/SilverKey.h"

namespace game {

// Needs to run before any of these paths is instanced. The factories capture nothing and return a
// new object on each call, owned by the caller.
void register_item_scenes(eng::SceneRegistry& registry) {
    registry.add(GoldPickup::SCENE_PATH, [] { return std::make_unique<GoldPickup>(); });
    registry.add(PotionPickup::SCENE_PATH, [] { return std::make_unique<PotionPickup>(); });
    registry.add(MaterialPickup::SCENE_PATH, [] { return std::make_unique<MaterialPickup>(); });
    registry.add(SilverKey::SCENE_PATH, [] { return std::make_unique<SilverKey>(); });
    registry.add(HealthPotion::SCENE_PATH, [] { return std::make_unique<HealthPotion>(); });
    registry.add(LootChest::SCENE_PATH, [] { return std::make_unique<LootChest>(); });
}

}  // namespace game
