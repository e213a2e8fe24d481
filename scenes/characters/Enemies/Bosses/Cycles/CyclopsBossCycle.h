#pragma once
// The cyclops's cycle. At a ready cooldown it takes its pattern counter modulo 3: a rock at the
// player (three in a fan at or below half HP); near (125 px) a ring of 10 rocks with a stomp within
// 42 px, far a fan of 3; then the jump: a 0.72 s telegraph (a ring where the player stood when it
// began), a dash of up to 0.32 s at 330 px/s that lands within 18 px of that spot, at a wall or
// when its time runs out, and the landing: a ring of 12 rocks and a blow within 46 px. Only the
// jump plays the attack. Free, it walks up to 76 px.
#include "engine/math/Color.h"
#include "engine/math/Vec2.h"

namespace game {

class EnemyController;

struct CyclopsBossCycle {
    static constexpr const char* TELEGRAPH = "jump_telegraph";
    static constexpr const char* DASH = "jump_dash";
    static constexpr double TELEGRAPH_TIME = 0.72;
    static constexpr double DASH_TIME = 0.32;
    static constexpr float DASH_SPEED = 330.0f;
    static constexpr float LANDS_WITHIN = 18.0f;
    static constexpr int LANDING_RING = 12;
    static constexpr float LANDING_RING_SPEED = 118.0f;
    static constexpr double LANDING_VFX_SCALE = 1.28;
    static constexpr float LANDING_HIT_RANGE = 46.0f;
    static constexpr int LANDING_DAMAGE = 2;
    static constexpr int LANDING_FORCE = 210;
    static constexpr double LANDING_COOLDOWN = 2.6;
    static constexpr float SINGLE_SPEED = 150.0f;
    static constexpr float TRIPLE_SPACING = 0.16f;
    static constexpr float TRIPLE_SPEED = 155.0f;
    static constexpr double FIRST_PATTERN_COOLDOWN = 1.9;
    static constexpr float NEAR_RANGE = 125.0f;
    static constexpr int NEAR_RING = 10;
    static constexpr float NEAR_RING_SPEED = 105.0f;
    static constexpr float STOMP_RANGE = 42.0f;
    static constexpr int STOMP_DAMAGE = 2;
    static constexpr int STOMP_FORCE = 190;
    static constexpr float FAR_SPACING = 0.2f;
    static constexpr float FAR_SPEED = 145.0f;
    static constexpr double SECOND_PATTERN_COOLDOWN = 2.4;
    static constexpr float WALK_UNTIL = 76.0f;
    // The ring at the jump's target.
    static constexpr float RING_RADIUS = 18.0f;
    static constexpr int RING_SEGMENTS = 24;
    static constexpr float RING_WIDTH = 2.0f;
    static constexpr eng::Color RING_COLOUR{0.95f, 0.52f, 0.18f, 0.85f};

    static void run(EnemyController& boss, double delta, eng::Vec2 dir, float dist);
    static void draw(EnemyController& boss);

private:
    static void land(EnemyController& boss);
    // The attack of the counter's pattern; true when it began the jump.
    static bool attack(EnemyController& boss, eng::Vec2 dir, float dist);
};

}  // namespace game
