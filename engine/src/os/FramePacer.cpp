#include "engine/os/FramePacer.h"

#include <algorithm>

namespace eng {

void FramePacer::frame_done(uint64_t frame_start_usec) {
    const uint64_t now = platform_.ticks_usec();
    const int hz = platform_.refresh_rate_hz();
    period_ = hz > 0 ? (1000000 + hz / 2) / hz : 16667;
    const double busy = double(now > frame_start_usec ? now - frame_start_usec : 0);
    busy_avg_ = busy_avg_ < 0.0 ? busy : busy_avg_ * 0.9 + busy * 0.1;
    const bool paced = platform_.presents_wait_for_vsync() && busy_avg_ >= kPacedShare * double(period_);
    capping_ = !paced;
    if (paced) {
        deadline_ = 0;
        return;
    }
    // Deadlines follow one another by whole periods, so that the rate holds on average; after a
    // frame that ran long they start again from it rather than hurrying to catch up.
    if (deadline_ == 0 || now > deadline_ + uint64_t(period_)) deadline_ = frame_start_usec + uint64_t(period_);
    wait_until(deadline_);
    deadline_ += uint64_t(period_);
}

void FramePacer::wait_until(uint64_t deadline) {
    uint64_t now = platform_.ticks_usec();
    if (now >= deadline) return;
    const int64_t left = int64_t(deadline - now);
    if (left > spin_) {
        const int64_t ask = left - spin_;
        platform_.sleep_usec(ask);
        const uint64_t woke = platform_.ticks_usec();
        // Sleep ends this much before the deadline: a little more than the sleeps' recent
        // lateness, rising at once after a late wake and easing back slowly.
        const int64_t late = int64_t(woke - now) - ask;
        const int64_t want = std::clamp<int64_t>(late + 150, kMinSpinUsec, kMaxSpinUsec);
        spin_ = want > spin_ ? want : (spin_ * 15 + want) / 16;
        now = woke;
    }
    while (now < deadline) now = platform_.ticks_usec();
}

}  // namespace eng
