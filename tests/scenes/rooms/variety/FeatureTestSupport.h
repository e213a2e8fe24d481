#pragma once
// Helpers of the floor-feature tests: a real draw of the process-wide generator chosen by seeding
// it (as the test world's script_draws does for whole-number draws), a world whose clock follows
// the game time it runs, a real player standing in it, and the HP it lost in damage units.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/math/Random.h"
#include "engine/os/OS.h"
#include "scenes/characters/Player/Player.h"
#include "scenes/characters/Player/PlayerScene.h"
#include "tests/scenes/rooms/RoomTestWorld.h"

namespace qvtest {

// Seeds the process-wide generator with the first seed whose fresh generator passes `fits`.
inline void seed_global_rng_where(const std::function<bool(eng::Pcg32&)>& fits) {
    for (uint64_t seed = 1; seed < 5'000'000; ++seed) {
        eng::Pcg32 probe(seed);
        if (fits(probe)) {
            eng::global_rng().set_seed(seed);
            return;
        }
    }
    ADD_FAILURE() << "no seed gives the wanted draws";
}

// The next real draw in [0, 1], times `scale`, lies in [lo, hi].
inline void script_next_real(double scale, double lo, double hi) {
    seed_global_rng_where([&](eng::Pcg32& g) {
        const double v = g.randf() * scale;
        return v >= lo && v <= hi;
    });
}

// A room test world whose millisecond clock (the player's hit immunity reads it) follows the
// game time that the test runs: frames() runs display frames only (traps run per frame), steps()
// a physics tick and a frame each.
class FeatureWorld : public RoomTestWorld {
public:
    static constexpr double FRAME = 1.0 / 60.0;
    FeatureWorld() {
        eng::OS::get().set_msec_clock([this] { return uint64_t(msec_); });
    }
    ~FeatureWorld() { eng::OS::get().set_msec_clock(nullptr); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            msec_ += 1000.0 * FRAME;
            tree->frame_step(FRAME);
        }
    }
    void steps(int n) {
        for (int i = 0; i < n; ++i) {
            msec_ += 1000.0 * FRAME;
            tree->physics_step(FRAME);
            tree->frame_step(FRAME);
        }
    }
    void seconds(double s) { steps(int(s * 60.0 + 0.5)); }

private:
    double msec_ = 1'000'000.0;
};

inline game::Player* add_real_player(RoomTestWorld& w, eng::Vec2 at) {
    auto scene = game::make_player_scene();
    game::Player* p = scene.get();
    p->position = at;
    w.game_scene->add_child(std::move(scene));
    return p;
}

// Damage units taken since the player had `start_hp` (no chaos bargain, no floor factor).
inline int units_lost(const game::Player* p, int start_hp) { return (start_hp - p->get_hp()) / 10; }

}  // namespace qvtest
