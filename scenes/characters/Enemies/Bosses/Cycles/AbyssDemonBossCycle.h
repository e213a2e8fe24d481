#pragma once
// The abyss demon's cycle, without actions or summons. At a ready cooldown it plays its attack,
// casts (the warlock's flash) and takes the counter's pattern modulo 4: a fan of fireballs, a fan
// of dark bolts, a ring of fireballs and a ring of dark bolts (the fireballs more and the fan
// sooner in phase II). Closer than 62 px with its next attack more than 0.65 s away it backs
// straight off at full speed; farther than 142 px it closes in; otherwise it circles the player
// at 0.72 of its speed, along the direction to the player turned a quarter turn toward +y:
// counter-clockwise on screen.
#include <array>

#include "engine/math/Vec2.h"
#include "scenes/characters/Enemies/Bosses/Cycles/BossVolley.h"
#include "scenes/characters/Enemies/Projectiles/HostileShotScenes.h"

namespace game {

class EnemyController;

struct AbyssDemonBossCycle {
    static constexpr const char* CAST_VFX = "warlock_cast";
    static constexpr double CAST_VFX_SCALE = 1.05;
    static constexpr float BACK_OFF_WITHIN = 62.0f;
    static constexpr double BACK_OFF_WHILE_COOLDOWN_ABOVE = 0.65;
    static constexpr float WALK_BEYOND = 142.0f;
    static constexpr float CIRCLE_FACTOR = 0.72f;

    // clang-format off
    static constexpr std::array<BossVolley, 4> PATTERNS = {{
        // shape             shot             n   n II  spacing  speed   scale  cd   cd II
        {VolleyShape::Fan,  FIREBALL_SCENE,  5,  7,    0.13f,   185.0f, 1.0,  2.2, 1.8},
        {VolleyShape::Fan,  DARK_BOLT_SCENE, 5,  5,    0.23f,   165.0f, 1.0,  2.1, 2.1},
        {VolleyShape::Ring, FIREBALL_SCENE,  10, 14,   0.0f,    125.0f, 0.85, 2.6, 2.6},
        {VolleyShape::Ring, DARK_BOLT_SCENE, 12, 12,   0.0f,    145.0f, 0.85, 2.4, 2.4},
    }};
    // clang-format on

    static void run(EnemyController& boss, double delta, eng::Vec2 dir, float dist);
};

}  // namespace game
