// Fuzzes the sound recipe reader. A recipe is either read or refused with an error naming the file
// and line; nothing may crash or convert a number out of range. Short recipes it accepts are also
// synthesised: every sample is finite and within -1..1.
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Synth.h"

namespace {

bool names_file_and_line(const std::string& error) {
    const std::string file = "fuzz.sfx:";
    if (error.compare(0, file.size(), file) != 0) return false;
    size_t i = file.size(), digits = 0;
    while (i < error.size() && std::isdigit(static_cast<unsigned char>(error[i]))) ++i, ++digits;
    return digits > 0 && error.compare(i, 2, ": ") == 0 && error.size() > i + 2;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    qvtools::Recipe recipe;
    std::string error;
    if (!qvtools::parse_recipe("fuzz.sfx", text, recipe, error)) {
        if (!names_file_and_line(error)) std::abort();
        return 0;
    }
    if (recipe.out.empty() || recipe.voices.empty()) std::abort();
    // Synthesis costs time in proportion to the sound's length: keep the fuzzer quick.
    double total = 0;
    for (auto& v : recipe.voices) {
        if (!(v.length() <= qvtools::kMaxSeconds)) std::abort();
        total += v.length();
    }
    if (total > 0.25) return 0;
    std::vector<float> samples = qvtools::render_recipe(recipe);
    for (float s : samples)
        if (!std::isfinite(s) || s < -1.0f || s > 1.0f) std::abort();
    (void)qvtools::encode_wav(samples, qvtools::kSampleRate);
    return 0;
}
