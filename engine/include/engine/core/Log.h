#pragma once
#include <string>
#include <vector>

namespace eng {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

// printf-style logging. Lines go to standard error and into a bounded in-memory list
// that tests and the headless runner can read back.
void log_info(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
void log_warning(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
void log_error(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
void log_message(LogLevel level, const std::string& text);

const std::vector<LogLine>& log_lines();
void log_clear();
// Whether lines are echoed to standard error (on by default).
void set_log_echo(bool echo);
// True when any kept line contains `needle`.
bool log_contains(const std::string& needle);

}  // namespace eng
