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

bool read_file(const std::string& path, Value& out, std::string* error) {
    std::string text;
    if (!eng::read_file(path, text, error)) return false;
    return parse(text, out, error);
}

bool write_file(const std::string& path, const Value& v, std::string* error) {
    return write_file_atomic(path, dump(v), error);
}

}  // namespace eng::json
