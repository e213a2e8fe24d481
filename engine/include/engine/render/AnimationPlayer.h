#pragma once
// Plays keyframe animations by name on the nodes under its root (its parent by default).
// Method keys are called once each time the play head passes them; property tracks are
// applied every step. By convention an animation named "RESET" holds the rest values:
// apply_reset() sets them.
#include <map>
#include <string>

#include "engine/core/Signal.h"
#include "engine/render/Animation.h"

namespace eng {

class AnimationPlayer : public Node {
public:
    using Node::Node;

    std::string root_node = "..";
    double speed_scale = 1.0;
    // Advance in physics ticks instead of frames.
    bool process_in_physics = false;
    // Played when the player becomes ready (empty: none).
    std::string autoplay;

    void add_animation(const std::string& name, AnimationRef anim);
    bool has_animation(const std::string& name) const;
    AnimationRef get_animation(const std::string& name) const;
    void remove_animation(const std::string& name);

    // Starts `name` from the beginning, or continues it when it is already playing; an empty name
    // replays the current one. Unknown names do nothing.
    void play(const std::string& name = {}, double custom_speed = 1.0);
    // Stops; the nodes keep the values they had. With reset the position returns to 0.
    void stop(bool reset = true);
    bool is_playing() const { return playing_; }
    const std::string& get_current_animation() const { return playing_ ? current_ : empty_; }
    const std::string& get_assigned_animation() const { return current_; }
    double get_current_animation_position() const { return pos_; }
    double get_current_animation_length() const;
    // Jumps to a time; with update the properties are applied at once (no calls fire).
    void seek(double time, bool update = true);
    void apply_reset();

    // Advances the current animation by `delta` seconds (scaled by the speeds).
    void advance(double delta);

    Signal<std::string> animation_started;
    Signal<std::string> animation_finished;

    void _ready() override;
    void _process(double delta) override {
        if (!process_in_physics) advance(delta);
    }
    void _physics_process(double delta) override {
        if (process_in_physics) advance(delta);
    }

private:
    Node* root() const;

    std::map<std::string, AnimationRef, std::less<>> anims_;
    std::string current_;
    std::string empty_;
    double pos_ = 0.0;
    double speed_ = 1.0;
    bool playing_ = false;
    uint64_t generation_ = 0;  // changes whenever play/stop changes what runs
};

}  // namespace eng
