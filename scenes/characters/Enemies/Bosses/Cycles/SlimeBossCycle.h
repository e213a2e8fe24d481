#pragma once
// The mother slimes' cycle (the blue and the green share it). When the summon is due and the room
// holds fewer than 4 boss minions, the boss stops, plays its attack and calls two small slimes
// that split on death, one on each side (so the room can hold 5); otherwise it lunges: within
// 145 px at a ready cooldown it winds up and dashes through the player, else it walks up to
// 42 px. The boss part then makes its usual move.
#include "engine/math/Vec2.h"

namespace game {

class EnemyController;

struct SlimeBossCycle {
    static constexpr int MINION_CAP = 4;
    static constexpr eng::Vec2 LEFT_MINION{-18.0f, 8.0f};
    static constexpr eng::Vec2 RIGHT_MINION{18.0f, 8.0f};
    static constexpr double SUMMON_EVERY = 5.2;
    static constexpr double SUMMON_ABILITY_FLOOR = 0.8;
    static constexpr float HIT_RANGE = 42.0f;
    static constexpr float TRIGGER_RANGE = 145.0f;
    static constexpr float DASH_SPEED = 165.0f;
    static constexpr double DASH_TIME = 0.3;
    static constexpr int DAMAGE = 1;
    static constexpr double COOLDOWN = 1.55;

    static void run(EnemyController& boss, double delta, eng::Vec2 dir, float dist);
};

}  // namespace game
