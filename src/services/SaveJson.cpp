/*
 * Reads values out of parsed save data without throwing on a missing or mistyped entry: the
 * lookups give null and the readers fall back to a default. The readers are built on member(), and
 * the numeric ones on whole() as well, so the same conversion rules hold for each number read.
 */
#include "src/services/SaveJson.h"

#include <cmath>
#include <limits>

namespace game::savejson {

// Fractions are cut toward zero, so 1.9 gives 1 and -1.9 gives -1. Booleans, strings and null are
// not numbers and give none.
std::optional<int64_t> whole(const Json& value) {
    switch (value.type()) {
        case Json::value_t::number_integer:
            return value.get<int64_t>();
        case Json::value_t::number_unsigned: {
            uint64_t u = value.get<uint64_t>();
            return u > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())
                       ? std::numeric_limits<int64_t>::max()
                       : static_cast<int64_t>(u);
        }
        case Json::value_t::number_float: {
            double d = value.get<double>();
            // NaN fails both comparisons below and would reach the cast, which is undefined for
            // it.
            if (std::isnan(d)) return std::nullopt;
            // 2^63 is exactly representable; anything at or beyond it saturates.
            if (d >= 9223372036854775808.0) return std::numeric_limits<int64_t>::max();
            if (d <= -9223372036854775808.0) return std::numeric_limits<int64_t>::min();
            return static_cast<int64_t>(std::trunc(d));
        }
        default:
            return std::nullopt;
    }
}

int clamp_to_int(int64_t v) {
    if (v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (v < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

int sat_add(int a, int64_t b) {
    // |b| is at most 2^63 - 1 while a fits in 32 bits, so clamp b first to keep the sum exact.
    if (b > std::numeric_limits<int>::max()) b = std::numeric_limits<int>::max();
    if (b < std::numeric_limits<int>::min()) b = std::numeric_limits<int>::min();
    // Two int-sized values cannot overflow a 64-bit sum: 2,000,000,000 + 500,000,000 is added
    // exactly, then held at 2,147,483,647.
    return clamp_to_int(static_cast<int64_t>(a) + b);
}

// The result points into `obj` and is good only while that value lives unchanged.
const Json* member(const Json& obj, const char* key) {
    if (!obj.is_object()) return nullptr;
    auto it = obj.find(key);
    return it == obj.end() ? nullptr : &*it;
}

const Json* object_member(const Json& obj, const char* key) {
    const Json* m = member(obj, key);
    return m && m->is_object() ? m : nullptr;
}

const Json* array_member(const Json& obj, const char* key) {
    const Json* m = member(obj, key);
    return m && m->is_array() ? m : nullptr;
}

int64_t read_int64(const Json& obj, const char* key, int64_t def) {
    const Json* m = member(obj, key);
    if (!m) return def;
    return whole(*m).value_or(def);
}

int read_int(const Json& obj, const char* key, int def) {
    // Too large a number saturates instead of wrapping: 3,000,000,000 reads as 2,147,483,647.
    return clamp_to_int(read_int64(obj, key, def));
}

// Only a real JSON true counts; 1 or "true" reads as false.
bool read_true(const Json& obj, const char* key) {
    const Json* m = member(obj, key);
    return m && m->is_boolean() && m->get<bool>();
}

std::string read_text(const Json& obj, const char* key, const std::string& def) {
    const Json* m = member(obj, key);
    return m && m->is_string() ? m->get<std::string>() : def;
}

std::string to_text(const Json& value) {
    // Invalid UTF-8 is replaced rather than thrown on, so one bad string cannot stop a save.
    return value.dump(2, ' ', false, Json::error_handler_t::replace);
}

Json parse(const std::string& text) {
    // Malformed text yields a discarded value, which is not an object, so the readers above answer
    // with their defaults.
    return Json::parse(text, nullptr, /*allow_exceptions=*/false);
}

}  // namespace game::savejson
