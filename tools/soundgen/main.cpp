// qv_soundgen: synthesises the game's sound effects from their recipes into WAV or Ogg Vorbis files.
//
//   qv_soundgen --out DIR [--stamp FILE] RECIPE_OR_FOLDER...
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Synth.h"

namespace fs = std::filesystem;
using namespace qvtools;

// Collects the recipes, then renders, encodes and writes them one by one. A recipe that fails is
// reported and counted and the rest still run, so one run shows the failures of them all. Returns
// 2 for bad usage, 1 if a recipe failed and 0 otherwise.
int main(int argc, char** argv) {
    std::string out_dir, stamp;
    std::vector<fs::path> inputs;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if ((a == "--out" || a == "--stamp") && i + 1 < argc)
            (a == "--out" ? out_dir : stamp) = argv[++i];
        else
            inputs.emplace_back(a);
    }
    if (out_dir.empty() || inputs.empty()) {
        std::fprintf(stderr, "usage: qv_soundgen --out DIR [--stamp FILE] RECIPES...\n");
        return 2;
    }
    std::vector<fs::path> recipes;
    for (auto& in : inputs) {
        // Folders are searched at every depth for .sfx files, while a file named directly is taken
        // whatever its extension.
        if (fs::is_directory(in)) {
            for (auto& e : fs::recursive_directory_iterator(in))
                if (e.is_regular_file() && e.path().extension() == ".sfx") recipes.push_back(e.path());
        } else {
            recipes.push_back(in);
        }
    }
    // Folders are listed in no fixed order; sorting makes the order of work and messages
    // repeatable.
    std::sort(recipes.begin(), recipes.end());
    int failures = 0;
    for (auto& p : recipes) {
        std::ifstream in(p, std::ios::binary);
        std::ostringstream ss;
        ss << in.rdbuf();
        Recipe r;
        std::string error;
        // If the file could not be opened, parsing is skipped and error stays empty, which selects
        // the "cannot read" message below.
        if (!in || !parse_recipe(p.filename().string(), ss.str(), r, error)) {
            std::fprintf(stderr, "qv_soundgen: %s\n",
                         error.empty() ? ("cannot read " + p.string()).c_str() : error.c_str());
            ++failures;
            continue;
        }
        std::vector<float> samples = render_recipe(r);
        std::vector<uint8_t> bytes;
        // Only a name ending in .ogg is encoded as Vorbis; all others become WAV.
        bool ogg = r.out.size() > 4 && r.out.substr(r.out.size() - 4) == ".ogg";
        if (ogg)
            bytes = encode_ogg(samples, kSampleRate, error);
        else
            bytes = encode_wav(samples, kSampleRate);
        // Only encode_ogg can come back empty, since a WAV has at least its header.
        if (bytes.empty()) {
            std::fprintf(stderr, "qv_soundgen: %s: %s\n", r.name.c_str(), error.c_str());
            ++failures;
            continue;
        }
        fs::path target = fs::path(out_dir) / r.out;
        fs::create_directories(target.parent_path());
        std::ofstream o(target, std::ios::binary);
        o.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        if (!o) {
            std::fprintf(stderr, "qv_soundgen: cannot write %s\n", target.string().c_str());
            ++failures;
        }
    }
    if (failures) {
        std::fprintf(stderr, "qv_soundgen: %d failure(s)\n", failures);
        return 1;
    }
    // Written only when no recipe failed, so a new stamp stands for a complete run.
    if (!stamp.empty()) std::ofstream(stamp) << recipes.size() << " sounds\n";
    std::printf("qv_soundgen: %zu sounds\n", recipes.size());
    return 0;
}
