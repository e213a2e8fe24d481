#pragma once
// The minotaur's cycle. Close in (40 px) at a ready cooldown it winds up a swing ("minotaur_swing",
// 0.22 s, the marks under it), hits and steps back; a swing whose condition lapses is dropped.
// Otherwise, within 265 px at a ready cooldown, it telegraphs a charge for 0.48 s (a bar ahead of
// it, tracking the player until the last 0.16 s), charges at 290 px/s for up to 0.68 s with one
// hit, and stands stunned 0.52 s when the charge hits a wall or runs out. Else it walks up to
// 56 px.
#include "engine/math/Color.h"
#include "engine/math/Vec2.h"

namespace game {

class EnemyController;

struct MinotaurBossCycle {
    static constexpr const char* TELEGRAPH = "charge_telegraph";
    static constexpr const char* CHARGE = "charge";
    static constexpr const char* STUNNED = "stunned";
    static constexpr const char* SWING_TAG = "minotaur_swing";
    static constexpr double SWING_WINDUP = 0.22;
    static constexpr float SWING_RANGE = 40.0f;
    static constexpr int SWING_DAMAGE = 1;
    static constexpr int SWING_FORCE = 190;
    static constexpr double SWING_COOLDOWN = 1.1;
    static constexpr float STEP_BACK_SPEED = 28.0f;
    static constexpr float CHARGE_RANGE = 265.0f;
    static constexpr double TELEGRAPH_TIME = 0.48;
    static constexpr double TELEGRAPH_LOCK = 0.16;  // the last part of the telegraph, aim locked
    static constexpr double CHARGE_COOLDOWN = 2.05;
    static constexpr double CHARGE_COOLDOWN_PHASE_TWO = 1.95;
    static constexpr double CHARGE_TIME = 0.68;
    static constexpr float CHARGE_SPEED = 290.0f;
    static constexpr float CHARGE_HIT_RANGE = 28.0f;
    static constexpr int CHARGE_DAMAGE = 2;
    static constexpr int CHARGE_FORCE = 270;
    static constexpr double STUNNED_TIME = 0.52;
    static constexpr float WALK_UNTIL = 56.0f;
    // The telegraph bar across the charge direction, 13 px ahead.
    static constexpr float BAR_AHEAD = 13.0f;
    static constexpr float BAR_HALF = 5.0f;
    static constexpr float BAR_WIDTH = 1.6f;
    static constexpr eng::Color BAR_COLOUR{0.96f, 0.42f, 0.22f, 0.86f};

    static void run(EnemyController& boss, double delta, eng::Vec2 dir, float dist);
    static void draw(EnemyController& boss);
};

}  // namespace game
