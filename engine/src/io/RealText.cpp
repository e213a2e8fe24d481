#include "io/RealText.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace eng::realtext {

std::string to_text_portable(double r) {
    char buf[64];
    // 17 significant digits always read back exactly; fewer often do and read better.
    for (int digits = 15; digits <= 17; ++digits) {
        std::snprintf(buf, sizeof buf, "%.*g", digits, r);
        if (std::strtod(buf, nullptr) == r) break;
    }
    return buf;
}

bool from_text_portable(std::string_view t, double& out) {
    if (t.empty() || std::isspace(static_cast<unsigned char>(t.front()))) return false;
    std::string copy(t);
    char* end = nullptr;
    errno = 0;
    double d = std::strtod(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size()) return false;
    // Out of range is an overflow or an underflow to zero; a subnormal result is a number.
    if (errno == ERANGE && (std::isinf(d) || d == 0.0)) return false;
    out = d;
    return true;
}

#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
std::string to_text(double r) {
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, r);
    return std::string(buf, res.ptr);
}
bool from_text(std::string_view t, double& out) {
    double d = 0.0;
    auto r = std::from_chars(t.data(), t.data() + t.size(), d);
    if (r.ec != std::errc() || r.ptr != t.data() + t.size()) return false;
    out = d;
    return true;
}
#else
std::string to_text(double r) { return to_text_portable(r); }
bool from_text(std::string_view t, double& out) { return from_text_portable(t, out); }
#endif

}  // namespace eng::realtext
