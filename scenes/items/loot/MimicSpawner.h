#pragma once
// MimicSpawner: what a chest that turns out to be a mimic asks of the room it stands in. The
// chest asks the nearest node above it that answers this.
#include "engine/math/Vec2.h"

namespace eng {
class Node;
}

namespace game {

class MimicSpawner {
public:
    virtual ~MimicSpawner() = default;
    // Springs a mimic at a world position; the new enemy, or null when none could come.
    virtual eng::Node* spawn_mimic_at(eng::Vec2 world_position) = 0;
};

}  // namespace game
