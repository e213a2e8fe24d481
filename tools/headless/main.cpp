// quorvane-headless --data-dir DIR --script FILE [--scale N] [--seed N] [--feature mobile]
// Test infrastructure: runs the real game without a display, driven by a script.
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

#include "Runner.h"
#include "engine/os/LargePages.h"

// Turns the arguments into Options and returns what headless::run returns. A bad command line ends
// with 64 and a script that cannot be opened with 66, both before the run starts. A repeated
// --scale or --seed keeps the last value, while each --feature is added to the list.
int main(int argc, char** argv) {
    eng::prefer_large_pages();  // as the game does
    headless::Options opts;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Takes the following argument as the option's value and steps past it. With nothing left
        // it returns false, so the option's branch is skipped and the chain ends at the usage
        // message.
        auto next = [&](std::string& into) {
            if (i + 1 >= argc) return false;
            into = argv[++i];
            return true;
        };
        std::string v;
        if (a == "--data-dir" && next(v)) {
            opts.data_dir = v;
        } else if (a == "--script" && next(v)) {
            opts.script_path = v;
        } else if (a == "--scale" && next(v)) {
            opts.scale = std::atoi(v.c_str());
            // atoi gives 0 for a word such as "big", which this range refuses.
            if (opts.scale < 1 || opts.scale > 8) {
                std::cerr << "quorvane-headless: --scale takes 1 to 8\n";
                return 64;
            }
        } else if (a == "--seed" && next(v)) {
            char* end = nullptr;
            errno = 0;
            const unsigned long long seed = std::strtoull(v.c_str(), &end, 10);
            // strtoull would accept "-1" and wrap it round to a huge number, so the sign is
            // refused by hand. "12x" stops at the x, and a number past 64 bits sets ERANGE, which
            // is why errno is cleared first.
            if (v.empty() || v[0] == '-' || *end != '\0' || errno == ERANGE) {
                std::cerr << "quorvane-headless: --seed takes a whole number from 0 to 18446744073709551615\n";
                return 64;
            }
            opts.seed = seed;
        } else if (a == "--feature" && next(v)) {
            if (!headless::is_runner_feature(v)) {
                std::cerr << "quorvane-headless: --feature takes mobile (a touch device)\n";
                return 64;
            }
            opts.features.push_back(v);
        } else {
            std::cerr << "usage: quorvane-headless --data-dir DIR --script FILE|- [--scale N] [--seed N] [--feature mobile]\n";
            return 64;
        }
    }
    if (opts.data_dir.empty() || opts.script_path.empty()) {
        std::cerr << "usage: quorvane-headless --data-dir DIR --script FILE|- [--scale N] [--seed N] [--feature mobile]\n";
        return 64;
    }
    if (opts.script_path == "-") return headless::run(opts, std::cin, std::cout, std::cerr);
    std::ifstream f(opts.script_path);
    if (!f) {
        std::cerr << "quorvane-headless: cannot read script '" << opts.script_path << "'\n";
        return 66;
    }
    return headless::run(opts, f, std::cout, std::cerr);
}
