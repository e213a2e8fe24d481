#pragma once
// PlayerFSM: the player's state machine. States, in registration order: "idle" 0, "move" 1,
// "hurt" 2, "dead" 3. In idle and move the player reads its input and moves; in hurt and dead
// it only glides with friction. Hurt lasts as long as the "hurt" animation; dead is final.
#include "scenes/characters/FSM.h"

namespace game {

class Player;

class PlayerFSM : public FiniteStateMachine {
public:
    enum State { IDLE = 0, MOVE = 1, HURT = 2, DEAD = 3 };
    // Speed (px/s) that separates idle from move.
    static constexpr float MOVE_THRESHOLD = 10.0f;

    PlayerFSM();

    void _ready() override;

protected:
    void _state_logic(double delta) override;
    int _get_transition() override;
    void _enter_state(int previous, int new_state) override;

private:
    Player* player() const;
};

}  // namespace game
