/*
 * Ties the player's control to its animations: while idle or moving, each logic step reads input
 * and then moves the player, and the resulting speed picks the next state. No transition here
 * leads to hurt or dead; those are set from elsewhere, and entering either cancels the attack.
 */
#include "scenes/characters/Player/PlayerFSM.h"

#include "engine/render/AnimationPlayer.h"
#include "scenes/characters/Player/Player.h"

namespace game {

PlayerFSM::PlayerFSM() {
    // The order must match the State enum, whose values serve as the state numbers.
    _add_state("idle");
    _add_state("move");
    _add_state("hurt");
    _add_state("dead");
}

Player* PlayerFSM::player() const {
    return dynamic_cast<Player*>(get_parent());
}

void PlayerFSM::_ready() {
    set_state(IDLE);
}

void PlayerFSM::_state_logic(double delta) {
    int s = get_state();
    if (s != IDLE && s != MOVE) return;
    if (Player* p = player()) {
        p->get_input();
        p->move();
    }
}

int PlayerFSM::_get_transition() {
    Player* p = player();
    float speed = p ? p->velocity.length() : 0.0f;
    switch (get_state()) {
        case IDLE:
            // Both speed tests are strict, so a speed of exactly 10 keeps the current state.
            return speed > MOVE_THRESHOLD ? MOVE : -1;
        case MOVE:
            return speed < MOVE_THRESHOLD ? IDLE : -1;
        case HURT: {
            eng::AnimationPlayer* ap = animation_player();
            // Without an animation player, hurt ends at the next check instead of locking control.
            return (!ap || !ap->is_playing()) ? IDLE : -1;
        }
        default:
            return -1;
    }
}

void PlayerFSM::_enter_state(int previous, int new_state) {
    eng::AnimationPlayer* ap = animation_player();
    switch (new_state) {
        case IDLE:
            if (ap) ap->play("idle");
            break;
        case MOVE:
            if (ap) ap->play("move");
            break;
        case HURT:
            // A hit while already hurt starts the hurt animation over.
            if (ap) {
                ap->stop();
                ap->play("hurt");
            }
            if (Player* p = player()) p->cancel_attack();
            break;
        case DEAD:
            if (ap) ap->play("dead");
            if (Player* p = player()) p->cancel_attack();
            break;
        default:
            break;
    }
}

}  // namespace game
