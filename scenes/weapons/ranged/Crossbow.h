#pragma once
// Crossbow: the ranged member of the Weapon family. Held, dropped, picked up, charged and
// cooled down as a melee weapon, but its animations fire bolts: "attack" calls `shoot(0)`,
// "active_ability" (Triple Shot) calls `triple_shoot()`. It aims freely while animating.
#include "scenes/weapons/Weapon.h"

namespace game {

class Crossbow : public Weapon {
public:
    static constexpr int BOLT_SPEED = 400;     // px/s
    static constexpr float BOLT_START = 12.0f;  // px out from the crossbow's origin
    static constexpr int FAN_DEGREES = 12;

    explicit Crossbow(std::string name = "Crossbow");

    // One bolt, turned `offset` degrees from the crossbow's line; only the centre one sounds.
    void shoot(int offset);
    // Three bolts: 0, then +12, then -12 degrees.
    void triple_shoot();
};

}  // namespace game
