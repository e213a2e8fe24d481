#include "scenes/rooms/decor/RoomDecor.h"

namespace game {

void RoomDecor::build(DungeonRoom* room, eng::TileMap* tilemap, bool special) {
    ++builds_;
    special_ = special;
}

}  // namespace game
