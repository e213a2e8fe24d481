// Fuzzes the controls file as the game reads it. Lenient reading keeps what is whole and
// agrees with strict reading on a whole file; what the game would write back parses strictly
// to the same text; every entry that yields an event, stored in the form the game writes,
// reads back as the same event, and every entry that yields none says why.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/io/ConfigFile.h"
#include "src/services/InputBindings.h"

namespace {
bool same(const eng::InputEvent& a, const eng::InputEvent& b) {
    return a.type == b.type && a.physical_key == b.physical_key && a.logical_key == b.logical_key &&
           a.location == b.location && a.button == b.button;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    eng::ConfigFile cfg;
    std::vector<eng::ConfigProblem> skipped;
    const bool whole = cfg.parse_lenient(text, skipped);
    if (whole != skipped.empty()) std::abort();
    for (const auto& p : skipped)
        if (p.line < 1 || p.why.empty()) std::abort();
    eng::ConfigFile strict;
    if (strict.parse(text) != whole || (whole && strict.to_text() != cfg.to_text())) std::abort();

    const std::string written = cfg.to_text();
    eng::ConfigFile reread;
    if (!reread.parse(written) || reread.to_text() != written) std::abort();

    for (const std::string& key : cfg.keys(game::InputBindings::SECTION)) {
        const eng::ConfigValue* entry = cfg.get(game::InputBindings::SECTION, key);
        std::string why;
        auto event = game::InputBindings::event_from_entry(*entry, &why);
        if (!event) {
            if (why.empty()) std::abort();
            continue;
        }
        const eng::ConfigValue stored = game::InputBindings::binding_entry(*event);
        auto again = game::InputBindings::event_from_entry(stored);
        if (!again || !same(*again, *event) || game::InputBindings::binding_entry(*again) != stored) std::abort();
    }
    return 0;
}
