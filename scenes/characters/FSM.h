#pragma once
// FiniteStateMachine: a small named-state machine that lives as the child "FiniteStateMachine"
// of a Character and gives it per-tick state logic, transitions and enter/exit hooks.
//
// States are numbered 0, 1, 2 ... in registration order; subclasses register theirs in their
// constructor. The machine is inert while `state` is -1; a subclass sets the first state once
// ready. Every physics tick after that: _state_logic, then _get_transition, and a result that is
// neither -1 nor the current state is set.
#include <map>
#include <string>

#include "engine/core/Node.h"

namespace eng {
class AnimationPlayer;
}

namespace game {

class Character;

class FiniteStateMachine : public eng::Node {
public:
    static constexpr const char* NODE_NAME = "FiniteStateMachine";

    FiniteStateMachine();

    std::map<std::string, int> states;
    int previous_state = -1;

    int get_state() const { return state_; }
    // Exit hook with the old state, previous_state = old, state = new, enter hook with both.
    // Setting the current state again runs both hooks again.
    virtual void set_state(int new_state);
    // The id of a registered name; -1 when there is none.
    int state_id(const std::string& name) const;
    // Sets a registered state by name; false (nothing changes) for an unknown name.
    bool set_state_by_name(const std::string& name);
    // Whether the machine is in the state of that name.
    bool is_in(const std::string& name) const;

    // The owning character (the parent node) and its animation player child.
    Character* parent() const;
    eng::AnimationPlayer* animation_player() const;

    void _physics_process(double delta) override;

protected:
    virtual void _state_logic(double delta) {}
    virtual int _get_transition() { return -1; }
    // Registers the name under the next id.
    virtual void _add_state(const std::string& new_state);
    virtual void _enter_state(int previous, int new_state) {}
    virtual void _exit_state(int state_exited) {}

private:
    int state_ = -1;
    mutable eng::Ref<eng::Node> animation_player_;
};

}  // namespace game
