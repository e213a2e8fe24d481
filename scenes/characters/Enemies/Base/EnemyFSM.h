#pragma once
// EnemyFSM: the state machine of every enemy (child "FiniteStateMachine"). States, in order:
// idle 0, move 1, hurt 2, dead 3. Entering a state plays its animation (with a fallback);
// hurt ends when its animation has stopped or after 0.24 s; dead frees the enemy once its
// animation has ended, but not before 0.15 s and not after 1.0 s, and at once without a sprite.
// Idle and move are chosen by the enemy's locomotion, hurt and dead by the damage intake.
#include <string>

#include "engine/core/Object.h"
#include "scenes/characters/FSM.h"

namespace eng {
class AnimatedSprite2D;
}

namespace game {

class EnemyFSM : public FiniteStateMachine {
public:
    enum State { IDLE = 0, MOVE = 1, HURT = 2, DEAD = 3 };
    static constexpr double HURT_MAX_SECONDS = 0.24;
    static constexpr double DEAD_MIN_SECONDS = 0.15;
    static constexpr double DEAD_MAX_SECONDS = 1.0;

    EnemyFSM();

    double state_time() const { return state_time_; }
    // Plays `primary` when the frame set has it, else `fallback` when given and present.
    void _play_if_available(const std::string& primary, const std::string& fallback = {});

    void _ready() override;

protected:
    void _state_logic(double delta) override;
    int _get_transition() override;
    void _enter_state(int previous, int new_state) override;

private:
    eng::AnimatedSprite2D* sprite();

    double state_time_ = 0.0;
    eng::Ref<eng::AnimatedSprite2D> sprite_;
};

}  // namespace game
