#include "engine/os/MainLoop.h"

#include "engine/input/Input.h"
#include "engine/os/OS.h"

namespace eng {

void MainLoop::dispatch(InputEvent& ev) {
    Input::get().parse_event(ev);
    // A click some node or control took is not also the action bound to that button.
    if (tree_.push_input(ev)) Input::get().withdraw_press(ev);
}

void MainLoop::inject(InputEvent ev) { dispatch(ev); }

bool MainLoop::step(double delta) {
    events_.clear();
    bool open = platform_.poll_events(events_);
    for (auto& ev : events_) dispatch(ev);
    if (!open) return false;

    accumulator_ += delta;
    int ticks = 0;
    const double tick = SceneTree::kPhysicsTickSeconds;
    while (accumulator_ + 1e-9 >= tick && ticks < kMaxTicksPerFrame) {
        tree_.physics_step(tick);
        accumulator_ -= tick;
        ++ticks;
    }
    // Past the catch-up bound the lost time is dropped rather than piling up.
    if (ticks == kMaxTicksPerFrame && accumulator_ > tick) accumulator_ = 0.0;

    tree_.set_draw_fraction(interpolate_ ? tick_fraction() : 1.0);
    tree_.frame_step(delta);
    if (draw_) draw_();
    return !tree_.quit_requested() && !OS::get().quit_requested();
}

double MainLoop::tick_fraction() const {
    const double f = accumulator_ / SceneTree::kPhysicsTickSeconds;
    return f < 0.0 ? 0.0 : f > 1.0 ? 1.0 : f;
}

void MainLoop::run() {
    const bool pace = !platform_.is_headless();
    uint64_t last = platform_.ticks_usec();
    for (;;) {
        const uint64_t start = platform_.ticks_usec();
        double delta = static_cast<double>(start - last) / 1e6;
        last = start;
        if (delta > 0.25) delta = 0.25;
        if (!step(delta)) break;
        if (pace) pacer_.frame_done(start);
    }
}

}  // namespace eng
