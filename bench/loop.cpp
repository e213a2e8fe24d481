// Motion on displays of every rate: the main loop replayed over frame-time traces of displays
// at 60, 63.5, 75, 120, 144 and 165 Hz, while a player walks at its top speed (100 px/s) with
// physics at a fixed 60 ticks a second. Each displayed frame reads where the canvas draws the
// player. Counters (shares of displayed frames on which the drawn position did not change):
//   still_share       drawn between ticks, as the window game draws (the goal: 0 at every rate);
//   still_share_3x    the same after rounding to device pixels of a window at 3x the view;
//   still_tick_state  drawn at each tick's own state, as before drawing between ticks.
// The traces are made here, the same on every run: each frame lasts the display's period plus a
// jitter of up to 0.3 ms (the wake-up of a loop waiting for vsync, measured in microseconds), and
// now and then a frame is missed and lasts two periods.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/core/SceneTree.h"
#include "engine/math/Random.h"
#include "engine/os/MainLoop.h"
#include "engine/render/Node2D.h"
#include "null/NullPlatform.h"

namespace {

using namespace eng;

constexpr float kWalkSpeed = 100.0f;  // px per second: the player's top speed
constexpr int kFrames = 3000;

struct Walker : Node2D {
    void _physics_process(double delta) override { position.x += kWalkSpeed * float(delta); }
};

// Frame times in whole microseconds, as the loop measures them.
std::vector<int64_t> trace(double hz, uint64_t seed) {
    Pcg32 rng(seed);
    std::vector<int64_t> out;
    const double period = 1e6 / hz;
    double clock = 0.0, last_read = 0.0;
    for (int i = 0; i < kFrames; ++i) {
        clock += period * (rng.randi_range(0, 399) == 0 ? 2.0 : 1.0);  // a missed frame now and then
        double read = clock + rng.randf_range(0.0, 300.0);         // the loop wakes a little late
        out.push_back(int64_t(std::llround(read)) - int64_t(std::llround(last_read)));
        last_read = read;
    }
    return out;
}

struct Shares {
    double still = 0, still_3x = 0, still_tick = 0;
};

Shares replay(const std::vector<int64_t>& frames) {
    NullPlatform platform;
    SceneTree tree;
    MainLoop loop(platform, tree);
    loop.set_interpolation(true);
    auto* player = tree.root()->add_child_new<Walker>();
    int still = 0, still_3x = 0, still_tick = 0;
    float last = -1.0f, last_tick = -1.0f;
    long last_px = -1;
    int counted = 0;
    for (int64_t us : frames) {
        loop.step(double(us) / 1e6);
        if (loop.physics_ticks() < 2) continue;  // it walks from its first whole tick on
        const float f = float(tree.step_info().draw_fraction);
        const float x = player->get_draw_global_transform(f).origin.x;
        const long px = std::lround(x * 3.0f);
        const float tick_x = player->position.x;
        still += x == last;
        still_3x += px == last_px;
        still_tick += tick_x == last_tick;
        last = x;
        last_px = px;
        last_tick = tick_x;
        ++counted;
    }
    const double n = double(counted);
    return {still / n, still_3x / n, still_tick / n};
}

void BM_MotionOnTraces(benchmark::State& state) {
    const double hz = double(state.range(0)) / 10.0;
    const std::vector<int64_t> frames = trace(hz, uint64_t(state.range(0)));
    Shares s;
    for (auto _ : state) {
        s = replay(frames);
        benchmark::DoNotOptimize(s);
    }
    state.counters["hz"] = hz;
    state.counters["still_share"] = s.still;
    state.counters["still_share_3x"] = s.still_3x;
    state.counters["still_tick_state"] = s.still_tick;
}
BENCHMARK(BM_MotionOnTraces)->Arg(600)->Arg(635)->Arg(750)->Arg(1200)->Arg(1440)->Arg(1650)->Unit(benchmark::kMillisecond);

}  // namespace
