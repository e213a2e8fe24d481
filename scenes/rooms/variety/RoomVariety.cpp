#include "scenes/rooms/variety/RoomVariety.h"

#include "scenes/rooms/DungeonRoom.h"
#include "src/services/SavedData.h"

namespace game {

void RoomVariety::build(DungeonRoom* room, eng::TileMap* tilemap, bool boss_room) {
    built_ = true;
    if (!room) return;
    int index = room->get_index();
    std::string key = "variety:" + room->scene_path + ":" + std::to_string(SavedData::get().num_floor) + ":" +
                      std::to_string(index < 0 ? 0 : index);
    seed_ = eng::hash32(key);
    rng_.set_seed(seed_);
    // Archetypes, modifiers, traps, events and secrets are rolled here once room variety exists.
}

void RoomVariety::activate() {
    ++activations_;
}

void RoomVariety::on_room_clear() {
    ++clears_;
}

}  // namespace game
