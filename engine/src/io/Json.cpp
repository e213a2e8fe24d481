#include "engine/io/Json.h"

#include <algorithm>

#include "engine/io/Files.h"

namespace eng::json {

namespace {
constexpr int kMaxDepth = 256;

// Deepest nesting of arrays and objects outside of strings. A hostile file with thousands of
// nested brackets is refused before it can exhaust the stack in later recursive walks.
int nesting_depth(std::string_view text) {
    int depth = 0, deepest = 0;
    bool in_string = false, escaped = false;
    for (char c : text) {
        if (in_string) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') in_string = false;
        } else if (c == '"') {
            in_string = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}
}  // namespace

bool parse(std::string_view text, Value& out, std::string* error) {
    if (nesting_depth(text) > kMaxDepth) {
        if (error) *error = "nested too deeply";
        return false;
    }
    try {
        Value v = Value::parse(text.begin(), text.end());
        out = std::move(v);
        return true;
    } catch (const Value::exception& e) {
        if (error) *error = e.what();
        return false;
    }
}

std::string dump(const Value& v) {
    // nlohmann::json keeps objects in a std::map, so keys come out sorted at every level.
    return v.dump(2, ' ', false, Value::error_handler_t::replace) + "\n";
}

size_t replace_invalid_utf8(std::string& text) {
    // Length of the well-formed sequence at i, or 0 when none starts there (bounds of the second
    // byte as in the standard's table of well-formed sequences).
    auto sequence_at = [&](size_t i, size_t& bad_length) -> size_t {
        const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
        unsigned char b = byte(i);
        if (b < 0x80) return 1;
        size_t need = 0;
        unsigned char lo = 0x80, hi = 0xBF;
        if (b >= 0xC2 && b <= 0xDF) need = 1;
        else if (b == 0xE0) need = 2, lo = 0xA0;
        else if (b >= 0xE1 && b <= 0xEC) need = 2;
        else if (b == 0xED) need = 2, hi = 0x9F;
        else if (b >= 0xEE && b <= 0xEF) need = 2;
        else if (b == 0xF0) need = 3, lo = 0x90;
        else if (b >= 0xF1 && b <= 0xF3) need = 3;
        else if (b == 0xF4) need = 3, hi = 0x8F;
        bad_length = 1;
        if (need == 0) return 0;
        for (size_t k = 1; k <= need; ++k) {
            if (i + k >= text.size()) return 0;
            unsigned char c = byte(i + k);
            if (c < (k == 1 ? lo : 0x80) || c > (k == 1 ? hi : 0xBF)) return 0;
            bad_length = k + 1;  // the maximal part seen so far, for when a later byte fails
        }
        return need + 1;
    };
    size_t replaced = 0;
    std::string out;
    size_t i = 0, copied = 0;
    while (i < text.size()) {
        size_t bad = 1;
        size_t n = sequence_at(i, bad);
        if (n > 0) {
            i += n;
            continue;
        }
        // `bad` counts the start byte and the fitting continuation bytes before the failure.
        out.append(text, copied, i - copied);
        out += "\xEF\xBF\xBD";
        i += bad;
        copied = i;
        ++replaced;
    }
    if (replaced == 0) return 0;
    out.append(text, copied, std::string::npos);
    text = std::move(out);
    return replaced;
}

bool read_file(const std::string& path, Value& out, std::string* error) {
    std::string text;
    if (!eng::read_file(path, text, error)) return false;
    return parse(text, out, error);
}

bool write_file(const std::string& path, const Value& v, std::string* error) {
    return write_file_atomic(path, dump(v), error);
}

}  // namespace eng::json
