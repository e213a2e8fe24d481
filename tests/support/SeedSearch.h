#pragma once
// Tests that need a generator to draw given values search for a seed that does, instead of
// hard-coding one: the search states what the draws must be.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "engine/math/Random.h"

namespace qvtest {

// A seed whose fresh generator passes `fits`.
inline uint64_t seed_where(const std::function<bool(eng::Pcg32&)>& fits) {
    for (uint64_t seed = 1; seed < 2'000'000; ++seed) {
        eng::Pcg32 probe(seed);
        if (fits(probe)) return seed;
    }
    ADD_FAILURE() << "no seed gives the wanted draws";
    return 0;
}

}  // namespace qvtest
