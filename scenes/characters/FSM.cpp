/*
 * Runs a state machine whose subclasses supply the logic, transitions and hooks. Each tick runs
 * the current state's logic first and then asks for a transition, so a change shows in the logic
 * from the next tick.
 */
#include "scenes/characters/FSM.h"

#include "engine/render/AnimationPlayer.h"
#include "scenes/characters/Character.h"

namespace game {

FiniteStateMachine::FiniteStateMachine() : eng::Node(NODE_NAME) {}

void FiniteStateMachine::_add_state(const std::string& new_state) {
    // A repeated name keeps its first id, and as ids come from the map's size, entries must not be
    // removed.
    if (states.count(new_state)) return;
    int id = static_cast<int>(states.size());
    states[new_state] = id;
}

void FiniteStateMachine::set_state(int new_state) {
    int old = state_;
    // The exit hook runs while get_state() still gives the old state, and the enter hook sees the
    // new one. The first change calls the exit hook with -1.
    _exit_state(old);
    previous_state = old;
    state_ = new_state;
    _enter_state(previous_state, new_state);
}

int FiniteStateMachine::state_id(const std::string& name) const {
    auto it = states.find(name);
    return it == states.end() ? -1 : it->second;
}

bool FiniteStateMachine::set_state_by_name(const std::string& name) {
    int id = state_id(name);
    if (id < 0) return false;
    set_state(id);
    return true;
}

bool FiniteStateMachine::is_in(const std::string& name) const {
    int id = state_id(name);
    return id >= 0 && id == state_;
}

Character* FiniteStateMachine::parent() const {
    return dynamic_cast<Character*>(get_parent());
}

eng::AnimationPlayer* FiniteStateMachine::animation_player() const {
    eng::Node* p = get_parent();
    // The cached player is used only while it is still a child of the current parent. A failed
    // search isn't cached, so a player added later is found.
    if (animation_player_ && animation_player_->get_parent() == p)
        return dynamic_cast<eng::AnimationPlayer*>(animation_player_.get());
    animation_player_.reset();
    if (!p) return nullptr;
    for (const auto& c : p->children())
        if (auto* ap = dynamic_cast<eng::AnimationPlayer*>(c.get())) {
            animation_player_ = ap;
            return ap;
        }
    return nullptr;
}

void FiniteStateMachine::_physics_process(double delta) {
    if (state_ == -1) return;
    _state_logic(delta);
    int next = _get_transition();
    if (next != -1 && next != state_) set_state(next);
}

}  // namespace game
