#pragma once
// The dire werewolf's cycle. Free, in phase II only, when the summon is due and the room holds
// fewer than 2 boss minions it calls a wolf on its left and a warg on its right without an attack
// (so the room can hold 3), every 6.2 s; its summon cooldown has run since it appeared, cut to
// 1.2 s at the phase change. Within 42 px at a ready cooldown it winds up a swipe ("wolf_swipe",
// 0.18 s, the marks under it), standing, then hits; a wind-up whose condition lapses is dropped.
// Otherwise, within 280 px at a ready cooldown, it telegraphs a pounce for 0.44 s (0.34 s in
// phase II), aiming at the player until the last 0.1 s, then pounces at 315 px/s (345 in phase
// II) for up to 0.34 s with one hit, keeping its facing, until a wall stops it; the pounce's end
// sets the cooldown. Else it walks up to 58 px.
#include "engine/math/Vec2.h"

namespace game {

class EnemyController;

struct DireWerewolfBossCycle {
    static constexpr const char* TELEGRAPH = "wolf_pounce_telegraph";
    static constexpr const char* POUNCE = "wolf_pounce";
    static constexpr const char* WOLF_SCENE = "scenes/characters/Enemies/Wolf/Wolf";
    static constexpr const char* WARG_SCENE = "scenes/characters/Enemies/Warg/Warg";
    static constexpr eng::Vec2 WOLF_OFFSET{-18.0f, 8.0f};
    static constexpr eng::Vec2 WARG_OFFSET{18.0f, 8.0f};
    static constexpr int MINION_CAP = 2;
    static constexpr double SUMMON_EVERY = 6.2;
    static constexpr const char* SWIPE_TAG = "wolf_swipe";
    static constexpr double SWIPE_WINDUP = 0.18;
    static constexpr float SWIPE_RANGE = 42.0f;
    static constexpr int SWIPE_DAMAGE = 1;
    static constexpr int SWIPE_FORCE = 180;
    static constexpr double SWIPE_COOLDOWN = 0.95;
    static constexpr float POUNCE_RANGE = 280.0f;
    static constexpr double TELEGRAPH_TIME = 0.44;
    static constexpr double TELEGRAPH_TIME_PHASE_TWO = 0.34;
    static constexpr double TELEGRAPH_LOCK = 0.1;  // the last part of the telegraph, aim locked
    static constexpr double POUNCE_TIME = 0.34;
    static constexpr float POUNCE_SPEED = 315.0f;
    static constexpr float POUNCE_SPEED_PHASE_TWO = 345.0f;
    static constexpr float POUNCE_HIT_RANGE = 29.0f;
    static constexpr int POUNCE_DAMAGE = 2;
    static constexpr int POUNCE_FORCE = 230;
    static constexpr double POUNCE_COOLDOWN = 1.75;
    static constexpr double POUNCE_COOLDOWN_PHASE_TWO = 1.35;
    static constexpr float WALK_UNTIL = 58.0f;

    static void run(EnemyController& boss, double delta, eng::Vec2 dir, float dist);

private:
    static void pounce(EnemyController& boss, double delta);
};

}  // namespace game
