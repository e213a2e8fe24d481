#include "engine/os/FramePacer.h"

#include <gtest/gtest.h>

#include "null/NullPlatform.h"

namespace eng {
namespace {

// A window platform on a clock the test drives: reading the clock takes 5 us (so a spin ends),
// a sleep lasts what it asked plus `oversleep`.
struct ClockPlatform : NullPlatform {
    mutable uint64_t now = 1000000;
    int hz = 0;
    bool vsync = false;
    int64_t oversleep = 80;
    int64_t slept = 0;
    uint64_t ticks_usec() const override { return now += 5; }
    uint64_t ticks_msec() const override { return now / 1000; }
    void sleep_usec(int64_t us) override {
        slept += us;
        now += uint64_t(us + oversleep);
    }
    int refresh_rate_hz() const override { return hz; }
    bool presents_wait_for_vsync() const override { return vsync; }
    bool is_headless() const override { return false; }
};

struct PaceCase {
    const char* name;
    int hz;
    bool vsync;
    int64_t frame_usec;  // what drawing and presenting a frame takes
    bool waits;
    int64_t period;
};

const PaceCase kPaceCases[] = {
    {"vsync off, 60 Hz display", 60, false, 2000, true, 16667},
    {"vsync off, 144 Hz display", 144, false, 2000, true, 6944},
    {"vsync off, rate unknown", 0, false, 2000, true, 16667},
    {"vsync granted and waited for", 60, true, 16600, false, 16667},
    {"vsync granted but presents return at once", 60, true, 1500, true, 16667},
    {"vsync off, frames slower than the display", 60, false, 25000, true, 16667},
};

TEST(FramePacer, HoldsFramesToTheDisplayUnlessPresentingDoes) {
    for (const PaceCase& c : kPaceCases) {
        SCOPED_TRACE(c.name);
        ClockPlatform p;
        p.hz = c.hz;
        p.vsync = c.vsync;
        FramePacer pacer(p);
        uint64_t first = 0, last = 0;
        const int frames = 30;
        for (int i = 0; i < frames; ++i) {
            uint64_t start = p.ticks_usec();
            if (i == 0) first = start;
            last = start;
            p.now += uint64_t(c.frame_usec);
            pacer.frame_done(start);
        }
        EXPECT_EQ(pacer.period_usec(), c.period);
        EXPECT_EQ(pacer.capping(), c.waits);
        const double mean = double(last - first) / (frames - 1);
        if (c.waits && c.frame_usec < c.period) {
            EXPECT_NEAR(mean, double(c.period), 30.0);  // the display's rate, on average
            EXPECT_GT(p.slept, 0);                      // mostly asleep, not spinning
        } else if (c.frame_usec >= c.period) {
            EXPECT_NEAR(mean, double(c.frame_usec), 60.0);  // never slower than the frames themselves
        }
    }
}

TEST(FramePacer, SleepsShortOfTheDeadlineThenSpinsAndLearnsHowLateSleepsWake) {
    ClockPlatform p;
    FramePacer pacer(p);
    uint64_t deadline = p.now + 10000;
    pacer.wait_until(deadline);
    EXPECT_GE(p.now, deadline);
    EXPECT_LT(p.now, deadline + 20);  // the spin ends it, not an oversleep
    // Sleeps that wake 1.5 ms late push the sleep's end earlier.
    p.oversleep = 1500;
    for (int i = 0; i < 3; ++i) {
        deadline = p.now + 10000;
        pacer.wait_until(deadline);
    }
    EXPECT_GE(pacer.spin_usec(), 1500);
    deadline = p.now + 10000;
    pacer.wait_until(deadline);
    EXPECT_LT(p.now, deadline + 20);
    // A past deadline returns at once.
    uint64_t before = p.now;
    pacer.wait_until(before - 100);
    EXPECT_LE(p.now, before + 10);
}

}  // namespace
}  // namespace eng
