#pragma once
// The headless runner: the real game on the null platform, driven by a script of timed inputs.
#include <istream>
#include <ostream>
#include <string>

namespace headless {

struct Options {
    std::string data_dir;
    std::string script_path;  // "-" for standard input
    int scale = 1;
};

// Runs the whole script. Returns the process exit status (0 when it ran to its end).
int run(const Options& opts, std::istream& script, std::ostream& out, std::ostream& err);

}  // namespace headless
