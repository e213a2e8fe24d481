/*
 * Keeps recent log lines in memory, where they can be read or searched, and echoes each to stderr
 * while echo is on. The printf-style functions format their text and pass it on to `log_message`,
 * the one place that stores and prints.
 */
#include "engine/core/Log.h"

#include <cstdarg>
#include <cstdio>

namespace eng {

namespace {
constexpr size_t kMaxKept = 4000;
// Built on first use, so that logging also works while other statics are still being constructed.
std::vector<LogLine>& lines() {
    static std::vector<LogLine> l;
    return l;
}
bool g_echo = true;

void vlog(LogLevel level, const char* fmt, va_list ap) {
    // Longer formatted text is cut to 2047 characters; text given straight to `log_message` is
    // not.
    char buf[2048];
    std::vsnprintf(buf, sizeof buf, fmt, ap);
    log_message(level, buf);
}
}  // namespace

void log_message(LogLevel level, const std::string& text) {
    auto& l = lines();
    // Drops the oldest 2000 lines at once, so the costly shift to the front is rare.
    if (l.size() >= kMaxKept) l.erase(l.begin(), l.begin() + kMaxKept / 2);
    l.push_back({level, text});
    if (g_echo) {
        const char* prefix = level == LogLevel::Error ? "ERROR: " : level == LogLevel::Warning ? "WARNING: " : "";
        std::fprintf(stderr, "%s%s\n", prefix, text.c_str());
    }
}

void log_info(const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    vlog(LogLevel::Info, fmt, ap);
    va_end(ap);
}
void log_warning(const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    vlog(LogLevel::Warning, fmt, ap);
    va_end(ap);
}
void log_error(const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    vlog(LogLevel::Error, fmt, ap);
    va_end(ap);
}

const std::vector<LogLine>& log_lines() { return lines(); }
void log_clear() { lines().clear(); }
void set_log_echo(bool echo) { g_echo = echo; }
bool log_contains(const std::string& needle) {
    for (auto& l : lines())
        if (l.text.find(needle) != std::string::npos) return true;
    return false;
}

}  // namespace eng
