#pragma once
// The thorn dragon's cycle, without actions. In phase II only, when the summon is due and the
// room holds fewer than 2 boss minions, it calls a flying creature on its left and a forest wolf
// on its right without an attack (so the room can hold 3), every 6.0 s; its summon cooldown has
// run since it appeared, cut to 1.4 s at the phase change. At a ready cooldown it plays its
// attack and takes the counter's pattern modulo 3: a fan of thorns at the player, a root pattern
// under the player and a ring of thorns (the fan and the ring larger, the roots sooner again in
// phase II). It keeps between 74 and 128 px, backing off at 0.55 of its speed.
#include <array>

#include "engine/math/Vec2.h"
#include "scenes/characters/Enemies/Bosses/Cycles/BossVolley.h"

namespace game {

class EnemyController;

struct ThornDragonBossCycle {
    static constexpr const char* FLYER_SCENE = "scenes/characters/Enemies/FlyingCreature/FlyingCreature";
    static constexpr const char* WOLF_SCENE = "scenes/characters/Enemies/ForestWolf/ForestWolf";
    static constexpr eng::Vec2 FLYER_OFFSET{-22.0f, 10.0f};
    static constexpr eng::Vec2 WOLF_OFFSET{22.0f, 10.0f};
    static constexpr int MINION_CAP = 2;
    static constexpr double SUMMON_EVERY = 6.0;
    static constexpr float WALK_BEYOND = 128.0f;
    static constexpr float BACK_OFF_WITHIN = 74.0f;
    static constexpr float BACK_OFF_FACTOR = 0.55f;

    // clang-format off
    static constexpr std::array<BossVolley, 3> PATTERNS = {{
        // shape                 shot     n  n II  spacing  speed   scale  cd   cd II
        {VolleyShape::BossFan,  "thorn", 5, 7,    0.16f,   150.0f, 1.0,  2.0, 2.0},
        {VolleyShape::Roots,    nullptr, 0, 0,    0.0f,    0.0f,   1.0,  3.3, 2.8},
        {VolleyShape::BossRing, "thorn", 8, 12,   0.0f,    118.0f, 1.0,  2.6, 2.6},
    }};
    // clang-format on

    static void run(EnemyController& boss, double delta, eng::Vec2 dir, float dist);
};

}  // namespace game
