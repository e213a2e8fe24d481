#pragma once
// The headless runner: the real game on the null platform, driven by a script of timed inputs.
#include <cstdint>
#include <istream>
#include <ostream>
#include <string>

#include "engine/math/Random.h"

namespace headless {

struct Options {
    std::string data_dir;
    std::string script_path;  // "-" for standard input
    int scale = 1;
    // The process-wide generator's seed: the same script with the same seed draws the same floors.
    uint64_t seed = eng::kFixedGlobalSeed;
};

// Runs the whole script. Returns the process exit status (0 when it ran to its end).
int run(const Options& opts, std::istream& script, std::ostream& out, std::ostream& err);

}  // namespace headless
