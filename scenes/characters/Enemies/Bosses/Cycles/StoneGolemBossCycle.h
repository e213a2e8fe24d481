#pragma once
// The stone golem's cycle. Each tick starts with its arcane shields: the first at 70 % of its HP
// (2.8 s), the second at 35 % (3.2 s), one stage a tick, each once. At a ready cooldown it takes
// its pattern counter modulo 3: an arm thrown at the player; near (128 px) a ring of 8 rocks, far
// two arms; then, at or below half HP, the beam (a 0.36 s telegraph aimed at the player until its
// last 0.09 s, then 0.64 s sweeping clockwise on screen at 1.55 rad/s, testing its hit every
// 0.18 s), above it a ring of 6 rocks. Free, it walks up to 82 px.
#include "engine/math/Color.h"
#include "engine/math/Vec2.h"

namespace game {

class EnemyController;

struct StoneGolemBossCycle {
    static constexpr const char* TELEGRAPH = "laser_telegraph";
    static constexpr const char* LASER = "laser";
    static constexpr int FIRST_SHIELD_PERCENT = 70;
    static constexpr int SECOND_SHIELD_PERCENT = 35;
    static constexpr double FIRST_SHIELD_TIME = 2.8;
    static constexpr double SECOND_SHIELD_TIME = 3.2;
    static constexpr double TELEGRAPH_TIME = 0.36;
    static constexpr double TELEGRAPH_LOCK = 0.09;
    static constexpr double LASER_TIME = 0.64;
    static constexpr double SWEEP_RATE = 1.55;  // rad/s, toward positive angles
    static constexpr double LASER_TEST_EVERY = 0.18;
    static constexpr double LASER_COOLDOWN = 1.55;
    static constexpr float ARM_SPEED = 145.0f;
    static constexpr double ARM_COOLDOWN = 2.05;
    static constexpr float NEAR_RING_RANGE = 128.0f;
    static constexpr int NEAR_RING_COUNT = 8;
    static constexpr float NEAR_RING_SPEED = 105.0f;
    static constexpr double NEAR_RING_VFX_SCALE = 1.12;
    static constexpr float TWIN_ARM_TURN = 0.12f;
    static constexpr float TWIN_ARM_SPEED = 135.0f;
    static constexpr double SECOND_PATTERN_COOLDOWN = 2.45;
    static constexpr int RING_COUNT = 6;
    static constexpr float RING_SPEED = 95.0f;
    static constexpr double RING_COOLDOWN = 2.35;
    static constexpr float WALK_UNTIL = 82.0f;
    // The shield bubble round (0, -5), pulsing by 8 %.
    static constexpr eng::Vec2 SHIELD_CENTRE{0.0f, -5.0f};
    static constexpr float SHIELD_RADIUS = 22.0f;
    static constexpr float SHIELD_INNER_RADIUS = 18.0f;
    static constexpr double SHIELD_PULSE = 0.08;
    static constexpr double SHIELD_PULSE_RATE = 0.012;  // per millisecond
    static constexpr eng::Color SHIELD_FILL{0.2f, 0.72f, 1.0f, 0.1f};
    static constexpr eng::Color SHIELD_RING{0.36f, 0.84f, 1.0f, 0.92f};
    static constexpr eng::Color SHIELD_INNER_RING{0.72f, 0.94f, 1.0f, 0.44f};
    // The beam: thin and faint while it aims, wide and bright while it burns.
    static constexpr eng::Color BEAM_AIM{0.25f, 0.82f, 1.0f, 0.48f};
    static constexpr eng::Color BEAM_BURN{0.25f, 0.82f, 1.0f, 0.92f};
    static constexpr float BEAM_AIM_WIDTH = 2.0f;
    static constexpr float BEAM_BURN_WIDTH = 5.0f;

    static void run(EnemyController& boss, double delta, eng::Vec2 dir, float dist);
    static void draw(EnemyController& boss);

private:
    static void raise_shields(EnemyController& boss);
    // The attack of the counter's pattern; true when it started the beam.
    static bool attack(EnemyController& boss, eng::Vec2 dir, float dist);
};

}  // namespace game
