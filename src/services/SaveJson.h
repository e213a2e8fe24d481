#pragma once
// Small readers for the slot file. A slot file may hold anything, so every reader takes a
// default: a missing key, a value of the wrong JSON type or a number that does not fit the
// field all come back as a sound value instead of failing or overflowing.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace game::savejson {

using Json = nlohmann::json;

// A JSON number as a whole number: the fraction is dropped (toward zero) and values beyond
// the 64-bit range saturate. Nothing for a non-number or a NaN.
std::optional<int64_t> whole(const Json& value);
// Saturating narrowing to int.
int clamp_to_int(int64_t v);
// Saturating addition on int (counters never wrap).
int sat_add(int a, int64_t b);

// The member `key` of an object, or null when `obj` is not an object or lacks the key.
const Json* member(const Json& obj, const char* key);
// The member when it is an object (or an array); null otherwise.
const Json* object_member(const Json& obj, const char* key);
const Json* array_member(const Json& obj, const char* key);

int64_t read_int64(const Json& obj, const char* key, int64_t def);
int read_int(const Json& obj, const char* key, int def);
// True only when the member holds the boolean true.
bool read_true(const Json& obj, const char* key);
// The text of a string member; `def` for anything else.
std::string read_text(const Json& obj, const char* key, const std::string& def = {});

// The slot file's text form: two-space indent, keys sorted at every level (the default
// object type is a sorted map), invalid UTF-8 in texts replaced instead of throwing.
std::string to_text(const Json& value);
// Parses text; a discarded value (is_discarded()) when it is not valid JSON. Never throws.
Json parse(const std::string& text);

}  // namespace game::savejson
