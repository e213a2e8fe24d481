#pragma once
// EnemySteering: the enemy controller's part for finding its way: it turns a walking enemy round
// cells its room reports unwalkable (probes 10, 18 and 28 px ahead; turns of 0.48, 0.82, 1.15 and
// 1.48 rad on its preferred side first, the other side only when no turn was taken in the last
// 0.45 s, which then becomes the preferred one), keeps moving enemies from stacking (a push of
// 18 px/s away from those within 24 px) and answers whether the player is in sight (a ray on the
// world layer). Flying kinds, secret guardians and secret mimics do not steer; bosses do not keep
// apart.
#include <array>
#include <cstdint>

#include "engine/math/Vec2.h"

namespace eng {
class TileMap;
}

namespace game {

class DungeonRoom;
class EnemyController;

class EnemySteering {
public:
    static constexpr std::array<float, 3> PROBES = {10.0f, 18.0f, 28.0f};
    static constexpr std::array<float, 4> TURNS = {0.48f, 0.82f, 1.15f, 1.48f};
    static constexpr double TURN_LOCK = 0.45;
    static constexpr float SEPARATION_RADIUS = 24.0f;
    static constexpr float SEPARATION_SPEED = 18.0f;
    static constexpr uint32_t SIGHT_MASK = 1;  // the world layer

    explicit EnemySteering(EnemyController& owner) : owner_(owner) {}

    // Turns the velocity toward the first walkable way, or stops it when there is none.
    void apply_walkable_steering();
    // Whether the three probe cells along `direction` are walkable (a zero direction is).
    bool direction_is_walkable(const DungeonRoom& room, const eng::TileMap& tilemap,
                               eng::Vec2 direction) const;
    // Leans a moving regular enemy away from the other enemies near it.
    void apply_separation();
    // True when nothing of the world lies between the enemy and the player.
    bool has_line_of_sight() const;

    float turn_sign = 1.0f;  // `_avoidance_turn_sign`: the preferred side

private:
    EnemyController& owner_;
};

}  // namespace game
