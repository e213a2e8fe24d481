#pragma once
// Holds the window game to the display's rate when presenting does not: with vsync off, refused
// by the driver or ignored (virtual machines, remote desktops), a frame would follow the last at
// once and the game would draw hundreds of frames a second nobody sees. After each frame the
// pacer waits out the rest of the display's refresh period (1/60 s when the rate is unknown):
// a sleep to just short of the deadline, then a short spin on the clock for the last moment.
//
// Presenting counts as paced by the display when vsync was granted and frames take most of a
// refresh period on their own (a present that waits for the display does that); a driver that
// grants vsync yet returns at once is caught by the second test.
#include <cstdint>

#include "engine/os/Platform.h"

namespace eng {

class FramePacer {
public:
    explicit FramePacer(Platform& platform) : platform_(platform) {}

    // Called once a frame has been drawn and presented; `frame_start_usec` is when the frame
    // began (the platform's microsecond clock). Returns after the wait, if any.
    void frame_done(uint64_t frame_start_usec);

    // What the last frame_done decided: whether it waited for a deadline.
    bool capping() const { return capping_; }
    // The refresh period in use, microseconds.
    int64_t period_usec() const { return period_; }
    // How early the sleep ends before a deadline (the rest is spun), microseconds.
    int64_t spin_usec() const { return spin_; }

    // Waits until the microsecond clock reads `deadline`: sleeps, then spins the last moment.
    void wait_until(uint64_t deadline);

    static constexpr double kPacedShare = 0.7;      // of a period: frames this long are paced
    static constexpr int64_t kMinSpinUsec = 200;
    static constexpr int64_t kMaxSpinUsec = 2000;

private:
    Platform& platform_;
    int64_t period_ = 16667;
    double busy_avg_ = -1.0;  // a running mean of frame times without the pacer's wait
    uint64_t deadline_ = 0;   // of the next frame while capping
    bool capping_ = false;
    int64_t spin_ = 1000;     // follows how late the sleeps wake
};

}  // namespace eng
