// Fuzzes the sectioned configuration reader. Besides not crashing, a text it accepts must
// survive writing: what to_text() produces parses again to exactly the same text.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/io/ConfigFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    eng::ConfigFile cfg;
    std::string error;
    if (!cfg.parse(text, &error)) {
        if (!cfg.empty() || error.empty()) std::abort();
        return 0;
    }
    std::string once = cfg.to_text();
    eng::ConfigFile again;
    if (!again.parse(once) || again.to_text() != once) std::abort();
    for (auto& section : cfg.sections())
        for (auto& key : cfg.keys(section)) {
            const eng::ConfigValue* v = cfg.get(section, key);
            if (!v || !again.get(section, key) || !(*v == *again.get(section, key))) std::abort();
            (void)cfg.get_bool(section, key, false);
            (void)cfg.get_real(section, key, 0.0);
            (void)cfg.get_text(section, key, "");
        }
    return 0;
}
