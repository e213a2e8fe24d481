#pragma once
// The rarity ring under floor loot: potions from a Rare or Epic chest, every material, and Rare or
// Epic chests carry one 3 units below their centre.
//
// The ring lies on the ground under the item's picture: it is the item's first child, drawn at
// the item's own depth, so it shows over the floor the item stands on and under the item's
// sprites. (At a depth below the item's it would sink under the room's floor tiles, which share
// the item's depth, wherever the item itself is not raised.)
#include <string>

namespace eng {
class Node;
}

namespace game {

class LootBeam;

inline constexpr float LOOT_RING_DROP = 3.0f;

// Adds a ring of `rarity` under `item` and returns it.
LootBeam* add_loot_ring(eng::Node* item, const std::string& rarity);

}  // namespace game
