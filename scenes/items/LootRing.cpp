/*
 * Hands a new ring over to the item, moves it in front of the children already there, and returns
 * a pointer that the item owns.
 */
#include "scenes/items/LootRing.h"

#include <memory>

#include "src/vfx/LootBeam.h"

namespace game {

LootBeam* add_loot_ring(eng::Node* item, const std::string& rarity) {
    auto ring = std::make_unique<LootBeam>();
    ring->position = {0.0f, LOOT_RING_DROP};
    auto* placed = static_cast<LootBeam*>(item->add_child(std::move(ring)));
    placed->setup(rarity);
    placed->z_index = 0;
    item->move_child(placed, 0);
    return placed;
}

}  // namespace game
