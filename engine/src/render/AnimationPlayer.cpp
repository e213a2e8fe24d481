/*
 * Runs one animation at a time from a named set, moving pos_ forward in advance() and applying
 * properties before the calls for the same stretch of time. generation_ marks the current run:
 * starting, stopping or finishing raises it, and code that has just run a handler compares it to
 * learn whether its run still stands.
 */
#include "engine/render/AnimationPlayer.h"

#include <algorithm>
#include <cmath>

namespace eng {

Node* AnimationPlayer::root() const {
    Node* r = root_node.empty() || root_node == "." ? const_cast<AnimationPlayer*>(this) : get_node(root_node);
    return r;
}

void AnimationPlayer::add_animation(const std::string& name, AnimationRef anim) {
    if (anim) anims_[name] = std::move(anim);
}
bool AnimationPlayer::has_animation(const std::string& name) const { return anims_.count(name) > 0; }
AnimationRef AnimationPlayer::get_animation(const std::string& name) const {
    auto it = anims_.find(name);
    return it == anims_.end() ? nullptr : it->second;
}
void AnimationPlayer::remove_animation(const std::string& name) {
    if (name == current_) stop();
    anims_.erase(name);
}

double AnimationPlayer::get_current_animation_length() const {
    AnimationRef a = get_animation(current_);
    return a ? a->length : 0.0;
}

void AnimationPlayer::_ready() {
    if (!autoplay.empty()) play(autoplay);
}

void AnimationPlayer::play(const std::string& name, double custom_speed) {
    std::string n = name.empty() ? current_ : name;
    AnimationRef a = get_animation(n);
    if (!a) return;
    speed_ = std::max(0.0, custom_speed);
    // Playing the animation that is already running only changes its speed; position and
    // generation stay.
    if (playing_ && n == current_) return;  // continues
    current_ = n;
    pos_ = 0.0;
    playing_ = true;
    uint64_t gen = ++generation_;
    Ref<AnimationPlayer> self(this);
    animation_started.emit(n);
    if (!self || generation_ != gen) return;
    Node* r = root();
    if (!r) return;
    a->apply_properties(*r, 0.0);
    // Starting at -1 includes calls keyed at time 0, which an interval starting at 0 would leave
    // out.
    a->fire_calls(*r, -1.0, 0.0, [&] { return bool(self) && generation_ == gen; });
}

void AnimationPlayer::stop(bool reset) {
    playing_ = false;
    ++generation_;
    if (reset) pos_ = 0.0;
}

// Moves the position without running method calls. The next advance() starts just after it, so a
// call keyed exactly at the sought time is not run.
void AnimationPlayer::seek(double time, bool update) {
    AnimationRef a = get_animation(current_);
    if (!a) return;
    pos_ = std::clamp(time, 0.0, a->length);
    if (update)
        if (Node* r = root()) a->apply_properties(*r, pos_);
}

void AnimationPlayer::apply_reset() {
    AnimationRef a = get_animation("RESET");
    if (!a) return;
    if (Node* r = root()) a->apply_properties(*r, 0.0);
}

void AnimationPlayer::advance(double delta) {
    if (!playing_) return;
    AnimationRef a = get_animation(current_);
    Node* r = root();
    if (!a || !r) return;
    double step = delta * speed_scale * speed_;
    if (step <= 0.0) return;
    uint64_t gen = generation_;
    Ref<AnimationPlayer> self(this);
    auto valid = [&] { return bool(self) && generation_ == gen; };
    double len = std::max(0.0, a->length);
    double from = pos_;
    double to = pos_ + step;
    // A looping animation of length 0 takes the path below and finishes, as the loop here could
    // never use up the step.
    if (a->loop && len > 0.0) {
        // Each pass over the end calls the keys up to the end, then from the start again.
        while (to >= len) {
            a->fire_calls(*r, from, len, valid);
            if (!valid()) return;
            // With length 1.0, position 0.9 and step 0.3, the calls in (0.9, 1.0] run, then to
            // becomes 0.2 and the calls from 0 to 0.2 follow.
            to -= len;
            from = -1.0;  // includes the key at time 0 of the new pass
            if (to < len) break;
        }
        pos_ = to;
        a->apply_properties(*r, pos_);
        a->fire_calls(*r, from, pos_, valid);
        return;
    }
    pos_ = std::min(to, len);
    a->apply_properties(*r, pos_);
    a->fire_calls(*r, from, pos_, valid);
    if (!valid()) return;
    if (to >= len) {
        // Cleared before the signal, so a handler that plays the same animation again starts it
        // from 0 instead of taking the "continues" path.
        playing_ = false;
        ++generation_;
        // Copied because a handler that calls play() changes current_.
        std::string finished = current_;
        animation_finished.emit(finished);
    }
}

}  // namespace eng
