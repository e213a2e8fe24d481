#pragma once
// RoomVariety: the per-room variety controller, the child "RunVariety" that every room builds at
// its set-up. This is the least of it that rooms need: it seeds itself like the full controller
// will, rolls no archetype and no modifier yet, and answers the room's calls.
#include <string>

#include "engine/core/Node.h"
#include "engine/math/Random.h"

namespace eng {
class TileMap;
}

namespace game {

class DungeonRoom;

class RoomVariety : public eng::Node {
public:
    explicit RoomVariety(std::string name = "RunVariety") : Node(std::move(name)) {}

    // Called once at the room's set-up, before its decoration.
    virtual void build(DungeonRoom* room, eng::TileMap* tilemap, bool boss_room);
    virtual std::string get_room_modifier() const { return modifier_; }
    virtual std::string get_room_archetype() const { return archetype_; }
    // The room's encounter starts (never in safe rooms).
    virtual void activate();
    // Each time the room's doors open after activation.
    virtual void on_room_clear();

    bool is_built() const { return built_; }
    int activation_count() const { return activations_; }
    int clear_count() const { return clears_; }
    // The seed of the controller's own generator: the text hash of "variety:<scene>:<floor>:<index>".
    uint32_t seed() const { return seed_; }

protected:
    eng::Pcg32 rng_;
    std::string modifier_;
    std::string archetype_;
    uint32_t seed_ = 0;
    bool built_ = false;
    int activations_ = 0;
    int clears_ = 0;
};

}  // namespace game
