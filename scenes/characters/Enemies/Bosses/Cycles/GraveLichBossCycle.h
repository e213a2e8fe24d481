#pragma once
// The grave lich's cycle, without actions. When the summon is due and the room holds fewer than
// 3 boss minions (4 in phase II) it plays its attack and raises a ghost when its counter modulo 3
// is 0, else a skeleton, on its right for an even counter and its left for an odd one, every
// 5.0 s (3.8 s in phase II). At a ready cooldown it plays its attack, casts (the necromantic
// flash) and takes the counter's pattern modulo 3: a fan of dark bolts, a ring of dark bolts
// (both larger in phase II) and a root pattern under the player; only attacks advance the
// counter. It keeps between 90 and 150 px, backing off at 0.7 of its speed.
#include <array>

#include "engine/math/Vec2.h"
#include "scenes/characters/Enemies/Bosses/Cycles/BossVolley.h"
#include "scenes/characters/Enemies/Projectiles/HostileShotScenes.h"

namespace game {

class EnemyController;

struct GraveLichBossCycle {
    static constexpr const char* GHOST_SCENE = "scenes/characters/Enemies/Ghost/Ghost";
    static constexpr const char* SKELETON_SCENE = "scenes/characters/Enemies/Skeleton/Skeleton";
    static constexpr eng::Vec2 EVEN_OFFSET{20.0f, 8.0f};
    static constexpr eng::Vec2 ODD_OFFSET{-20.0f, 8.0f};
    static constexpr int MINION_CAP = 3;
    static constexpr int MINION_CAP_PHASE_TWO = 4;
    static constexpr double SUMMON_EVERY = 5.0;
    static constexpr double SUMMON_EVERY_PHASE_TWO = 3.8;
    static constexpr const char* CAST_VFX = "necro_cast";
    static constexpr double CAST_VFX_SCALE = 1.1;
    static constexpr float WALK_BEYOND = 150.0f;
    static constexpr float BACK_OFF_WITHIN = 90.0f;
    static constexpr float BACK_OFF_FACTOR = 0.7f;

    // clang-format off
    static constexpr std::array<BossVolley, 3> PATTERNS = {{
        // shape              shot             n  n II  spacing  speed   scale  cd    cd II
        {VolleyShape::Fan,   DARK_BOLT_SCENE, 5, 7,    0.16f,   150.0f, 1.0,  2.4,  2.0},
        {VolleyShape::Ring,  DARK_BOLT_SCENE, 8, 12,   0.0f,    125.0f, 0.85, 2.65, 2.65},
        {VolleyShape::Roots, nullptr,         0, 0,    0.0f,    0.0f,   1.0,  3.0,  3.0},
    }};
    // clang-format on

    static void run(EnemyController& boss, double delta, eng::Vec2 dir, float dist);
};

}  // namespace game
