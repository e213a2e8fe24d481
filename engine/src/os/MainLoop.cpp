#include "engine/os/MainLoop.h"

#include "engine/input/Input.h"
#include "engine/os/OS.h"

namespace eng {

void MainLoop::dispatch(InputEvent& ev) {
    Input::get().parse_event(ev);
    tree_.push_input(ev);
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

    tree_.frame_step(delta);
    if (draw_) draw_();
    return !tree_.quit_requested() && !OS::get().quit_requested();
}

void MainLoop::run() {
    uint64_t last = platform_.ticks_msec();
    for (;;) {
        uint64_t now = platform_.ticks_msec();
        double delta = static_cast<double>(now - last) / 1000.0;
        last = now;
        if (delta > 0.25) delta = 0.25;
        if (!step(delta)) break;
        if (!platform_.is_headless() && delta < 1.0 / 120.0) platform_.sleep_msec(1);
    }
}

}  // namespace eng
