#pragma once
// The forest guardian's cycle, without actions. When the summon is due and the room holds fewer
// than 3 boss minions it calls a wolf (even counter) or a mushroom (odd). At a ready cooldown it
// casts a root pattern under the player (even) or a fan of 5 thorns (odd), and the counter grows;
// a summon and an attack on one tick read the same counter. It walks up to 72 px; closer, with
// the player within 34 px and its cooldown above 1.0 s, it bashes and cuts the cooldown to 1.0 s.
#include "engine/math/Vec2.h"

namespace game {

class EnemyController;

struct ForestGuardianBossCycle {
    static constexpr const char* WOLF_SCENE = "scenes/characters/Enemies/ForestWolf/ForestWolf";
    static constexpr const char* MUSHROOM_SCENE = "scenes/characters/Enemies/ForestMushroom/ForestMushroom";
    static constexpr eng::Vec2 WOLF_OFFSET{18.0f, 8.0f};
    static constexpr eng::Vec2 MUSHROOM_OFFSET{-18.0f, 8.0f};
    static constexpr int MINION_CAP = 3;
    static constexpr double SUMMON_EVERY = 5.8;
    static constexpr double SUMMON_EVERY_PHASE_TWO = 4.6;
    static constexpr double ROOT_COOLDOWN = 3.4;
    static constexpr int THORNS = 5;
    static constexpr float THORN_SPACING = 0.18f;
    static constexpr float THORN_SPEED = 130.0f;
    static constexpr double THORN_COOLDOWN = 2.8;
    static constexpr float WALK_UNTIL = 72.0f;
    static constexpr float BASH_RANGE = 34.0f;
    static constexpr double BASH_COOLDOWN = 1.0;
    static constexpr int BASH_FORCE = 120;

    static void run(EnemyController& boss, double delta, eng::Vec2 dir, float dist);
};

}  // namespace game
