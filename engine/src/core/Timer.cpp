/*
 * Counts down in _process and emits timeout when the time is up, once or repeatedly.
 */
#include "engine/core/Timer.h"

#include "engine/core/SceneTree.h"

namespace eng {

void Timer::start(double seconds) {
    // A positive time also replaces wait_time for later rounds.
    if (seconds > 0.0) wait_time = seconds;
    left_ = wait_time;
    running_ = true;
}

void Timer::_ready() {
    if (autostart) start();
}

void Timer::_process(double delta) {
    if (!running_) return;
    SceneTree* t = get_tree();
    left_ -= (ignore_time_scale && t) ? t->step_info().real_frame_delta : delta;
    if (left_ > 0.0) return;
    // Settled before the emit, so a handler can call start again. Repeating keeps the overshoot:
    // -0.2 with a wait of 1.0 leaves 0.8.
    if (one_shot)
        running_ = false;
    else
        left_ += wait_time;
    timeout.emit();
}

}  // namespace eng
