#pragma once
// The headless runner: the real game on the null platform, driven by a script of timed inputs.
#include <cstdint>
#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "engine/math/Random.h"

namespace headless {

struct Options {
    std::string data_dir;
    std::string script_path;  // "-" for standard input
    int scale = 1;
    // The process-wide generator's seed: the same script with the same seed draws the same floors.
    uint64_t seed = eng::kFixedGlobalSeed;
    // Platform feature tags set before the first scene ("mobile": a touch device).
    std::vector<std::string> features;
};

// The feature tags --feature accepts.
bool is_runner_feature(const std::string& tag);

// Runs the whole script. Returns the process exit status (0 when it ran to its end).
int run(const Options& opts, std::istream& script, std::ostream& out, std::ostream& err);

}  // namespace headless
