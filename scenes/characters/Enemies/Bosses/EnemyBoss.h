#pragma once
// EnemyBoss: the enemy controller's part for what makes a boss a boss, driven by the controller's
// tick: the phase check (step 7), the ground hazards with a redraw every tick (step 9), both of
// them also while the boss is stunned, hurt or dead, and the attack cycle of its id in place of a
// regular arm (step 16). It keeps the action the cycle is in, its time (counted down by the cycle
// alone, so a stun or a hit holds an action where it stands), direction and target, the pattern
// counter, the pending hazards and whether phase II has begun.
//
// It offers the cycles their blocks: boss shots (aimed, fans, rings from +x), the root pattern
// and its hazards, the golem's beam, summons into the boss's room, the usual move and standing.
// It draws the cycle's telegraphs and the hazards over the windup marks, in the boss's frame.
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vec2.h"

namespace eng {
class Node;
}

namespace game {

class EnemyController;
struct BossCycle;

// A ground hazard: it goes off at `pos` (in the world) when `time` runs out.
struct BossHazard {
    eng::Vec2 pos;
    double time;
    float radius;
};

class EnemyBoss {
public:
    static constexpr float SHOT_AHEAD = 12.0f;
    // The root pattern: three hazards round the player, 0.82 s to step out.
    static constexpr double HAZARD_FUSE = 0.82;
    static constexpr float HAZARD_RADIUS = 14.0f;
    static constexpr float HAZARD_REACH_EXTRA = 7.0f;
    static constexpr int HAZARD_DAMAGE = 1;
    static constexpr int HAZARD_FORCE = 140;
    static constexpr eng::Vec2 ROOT_OFFSETS[3] = {{0.0f, 0.0f}, {24.0f, 10.0f}, {-22.0f, -12.0f}};
    // The beam.
    static constexpr float BEAM_LENGTH = 250.0f;
    static constexpr uint32_t BEAM_MASK = 1;
    static constexpr float BEAM_BAND = 10.0f;
    static constexpr float BEAM_SHORTEST = 0.03f;
    static constexpr int BEAM_DAMAGE = 1;
    static constexpr int BEAM_FORCE = 160;
    // Phase II: the boss's own drawing flares and settles.
    static constexpr eng::Color PHASE_TINT{1.35f, 1.15f, 0.88f, 1.0f};
    static constexpr double PHASE_TINT_IN = 0.1;
    static constexpr double PHASE_TINT_OUT = 0.24;
    // The hazards' look: a disc whose alpha rises over the first 0.5 s of the fuse, and a ring.
    static constexpr eng::Color HAZARD_FILL{0.2f, 0.62f, 0.22f, 0.34f};
    static constexpr double HAZARD_ALPHA_RISE = 0.5;
    static constexpr eng::Color HAZARD_RING{0.52f, 0.94f, 0.4f, 0.9f};
    static constexpr int HAZARD_RING_SEGMENTS = 20;

    explicit EnemyBoss(EnemyController& owner) : owner_(owner) {}

    // --- the tick ---
    // Step 7: phase II once, at half HP (never at 0 HP, never with a max HP of 0).
    void update_phase_state();
    // Step 9: fuses burn, walked last to first; spent hazards go off and go. Asks for a redraw.
    void update_hazards(double delta);
    // Step 16: the cycle of the boss's id with the unit direction and distance to the player.
    void physics(double delta, eng::Vec2 dir, float dist);

    // --- shots ---
    // One boss shot, added at once under the current scene, 12 px ahead along the direction.
    void spawn_boss_projectile(eng::Vec2 dir, float speed, int damage, const std::string& variant);
    // Shot i of n at 2 pi i / n from +x; nothing for n <= 0.
    void spawn_radial_projectiles(int count, float speed, int damage, const std::string& variant);
    // Shot i of n along `dir` turned by (i - (n - 1) / 2) x spacing; nothing for n <= 0.
    void spawn_boss_fan(eng::Vec2 dir, int count, float spacing, float speed, int damage,
                        const std::string& variant);

    // --- hazards, beam, summons ---
    // Three hazards at the player, +(24, 10) and +(-22, -12); nothing without a player.
    void spawn_root_pattern();
    // The beam's length along `action_dir`: to the first solid body within 250 px.
    float beam_length() const;
    // One unit along the beam, force 160, when the player is within 10 px of it.
    void laser_damage_player();
    // An ordinary enemy of `scene_path` added at once to the boss's room at its position plus
    // `offset`, in `boss_minion` and counted by the room; null when it cannot be made.
    eng::Node* spawn_themed_minion(const std::string& scene_path, eng::Vec2 offset);

    // --- moves ---
    // Walkable steering, one slide, the flip by the velocity and move or idle.
    void usual_move(double delta);
    // Stands in an action: no velocity, idle, no slide.
    void stand();
    // Keeps its distance: toward the player at its move speed farther than `far`, away at
    // `away_factor` of it closer than `near`, still between (the velocity alone; the usual move
    // follows).
    void keep_range(eng::Vec2 dir, float dist, float near, float far, float away_factor);
    // Starts an action of `time` seconds.
    void start_action(const std::string& name, double time);
    // Whether the action has run out after counting down the tick's time.
    bool count_down(double delta);

    // The telegraphs of the cycle and the pending hazards.
    void draw();

    std::string action;  // "" while free to choose
    double action_time = 0.0;
    eng::Vec2 action_dir{1.0f, 0.0f};
    eng::Vec2 target;
    int pattern = 0;
    std::vector<BossHazard> hazards;
    bool phase_two = false;
    float beam_length_cache = BEAM_LENGTH;

private:
    const BossCycle* cycle();
    void go_off(const BossHazard& h);
    void flare();

    EnemyController& owner_;
    const BossCycle* cycle_ = nullptr;
    bool cycle_resolved_ = false;
};

}  // namespace game
