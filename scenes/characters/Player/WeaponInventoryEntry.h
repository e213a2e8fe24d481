#pragma once
// One row of the pause menu's inventory: a carried weapon as the player describes it.
#include <string>

#include "engine/render/Texture.h"

namespace game {

struct WeaponInventoryEntry {
    std::string name;         // display name, else the node name
    eng::TextureRef texture;  // the weapon's picture, or null
    std::string ability;      // ability name, "" without one
    int level = 1;            // 1..3
    std::string key;          // weapon key
    int copies = 1;
    int merge_required = 2;   // copies the next merge needs: 2 below level 3, 0 at level 3
    bool can_merge = false;
    std::string trait_name;    // Standard, Keen, Swift, Brutal
    std::string trait_rarity;  // Common, Rare, Epic
    std::string trait_desc;    // trait description, a line break, the level-trait description
    std::string level_trait;   // level-trait name
};

}  // namespace game
