/*
 * Turns input events into named actions that can be asked about at any time. parse_event updates
 * the keys, mouse buttons and pointer, then holds or lets go of each action bound to the event;
 * the is_action methods read the result. An action is pressed while at least one source holds it,
 * and presses and releases are stamped with the tick and frame counts of the current SceneTree,
 * which is how the "just" queries work. actions_ and order_ must always hold the same names.
 */
#include "engine/input/Input.h"

#include <algorithm>

#include "engine/core/SceneTree.h"
#include "engine/input/KeyNames.h"
#include "engine/os/OS.h"

namespace eng {

namespace {

const StepInfo& step_info() {
    static const StepInfo none;
    SceneTree* tree = SceneTree::current();
    // Without a current tree all counts read as zero, so callers need no check.
    return tree ? tree->step_info() : none;
}

int button_bit(MouseButton b) {
    int n = static_cast<int>(b);
    // Button 1 gives bit value 1, button 3 gives 4. A button outside 1 to 30 gives 0, which
    // changes nothing in the mask and never reads as pressed.
    return n >= 1 && n <= 30 ? 1 << (n - 1) : 0;
}

}  // namespace

Input& Input::get() {
    static Input in;
    return in;
}

void Input::reset() {
    actions_.clear();
    order_.clear();
    keys_.clear();
    mouse_mask_ = 0;
    pointer_ = {};
    canvas_to_world_ = nullptr;
    cursor_visible_ = true;
}

// ---- action map ----

Input::ActionState* Input::find(const std::string& action) {
    auto it = actions_.find(action);
    return it == actions_.end() ? nullptr : &it->second;
}

const Input::ActionState* Input::find(const std::string& action) const {
    auto it = actions_.find(action);
    return it == actions_.end() ? nullptr : &it->second;
}

void Input::add_action(const std::string& action) {
    if (actions_.count(action)) return;
    actions_.emplace(action, ActionState{});
    // The map has no order to rely on, so this list keeps the order in which actions were added.
    order_.push_back(action);
}

void Input::erase_action(const std::string& action) {
    if (!actions_.erase(action)) return;
    // The name is sure to be found, since both containers are only ever changed together.
    order_.erase(std::find(order_.begin(), order_.end(), action));
}

bool Input::has_action(const std::string& action) const { return actions_.count(action) != 0; }

std::vector<std::string> Input::get_actions() const { return order_; }

bool Input::event_matches(const InputEvent& binding, const InputEvent& ev) {
    if (binding.type != ev.type) return false;
    switch (binding.type) {
        case InputEventType::Key:
            // A binding with a physical key is compared by that key alone; the logical key counts
            // only for bindings without one.
            if (binding.physical_key != Key::Unknown) return ev.physical_key == binding.physical_key;
            return binding.logical_key != 0 && ev.logical_key == binding.logical_key;
        case InputEventType::MouseButton:
            return binding.button != MouseButton::None && ev.button == binding.button;
        default: return false;
    }
}

void Input::action_add_event(const std::string& action, const InputEvent& ev) {
    ActionState* st = find(action);
    if (!st || (ev.type != InputEventType::Key && ev.type != InputEventType::MouseButton)) return;
    // The same input is stored once per action.
    if (action_has_event(action, ev)) return;
    InputEvent stored = ev;
    // A binding describes which input is meant, not one occurrence of it, so the state of the
    // event passed in is cleared.
    stored.pressed = false;
    stored.echo = false;
    stored.handled = false;
    st->events.push_back(stored);
}

bool Input::action_has_event(const std::string& action, const InputEvent& ev) const {
    const ActionState* st = find(action);
    if (!st) return false;
    for (auto& e : st->events)
        if (event_matches(e, ev) && event_matches(ev, e)) return true;
    return false;
}

void Input::action_erase_event(const std::string& action, const InputEvent& ev) {
    ActionState* st = find(action);
    if (!st) return;
    auto& evs = st->events;
    evs.erase(std::remove_if(evs.begin(), evs.end(),
                             [&](const InputEvent& e) { return event_matches(e, ev) && event_matches(ev, e); }),
              evs.end());
    drop_unbound_holds(*st);
}

void Input::action_erase_events(const std::string& action) {
    ActionState* st = find(action);
    if (!st) return;
    st->events.clear();
    drop_unbound_holds(*st);
}

std::vector<InputEvent> Input::action_get_events(const std::string& action) const {
    const ActionState* st = find(action);
    return st ? st->events : std::vector<InputEvent>{};
}

bool Input::event_is_action(const InputEvent& ev, const std::string& action) const {
    // Action events carry their name and need no binding, but the action must exist.
    if (ev.type == InputEventType::Action) return ev.action == action && has_action(action);
    const ActionState* st = find(action);
    if (!st) return false;
    for (auto& e : st->events)
        if (event_matches(e, ev)) return true;
    return false;
}

bool Input::event_is_action_pressed(const InputEvent& ev, const std::string& action, bool allow_echo) const {
    return ev.pressed && (allow_echo || !ev.echo) && event_is_action(ev, action);
}

bool Input::event_is_action_released(const InputEvent& ev, const std::string& action) const {
    return !ev.pressed && event_is_action(ev, action);
}

std::vector<std::string> Input::actions_for_event(const InputEvent& ev) const {
    std::vector<std::string> out;
    for (auto& name : order_)
        if (event_is_action(ev, name)) out.push_back(name);
    return out;
}

// ---- polled state ----

Input::Source Input::source_of(const InputEvent& ev) {
    if (ev.type == InputEventType::Key) {
        if (ev.physical_key != Key::Unknown) return static_cast<Source>(ev.physical_key);
        // The upper bits keep the kinds apart: logical key 65 becomes 4294967361 and mouse button
        // 1 becomes 8589934593, so a key and a button with the same number are different sources.
        return (Source{1} << 32) + ev.logical_key;
    }
    if (ev.type == InputEventType::MouseButton) return (Source{2} << 32) + static_cast<int>(ev.button);
    return kCodeSource;
}

void Input::hold(ActionState& st, Source src, float strength) {
    bool was_free = st.held.empty();
    st.held.insert(src);
    st.strength = std::clamp(strength, 0.0f, 1.0f);
    // A second key for an action already held is no new press and leaves the stamps alone, though
    // its strength replaces the old one.
    if (!was_free) return;
    const StepInfo& info = step_info();
    // A press during tick work is stamped for the next tick, so all nodes see it there for one
    // full tick. With 7 ticks finished, a press between ticks gets 7, which the coming tick
    // compares with; a press inside that tick gets 8.
    st.press_tick = info.in_physics ? info.physics_ticks + 1 : info.physics_ticks;
    st.press_frame = info.in_frame ? info.frames + 1 : info.frames;
}

void Input::let_go(ActionState& st, Source src) {
    // Only the last source to let go releases the action. Letting go of a source that does not
    // hold it has no effect.
    if (!st.held.erase(src) || !st.held.empty()) return;
    st.strength = 0.0f;
    const StepInfo& info = step_info();
    st.release_tick = info.in_physics ? info.physics_ticks + 1 : info.physics_ticks;
    st.release_frame = info.in_frame ? info.frames + 1 : info.frames;
}

// After a rebind, holds of inputs that no longer belong to the action are let go, so the
// action cannot stay stuck waiting for a release it would no longer recognise.
void Input::drop_unbound_holds(ActionState& st) {
    // Collected first, because let_go erases from the set being looped over.
    std::vector<Source> stale;
    for (Source src : st.held) {
        // Holds made by action_press have no binding to lose.
        if (src == kCodeSource) continue;
        bool bound = false;
        for (auto& e : st.events) bound = bound || source_of(e) == src;
        if (!bound) stale.push_back(src);
    }
    for (Source src : stale) let_go(st, src);
}

void Input::parse_event(const InputEvent& ev) {
    switch (ev.type) {
        case InputEventType::Key:
            if (ev.physical_key != Key::Unknown) {
                if (ev.pressed)
                    keys_.insert(ev.physical_key);
                else
                    keys_.erase(ev.physical_key);
            }
            break;
        case InputEventType::MouseButton:
            pointer_ = ev.position;
            if (ev.pressed)
                mouse_mask_ |= button_bit(ev.button);
            else
                mouse_mask_ &= ~button_bit(ev.button);
            break;
        case InputEventType::MouseMotion:
            pointer_ = ev.position;
            // Motion carries the full button mask, which replaces the tracked one but presses or
            // releases no action.
            mouse_mask_ = ev.button_mask;
            return;
        case InputEventType::ScreenTouch:
        case InputEventType::ScreenDrag: pointer_ = ev.position; return;
        case InputEventType::Action:
            if (ev.pressed)
                action_press(ev.action, ev.strength);
            else
                action_release(ev.action);
            return;
        default: return;
    }
    // A repeated key is still held from its first press, so it must not touch the actions again.
    if (ev.echo) return;
    Source src = source_of(ev);
    for (auto& name : order_) {
        ActionState& st = actions_.at(name);
        bool bound = false;
        for (auto& e : st.events) bound = bound || event_matches(e, ev);
        if (!bound) continue;
        if (ev.pressed)
            hold(st, src, 1.0f);
        else
            let_go(st, src);
    }
}

// Takes back a mouse press as if it had not reached the actions. Unlike let_go it sets no release
// stamp, so no action reads as just released. An action that another source still holds stays
// pressed.
void Input::withdraw_press(const InputEvent& ev) {
    if (ev.type != InputEventType::MouseButton || !ev.pressed || ev.echo) return;
    const Source src = source_of(ev);
    for (auto& name : order_) {
        ActionState& st = actions_.at(name);
        bool bound = false;
        for (auto& e : st.events) bound = bound || event_matches(e, ev);
        if (!bound || !st.held.erase(src) || !st.held.empty()) continue;
        st.strength = 0.0f;
        // A count that is never reached, so the press no longer reads as just made.
        st.press_tick = st.press_frame = UINT64_MAX;
    }
}

bool Input::just(uint64_t tick, uint64_t frame) const {
    const StepInfo& info = step_info();
    // Physics code compares ticks and everything else frames, as one frame may see no tick or
    // several.
    return info.in_physics ? tick == info.physics_ticks : frame == info.frames;
}

bool Input::is_action_pressed(const std::string& action) const {
    const ActionState* st = find(action);
    return st && !st->held.empty();
}

bool Input::is_action_just_pressed(const std::string& action) const {
    const ActionState* st = find(action);
    // The stamp alone decides, so a press that was let go again before the step still shows.
    return st && just(st->press_tick, st->press_frame);
}

bool Input::is_action_just_released(const std::string& action) const {
    const ActionState* st = find(action);
    return st && just(st->release_tick, st->release_frame);
}

float Input::get_action_strength(const std::string& action) const {
    const ActionState* st = find(action);
    return st && !st->held.empty() ? st->strength : 0.0f;
}

void Input::action_press(const std::string& action, float strength) {
    if (ActionState* st = find(action)) hold(*st, kCodeSource, strength);
}

void Input::action_release(const std::string& action) {
    if (ActionState* st = find(action)) let_go(*st, kCodeSource);
}

Vec2 Input::get_vector(const std::string& neg_x, const std::string& pos_x, const std::string& neg_y,
                       const std::string& pos_y) const {
    // Opposite actions held equally cancel to 0. Limiting the length keeps a diagonal (1, 1),
    // about 1.414 long, from being stronger than a straight direction.
    Vec2 v{get_action_strength(pos_x) - get_action_strength(neg_x),
           get_action_strength(pos_y) - get_action_strength(neg_y)};
    return v.limit_length(1.0f);
}

bool Input::is_mouse_button_pressed(MouseButton b) const {
    int bit = button_bit(b);
    return bit != 0 && (mouse_mask_ & bit) != 0;
}

// Lets go of everything, including holds made by code, and each action that was held reads as just
// released.
void Input::release_all() {
    for (auto& name : order_) {
        ActionState& st = actions_.at(name);
        // A copy, since let_go empties the set.
        std::vector<Source> all(st.held.begin(), st.held.end());
        for (Source src : all) let_go(st, src);
    }
    keys_.clear();
    mouse_mask_ = 0;
}

// ---- pointer ----

Vec2 Input::pointer_world_position() const { return canvas_to_world_ ? canvas_to_world_(pointer_) : pointer_; }

void Input::set_cursor_visible(bool visible) {
    // Remembered even when there is no platform to tell.
    cursor_visible_ = visible;
    if (Platform* p = OS::get().platform()) p->set_cursor_visible(visible);
}

// ---- names ----

std::string Input::key_display_name(Key physical, int logical) const {
    Platform* p = OS::get().platform();
    // The physical key wins if both are given; without a platform the built-in names are used.
    if (physical != Key::Unknown) return p ? p->key_name(physical) : default_key_name(physical);
    if (logical == 0) return {};
    return p ? p->logical_key_name(logical) : default_logical_key_name(logical);
}

std::string Input::event_text(const InputEvent& ev) const {
    switch (ev.type) {
        case InputEventType::Key: {
            std::string n = key_display_name(ev.physical_key, ev.logical_key);
            return n.empty() ? "Key" : n;
        }
        case InputEventType::MouseButton: return "Mouse button " + std::to_string(static_cast<int>(ev.button));
        case InputEventType::MouseMotion: return "Mouse motion";
        case InputEventType::ScreenTouch: return "Screen touch " + std::to_string(ev.index);
        case InputEventType::ScreenDrag: return "Screen drag " + std::to_string(ev.index);
        case InputEventType::Action: return "Action " + ev.action;
        case InputEventType::None: break;
    }
    return "None";
}

}  // namespace eng
