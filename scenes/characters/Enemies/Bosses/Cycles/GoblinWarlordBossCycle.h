#pragma once
// The goblin warlord's cycle, without actions. When the summon is due and the room holds fewer
// boss minions than its cap (2, 3 in phase II) it plays its attack and calls an archer on its
// left (even counter) or a goblin on its right (odd), every 5.4 s (4.2 s in phase II). At a ready
// cooldown it plays its attack and fires the counter's pattern modulo 3: a fan of fireballs, a
// centred fan of dark bolts at 0.18 rad and a ring of fireballs, all larger in phase II; only
// attacks advance the counter. It keeps between 72 and 118 px, backing off at 0.72 of its speed.
#include <array>

#include "engine/math/Vec2.h"
#include "scenes/characters/Enemies/Bosses/Cycles/BossVolley.h"
#include "scenes/characters/Enemies/Projectiles/HostileShotScenes.h"

namespace game {

class EnemyController;

struct GoblinWarlordBossCycle {
    static constexpr const char* ARCHER_SCENE = "scenes/characters/Enemies/Archer/Archer";
    static constexpr const char* GOBLIN_SCENE = "scenes/characters/Enemies/Goblin/Goblin";
    static constexpr eng::Vec2 ARCHER_OFFSET{-20.0f, 10.0f};
    static constexpr eng::Vec2 GOBLIN_OFFSET{20.0f, 10.0f};
    static constexpr int MINION_CAP = 2;
    static constexpr int MINION_CAP_PHASE_TWO = 3;
    static constexpr double SUMMON_EVERY = 5.4;
    static constexpr double SUMMON_EVERY_PHASE_TWO = 4.2;
    static constexpr float WALK_BEYOND = 118.0f;
    static constexpr float BACK_OFF_WITHIN = 72.0f;
    static constexpr float BACK_OFF_FACTOR = 0.72f;

    // clang-format off
    static constexpr std::array<BossVolley, 3> PATTERNS = {{
        // shape                  shot             n  n II  spacing  speed   scale  cd   cd II
        {VolleyShape::Fan,       FIREBALL_SCENE,  3, 5,    0.15f,   165.0f, 1.0,  2.5, 2.1},
        {VolleyShape::ScaledFan, DARK_BOLT_SCENE, 3, 5,    0.18f,   185.0f, 0.85, 2.3, 2.3},
        {VolleyShape::Ring,      FIREBALL_SCENE,  7, 10,   0.0f,    125.0f, 0.8,  2.7, 2.7},
    }};
    // clang-format on

    static void run(EnemyController& boss, double delta, eng::Vec2 dir, float dist);
};

}  // namespace game
