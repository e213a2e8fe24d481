#pragma once
// Helpers for the floor items' tests: items placed in a room test world with their settings
// given before they enter, and the process-wide generator set up for the draws a test wants.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/math/Random.h"
#include "engine/render/Node2D.h"
#include "tests/scenes/rooms/RoomTestWorld.h"

namespace qvtest {

// A draw a test wants: the generator's next value, taken modulo `modulo`, is `value`.
struct WantedDraw {
    uint32_t value;
    uint32_t modulo;
};

// Seeds the process-wide generator so that its next draws come out as wanted (a few at most:
// the seed is searched for).
inline void script_draws(const std::vector<WantedDraw>& draws) {
    for (uint64_t seed = 1; seed < 50'000'000; ++seed) {
        eng::Pcg32 probe(seed);
        bool fits = true;
        for (const WantedDraw& d : draws)
            if (probe.next_u32() % d.modulo != d.value) {
                fits = false;
                break;
            }
        if (fits) {
            eng::global_rng().set_seed(seed);
            return;
        }
    }
    FAIL() << "no seed gives the wanted draws";
}

// A node made, set up by `setup` and placed at `at` under `parent`, then entered.
template <class T, class Setup>
T* place(eng::Node* parent, eng::Vec2 at, Setup setup) {
    auto node = std::make_unique<T>();
    node->position = at;
    setup(*node);
    return static_cast<T*>(parent->add_child(std::move(node)));
}
template <class T>
T* place(eng::Node* parent, eng::Vec2 at) {
    return place<T>(parent, at, [](T&) {});
}

}  // namespace qvtest
