/*
 * Keeps a list of the commands game code issued, for as long as a recorder exists. The constructor
 * makes a recorder current and remembers the one before it, and the destructor puts that one back.
 * note() appends to the current recorder alone, so an outer recorder misses what is asked while an
 * inner one lives.
 */
#include "scenes/links/Recorder.h"

#include <cstdio>
#include <cstdlib>

#include "engine/core/Node.h"

namespace game::links {

namespace {
Recorder*& current() {
    static Recorder* r = nullptr;
    return r;
}
}  // namespace

Recorder::Recorder() : previous_(current()) {
    current() = this;
}

Recorder::~Recorder() {
    if (current() == this) current() = previous_;
}

Recorder* Recorder::active() {
    return current();
}

std::vector<Ask> Recorder::of(std::string_view partner) const {
    std::vector<Ask> out;
    for (const Ask& a : asks_)
        if (a.partner == partner) out.push_back(a);
    return out;
}

std::vector<std::pair<std::string, std::string>> Recorder::calls(std::string_view partner) const {
    std::vector<std::pair<std::string, std::string>> out;
    for (const Ask& a : asks_)
        if (a.partner == partner) out.emplace_back(a.op, a.arg);
    return out;
}

size_t Recorder::count(std::string_view op) const {
    size_t n = 0;
    for (const Ask& a : asks_) n += a.op == op ? 1 : 0;
    return n;
}

size_t Recorder::count(std::string_view op, std::string_view arg) const {
    size_t n = 0;
    for (const Ask& a : asks_) n += a.op == op && a.arg == arg ? 1 : 0;
    return n;
}

std::vector<std::string> Recorder::args(std::string_view op) const {
    std::vector<std::string> out;
    for (const Ask& a : asks_)
        if (a.op == op) out.push_back(a.arg);
    return out;
}

void note(std::string_view partner, std::string_view op, std::string_view arg, const eng::Node* caller) {
    Recorder* r = current();
    if (!r) return;
    // The views are copied into strings, so an entry outlives the text it was made from.
    r->add({std::string(partner), std::string(op), std::string(arg),
            caller ? caller->get_name() : std::string()});
}

// Tries more significant digits until the text parses back to the same value: 0.025 gives "0.03"
// with one digit, which differs, then "0.025" with two. Seventeen digits are enough for any finite
// double. NaN never compares equal, so it runs through all the rounds and still returns its text.
std::string number_arg(double value) {
    char buf[32];
    for (int digits = 1; digits <= 17; ++digits) {
        std::snprintf(buf, sizeof buf, "%.*g", digits, value);
        if (std::strtod(buf, nullptr) == value) break;
    }
    return buf;
}

}  // namespace game::links
