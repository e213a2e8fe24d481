#pragma once
#include <functional>
#include <vector>

#include "engine/core/SceneTree.h"
#include "engine/os/FramePacer.h"
#include "engine/os/Platform.h"

namespace eng {

// Drives a tree from a platform: events, fixed 60 Hz physics ticks with bounded catch-up,
// one frame step per displayed frame, then drawing. Frames are timed in microseconds; what is
// left of a tick after the frame's ticks tells drawing how far the display is past the last
// tick (StepInfo::draw_fraction), so motion is drawn between ticks on a window. Without vsync
// pacing the presents, the window's frames are held to the display's rate (FramePacer).
class MainLoop {
public:
    static constexpr int kMaxTicksPerFrame = 8;

    MainLoop(Platform& platform, SceneTree& tree)
        : platform_(platform), tree_(tree), pacer_(platform), interpolate_(!platform.is_headless()) {}

    // Runs until the window closes or a quit is requested.
    void run();
    // One displayed frame of `delta` seconds. Returns false when the program should stop.
    bool step(double delta);
    // Feeds one event as if it came from the platform.
    void inject(InputEvent ev);

    // Called after each frame step to draw and present it.
    void set_draw_hook(std::function<void()> h) { draw_ = std::move(h); }

    uint64_t physics_ticks() const { return tree_.step_info().physics_ticks; }

    // Drawing between ticks: on for a window; off headless, where every frame shows the state
    // its last tick left (captures and whole-game checks depend on that).
    void set_interpolation(bool on) { interpolate_ = on; }
    bool interpolation() const { return interpolate_; }
    // The accumulator's remainder after the last frame's ticks, as a share of a tick (0..1).
    double tick_fraction() const;

    const FramePacer& pacer() const { return pacer_; }

private:
    void dispatch(InputEvent& ev);

    Platform& platform_;
    SceneTree& tree_;
    FramePacer pacer_;
    bool interpolate_;
    double accumulator_ = 0.0;
    std::vector<InputEvent> events_;
    std::function<void()> draw_;
};

}  // namespace eng
