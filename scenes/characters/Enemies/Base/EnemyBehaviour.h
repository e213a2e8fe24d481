#pragma once
// EnemyBehaviour: the enemy controller's part for what a free enemy does on its tick once the
// countdowns, statuses, frenzy and guards have run (steps 11 to 18): it finds the player, flies a
// dash, aims, lets a secret guardian act, drops a "ranged" windup that lost its target, runs the
// arm of its kind (a boss its attack cycle instead), then steers round what is not walkable,
// keeps apart from the others and slides.
//
// It holds the blocks the arms and the bosses build from: windups and their marker under the
// body, the four movement patterns (keep-distance shooter, chaser, lunger, ghost), dashes with
// their one hit, and the one way a direct hit reaches the player (with the vampiric heal).
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vec2.h"

namespace game {

class EnemyController;
struct EnemyArm;

class EnemyBehaviour {
public:
    static constexpr double MIN_WINDUP = 0.05;
    static constexpr double MELEE_WINDUP = 0.16;
    static constexpr double LUNGE_WINDUP = 0.24;
    static constexpr int MELEE_FORCE = 110;
    static constexpr int LUNGE_FORCE_BASE = 150;
    static constexpr int LUNGE_FORCE_PER_UNIT = 25;
    static constexpr float DASH_HIT_RANGE = 26.0f;
    static constexpr float RANGED_WINDUP_REACH = 300.0f;  // a "ranged" windup ends beyond it
    static constexpr float BACK_AWAY = 0.75f;
    static constexpr float MOVING_SPEED_SQUARED = 4.0f;
    static constexpr double VAMPIRIC_SHARE = 0.35;
    // The ghost: closes in beyond FAR, backs off sideways within NEAR, circles between.
    static constexpr float GHOST_FAR = 135.0f;
    static constexpr float GHOST_NEAR = 64.0f;
    static constexpr float GHOST_SIDESTEP = 0.35f;
    static constexpr float GHOST_CIRCLE = 0.8f;
    static constexpr float GHOST_SHOT_RANGE = 230.0f;
    static constexpr double GHOST_WINDUP = 0.3;
    static constexpr float GHOST_BOLT_SPEED = 145.0f;
    static constexpr double GHOST_BOLT_SCALE = 0.75;
    static constexpr double GHOST_COOLDOWN = 3.0;
    // The windup marker.
    static constexpr eng::Color MARKER_COLOUR{1.0f, 0.48f, 0.28f, 1.0f};
    static constexpr float MARKER_WIDTH = 1.2f;

    explicit EnemyBehaviour(EnemyController& owner) : owner_(owner) {}

    // Steps 11 to 18 of the tick.
    void tick(double delta);

    // Starts or advances the windup of `tag`; true on the call at which its attack happens (the
    // first call with the same tag after its time ran out). Another running windup is kept.
    bool windup_ready(const std::string& tag, double duration);
    void clear_windup();
    // The marker of a running windup (not "ranged"), drawn as the body's own drawing.
    void draw_marker();

    // The four movement patterns; each sets the velocity, the last three may attack.
    void ranged_ai(eng::Vec2 dir, float dist, float keep_min, float keep_max, float speed);
    void melee_chaser(eng::Vec2 dir, float dist, float attack_range, float speed, int damage,
                      double cooldown);
    void melee_lunger(eng::Vec2 dir, float dist, float hit_range, float trigger_range, float dash_speed,
                      double dash_duration, int damage, double cooldown);
    void ghost_ai(eng::Vec2 dir, float dist);

    // A dash in flight: its fixed velocity for `time`, one hit of `damage` with `force`.
    void start_dash(eng::Vec2 dash_velocity, double time, int damage, int force);
    // The dash's one hit, when the player is within 26 px.
    void try_dash_hit();
    // A direct hit on the player; returns the HP dealt. A vampiric elite heals from it.
    int damage_player(int damage, eng::Vec2 dir, int force);

    // The dash in flight.
    double dash_time = 0.0;
    eng::Vec2 dash_velocity;
    bool dash_can_hit = false;
    int dash_damage = 1;
    int dash_force = LUNGE_FORCE_BASE;

private:
    // Moves the body by its velocity for the tick (steps 12 and 18).
    void slide(double delta);

    EnemyController& owner_;
    const EnemyArm* arm_ = nullptr;  // the kind's row, looked up on the first tick
    bool arm_resolved_ = false;
};

}  // namespace game
