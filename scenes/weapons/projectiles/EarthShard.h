#pragma once
// EarthShard: the earth staff's shot, a heavy stone that knocks back hard and leaves dust.
#include "scenes/weapons/projectiles/StaffShot.h"

namespace game {

class EarthShard : public StaffShot {
public:
    static constexpr const char* SCENE_PATH = "scenes/weapons/projectiles/EarthShard";
    EarthShard() : StaffShot(STAFF_SHOT_KINDS[0]) {}
};

}  // namespace game
