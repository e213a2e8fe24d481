#pragma once
#include <functional>
#include <vector>

#include "engine/core/SceneTree.h"
#include "engine/os/Platform.h"

namespace eng {

// Drives a tree from a platform: events, fixed 60 Hz physics ticks with bounded catch-up,
// one frame step per displayed frame, then drawing.
class MainLoop {
public:
    static constexpr int kMaxTicksPerFrame = 8;

    MainLoop(Platform& platform, SceneTree& tree) : platform_(platform), tree_(tree) {}

    // Runs until the window closes or a quit is requested.
    void run();
    // One displayed frame of `delta` seconds. Returns false when the program should stop.
    bool step(double delta);
    // Feeds one event as if it came from the platform.
    void inject(InputEvent ev);

    // Called after each frame step to draw and present it.
    void set_draw_hook(std::function<void()> h) { draw_ = std::move(h); }

    uint64_t physics_ticks() const { return tree_.step_info().physics_ticks; }

private:
    void dispatch(InputEvent& ev);

    Platform& platform_;
    SceneTree& tree_;
    double accumulator_ = 0.0;
    std::vector<InputEvent> events_;
    std::function<void()> draw_;
};

}  // namespace eng
