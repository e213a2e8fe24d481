#pragma once
// The action map and the polled input state. The main loop feeds every event here before the
// tree sees it.
//
// Actions are named lists of events (keys by physical code, mouse buttons, wheel steps); any of
// them triggers the action. An action is held while any of its inputs is held (W and Up both
// bound: letting go of one keeps it pressed), or while code holds it.
//
// "Just pressed" and "just released" answer per physics tick inside a tick and per frame
// everywhere else: a press that arrives between steps is just pressed during the next tick and
// the next frame, exactly once each, even when its release arrives with it (a wheel step).
// A press made from code inside a tick counts for the following tick, one made inside a frame
// for the following frame, so every node sees it exactly once.
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/input/InputEvent.h"

namespace eng {

class Input {
public:
    static Input& get();

    // ---- action map ----
    void add_action(const std::string& action);  // nothing when it exists
    void erase_action(const std::string& action);
    bool has_action(const std::string& action) const;
    std::vector<std::string> get_actions() const;  // in order of creation
    // Adds an event (a key or mouse-button event; its press state is ignored). Nothing when the
    // action does not exist or already holds an equivalent event.
    void action_add_event(const std::string& action, const InputEvent& ev);
    void action_erase_event(const std::string& action, const InputEvent& ev);
    void action_erase_events(const std::string& action);
    std::vector<InputEvent> action_get_events(const std::string& action) const;
    bool action_has_event(const std::string& action, const InputEvent& ev) const;

    // Whether `ev` is an input of the bound event `binding`: keys by physical code (by logical
    // code when the binding has no physical code), mouse buttons and wheel steps by button.
    static bool event_matches(const InputEvent& binding, const InputEvent& ev);
    // Whether `ev` belongs to the action (also an Action event naming it).
    bool event_is_action(const InputEvent& ev, const std::string& action) const;
    bool event_is_action_pressed(const InputEvent& ev, const std::string& action, bool allow_echo = false) const;
    bool event_is_action_released(const InputEvent& ev, const std::string& action) const;
    // The actions an event belongs to, in order of creation.
    std::vector<std::string> actions_for_event(const InputEvent& ev) const;

    // ---- polled state ----
    void parse_event(const InputEvent& ev);
    // Takes back what a mouse-button press did to the actions, as if it had never reached
    // them: a press an interface control took (a click on a button, a strip cell, a chest) is
    // not also an attack. No release follows; the button itself still reads as held.
    void withdraw_press(const InputEvent& ev);
    bool is_action_pressed(const std::string& action) const;
    bool is_action_just_pressed(const std::string& action) const;
    bool is_action_just_released(const std::string& action) const;
    float get_action_strength(const std::string& action) const;
    // Presses and releases from code (touch buttons, scripted input). Nothing for an action
    // that does not exist. A code release lets go of the code's hold only.
    void action_press(const std::string& action, float strength = 1.0f);
    void action_release(const std::string& action);
    // (pos_x - neg_x, pos_y - neg_y) of the actions' strengths, capped at length 1.
    Vec2 get_vector(const std::string& neg_x, const std::string& pos_x, const std::string& neg_y,
                    const std::string& pos_y) const;
    bool is_key_pressed(Key k) const { return keys_.count(k) != 0; }
    bool is_mouse_button_pressed(MouseButton b) const;
    int mouse_button_mask() const { return mouse_mask_; }
    // Lets go of everything held (focus lost, scene change); releases count as just released.
    void release_all();

    // ---- pointer ----
    // Last pointer position (mouse or touch) in logical view coordinates.
    Vec2 pointer_position() const { return pointer_; }
    // The same point in world coordinates, through the transform the camera installs.
    Vec2 pointer_world_position() const;
    void set_canvas_to_world(std::function<Vec2(Vec2)> f) { canvas_to_world_ = std::move(f); }
    void set_cursor_visible(bool visible);
    bool is_cursor_visible() const { return cursor_visible_; }

    // ---- names ----
    // The display name of a key in the current layout: by physical code, else by logical code;
    // "" when there is none.
    std::string key_display_name(Key physical, int logical = 0) const;
    // A short text for any event ("Mouse motion", "Screen touch 0", ...).
    std::string event_text(const InputEvent& ev) const;

    // Forgets every action and all state (tests, restart).
    void reset();

private:
    // Where a hold comes from: a key, a mouse button, or code.
    using Source = int64_t;
    static constexpr Source kCodeSource = -1;
    static Source source_of(const InputEvent& ev);

    struct ActionState {
        std::vector<InputEvent> events;
        std::set<Source> held;
        float strength = 0.0f;
        // The tick and frame in which the last press and release count as "just" happened.
        uint64_t press_tick = UINT64_MAX, press_frame = UINT64_MAX;
        uint64_t release_tick = UINT64_MAX, release_frame = UINT64_MAX;
    };

    ActionState* find(const std::string& action);
    const ActionState* find(const std::string& action) const;
    void hold(ActionState& st, Source src, float strength);
    void let_go(ActionState& st, Source src);
    void drop_unbound_holds(ActionState& st);
    bool just(uint64_t tick, uint64_t frame) const;

    std::unordered_map<std::string, ActionState> actions_;
    std::vector<std::string> order_;
    std::set<Key> keys_;
    int mouse_mask_ = 0;
    Vec2 pointer_;
    std::function<Vec2(Vec2)> canvas_to_world_;
    bool cursor_visible_ = true;
};

}  // namespace eng
