#pragma once
// RoomDecor: the decoration child of a room. The room adds it at its set-up and calls build at
// the end of that step, once the floor generator has moved the room and carved its corridors.
// The seeded dressing itself comes with room decoration; this node is its hook.
#include "engine/core/Node.h"

namespace eng {
class TileMap;
}

namespace game {

class DungeonRoom;

class RoomDecor : public eng::Node {
public:
    explicit RoomDecor(std::string name = "RoomDecor") : Node(std::move(name)) {}

    virtual void build(DungeonRoom* room, eng::TileMap* tilemap, bool special);

    int build_count() const { return builds_; }
    bool built_special() const { return special_; }

private:
    int builds_ = 0;
    bool special_ = false;
};

}  // namespace game
