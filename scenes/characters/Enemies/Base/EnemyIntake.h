#pragma once
// EnemyIntake: the enemy controller's part for typed hits. Each typed hit marks the enemy's kind
// discovered (blocked and ignored hits too), turns units into HP, applies the affinity rows and
// passes what is left to the HP intake of Character; a melee hit that removed HP asks for a hit
// stop. It also keeps the stone golem's arcane shield and the bosses' affinity pop-ups.
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "scenes/characters/Enemies/Base/EnemyAffinities.h"

namespace game {

class EnemyController;

class EnemyIntake {
public:
    static constexpr double HEAVY_HIT_STOP = 0.04;
    static constexpr double LIGHT_HIT_STOP = 0.022;
    static constexpr int HEAVY_HIT_HP = 20;
    static constexpr double HIT_STOP_SCALE = 0.12;
    static constexpr double POPUP_COOLDOWN = 0.22;
    static constexpr double SHIELD_FLASH_COOLDOWN = 0.14;
    static constexpr const char* SHIELD_TITLE = "ARCANE SHIELD";
    static constexpr const char* SHIELD_SUBTITLE = "Magic blocked - use melee or wait it out";
    static constexpr eng::Color SHIELD_COLOUR{0.45f, 0.82f, 1.0f, 1.0f};

    explicit EnemyIntake(EnemyController& owner) : owner_(owner) {}

    // The HP removed (0: blocked, immune window, or already dead).
    int take(HitKind hit, int units, eng::Vec2 dir, int force, const std::string& element = "arcane");

    void activate_golem_magic_shield(double duration);
    // The boss pop-up: dropped for non-bosses, during its cooldown and without a current scene.
    void show_affinity_feedback(const std::string& text, eng::Color colour);
    // Tick step 3 and 4: the feedback cooldowns and the shield's time run down.
    void advance(double delta);
    bool shield_up() const { return golem_magic_shield_time > 0.0; }

    double golem_magic_shield_time = 0.0;
    int golem_shield_stage = 0;
    double shield_hit_feedback_cd = 0.0;
    double affinity_feedback_cd = 0.0;

private:
    void shield_hit();

    EnemyController& owner_;
};

}  // namespace game
