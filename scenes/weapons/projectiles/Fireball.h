#pragma once
// Fireball: the fire staff's shot, bursting into flame where it ends.
#include "scenes/weapons/projectiles/StaffShot.h"

namespace game {

class Fireball : public StaffShot {
public:
    static constexpr const char* SCENE_PATH = "scenes/weapons/projectiles/Fireball";
    Fireball() : StaffShot(STAFF_SHOT_KINDS[1]) {}
};

}  // namespace game
