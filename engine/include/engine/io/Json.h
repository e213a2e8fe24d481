#pragma once
// JSON for the save files, over nlohmann::json. Reading never throws; writing is canonical:
// two-space indent, object keys sorted (byte order) at every level, a final line break.
// Whole numbers keep their exact 64-bit value both ways.
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace eng::json {

using Value = nlohmann::json;

// Parses text; false (`out` untouched, `error` set) when it is not one well-formed JSON value.
bool parse(std::string_view text, Value& out, std::string* error = nullptr);
// The canonical text of a value. Invalid UTF-8 in texts is replaced rather than thrown on.
std::string dump(const Value& v);

// Replaces every ill-formed UTF-8 sequence of `text` (each maximal invalid part, the way the
// writer's replacement does it) with U+FFFD; returns how many were replaced. Well-formed text
// comes back unchanged.
size_t replace_invalid_utf8(std::string& text);

// Reads and parses a file; false on a missing, unreadable or malformed file.
bool read_file(const std::string& path, Value& out, std::string* error = nullptr);
// Writes the canonical text through the atomic writer.
bool write_file(const std::string& path, const Value& v, std::string* error = nullptr);

}  // namespace eng::json
