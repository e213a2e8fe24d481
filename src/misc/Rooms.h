#pragma once
// Rooms: the floor generator, the node "Rooms" of the in-run scene. Once ready it settles the
// floor seed, advances the floor number and saves, then chains room scenes upward: a spawn room
// where the player starts, the rooms between by fixed rules and seeded draws, and the end room.
// Between two rooms it carves a corridor into the lower room's tile map and snaps the upper
// room's entrance onto the corridor's end; at most once per floor it puts an event into a
// corridor. The rooms and corridors depend only on the run record's floor seed, floor number and
// last spawn room, so a resumed floor rebuilds the same layout.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Random.h"
#include "engine/render/Node2D.h"

namespace game {

// The floor's seeded draws. The generator's algorithm is PCG32; tests script their own.
class FloorRandom {
public:
    virtual ~FloorRandom() = default;
    virtual uint32_t randi() = 0;                               // integer draw
    virtual double randf() = 0;                                 // real draw in [0, 1]
    virtual int64_t randi_range(int64_t from, int64_t to) = 0;  // range draw, both ends included
};

class PcgFloorRandom : public FloorRandom {
public:
    explicit PcgFloorRandom(uint64_t seed) : rng_(seed) {}
    uint32_t randi() override { return rng_.next_u32(); }
    double randf() override { return rng_.randf(); }
    int64_t randi_range(int64_t from, int64_t to) override { return rng_.randi_range(from, to); }

private:
    eng::Pcg32 rng_;
};

struct CorridorEventKind {
    const char* kind;
    const char* label;
    eng::Color accent;
};

class Rooms : public eng::Node2D {
public:
    // Scene tables; their order is fixed, since saved indices and seeded draws index them.
    static const std::array<const char*, 6> SPAWN_ROOMS;
    static const std::array<const char*, 13> INTERMEDIATE_ROOMS;
    static const std::array<const char*, 2> SPECIAL_ROOMS;
    static const std::array<const char*, 1> END_ROOMS;
    static constexpr const char* BOSS_ROOM_SCENE = "scenes/rooms/BossRoom";
    static constexpr const char* SHOP_ROOM_SCENE = "scenes/rooms/ShopRoom";
    static constexpr const char* TREASURE_ROOM_SCENE = "scenes/rooms/TreasureRoom";
    static constexpr const char* RUN_INTERACTABLE_SCENE = "scenes/rooms/variety/RunInteractable";
    static const std::array<CorridorEventKind, 5> CORRIDOR_EVENTS;

    static constexpr int TILE_SIZE = 16;
    static constexpr int FLOOR_TILE_INDEX = 14;
    static constexpr int RIGHT_WALL_TILE_INDEX = 5;
    static constexpr int LEFT_WALL_TILE_INDEX = 6;
    static constexpr double CORRIDOR_EVENT_CHANCE = 0.34;
    static constexpr double CORRIDOR_EVENT_AT = 0.58;

    explicit Rooms(std::string name = "Rooms");
    ~Rooms() override;

    // Exported settings.
    int num_levels = 5;             // rooms per floor, spawn and end room included
    int use_spawn_room_index = -1;  // a valid index into SPAWN_ROOMS forces that spawn room

    // Test seam: makes the floor's generator from the seed (default: PCG32).
    using RandomFactory = std::function<std::unique_ptr<FloorRandom>(uint64_t seed)>;
    void set_random_factory(RandomFactory f) { random_factory_ = std::move(f); }

    void _ready() override;

    bool corridor_event_spawned() const { return _corridor_event_spawned; }
    // The corridor heights carved on this floor, in chain order (for tests and the minimap).
    const std::vector<int>& corridor_heights() const { return corridor_heights_; }

    // Rounds to the nearest multiple of the tile size, halves away from zero.
    static float snap_to_grid(float v);
    // Places a new room so that the middle of its entrance markers meets the corridor's end.
    void _align_room_entrance(eng::Node2D* room, eng::Vec2 corridor_end);

private:
    void build_floor();
    void _debug_validate_all_rooms();
    eng::Node2D* instance_room(const std::string& scene);
    std::string _choose_spawn_room();
    std::string _choose_next_room(int index, bool special_placed);
    eng::Vec2 _carve_corridor(eng::Node2D* previous);
    void _maybe_spawn_corridor_event(eng::Node2D* previous, eng::Vec2 corridor_end);

    eng::Node2D* _player = nullptr;
    std::unique_ptr<FloorRandom> _rng;
    bool _corridor_event_spawned = false;
    RandomFactory random_factory_;
    std::vector<int> corridor_heights_;
};

}  // namespace game
