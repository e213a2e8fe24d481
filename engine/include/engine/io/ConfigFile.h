#pragma once
// Sectioned configuration files (settings, key bindings): sections of typed key = value lines.
//
//   [audio]
//   master_db = -6.5
//   [bindings]
//   dash = {"type": "key", "physical_keycode": 44, "keycode": 32, "location": 0}
//
// Values are booleans (true/false), whole numbers (64-bit), reals (always written with a point
// or an exponent; inf, -inf and nan allowed), texts in double quotes with \" \\ \n \r \t \uXXXX
// escapes, and small dictionaries {"key": value, ...} of the same kinds. Lines starting with
// ';' or '#' are comments. The reader accepts data only: anything else makes the whole file
// malformed. Sections and keys keep their order, so what we do not know survives a save.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace eng {

class ConfigValue {
public:
    enum class Type { Bool, Int, Real, Text, Dict };
    using Dict = std::vector<std::pair<std::string, ConfigValue>>;  // in written order

    ConfigValue() = default;  // the integer 0
    ConfigValue(bool b) : type_(Type::Bool), b_(b) {}
    ConfigValue(int i) : type_(Type::Int), i_(i) {}
    ConfigValue(int64_t i) : type_(Type::Int), i_(i) {}
    ConfigValue(double r) : type_(Type::Real), r_(r) {}
    ConfigValue(const char* t) : type_(Type::Text), text_(t) {}
    ConfigValue(std::string t) : type_(Type::Text), text_(std::move(t)) {}
    ConfigValue(Dict d) : type_(Type::Dict), dict_(std::move(d)) {}
    static ConfigValue dict() { return ConfigValue(Dict{}); }

    Type type() const { return type_; }
    bool is_bool() const { return type_ == Type::Bool; }
    bool is_int() const { return type_ == Type::Int; }
    bool is_real() const { return type_ == Type::Real; }
    bool is_number() const { return type_ == Type::Int || type_ == Type::Real; }
    bool is_text() const { return type_ == Type::Text; }
    bool is_dict() const { return type_ == Type::Dict; }

    // Typed reads; `def` when the value is of another type. A whole number reads as a real too.
    bool as_bool(bool def = false) const { return is_bool() ? b_ : def; }
    int64_t as_int(int64_t def = 0) const { return is_int() ? i_ : def; }
    double as_real(double def = 0.0) const;
    std::string as_text(const std::string& def = {}) const { return is_text() ? text_ : def; }
    const Dict& as_dict() const { return dict_; }

    // Dictionary access (nothing happens on a value that is not a dictionary).
    const ConfigValue* find(const std::string& key) const;
    bool has(const std::string& key) const { return find(key) != nullptr; }
    // Sets or replaces an entry; turns a non-dictionary into an empty dictionary first.
    ConfigValue& set(const std::string& key, ConfigValue v);

    bool operator==(const ConfigValue& o) const;
    bool operator!=(const ConfigValue& o) const { return !(*this == o); }

    // The value as it is written in a file.
    std::string to_text() const;

private:
    Type type_ = Type::Int;
    bool b_ = false;
    int64_t i_ = 0;
    double r_ = 0.0;
    std::string text_;
    Dict dict_;
};

// A line that lenient reading skipped: its number (from 1) and what was wrong with it.
struct ConfigProblem {
    int line = 0;
    std::string why;
    bool operator==(const ConfigProblem&) const = default;
};

class ConfigFile {
public:
    enum class LoadStatus { Ok, Missing, Unreadable, Malformed };

    // Reads and parses a file. On anything but Ok the contents are empty and `error` says why
    // (for a malformed file with the line number). Nothing is ever written by a load.
    LoadStatus load(const std::string& path, std::string* error = nullptr);
    // Parses text; false (contents empty) when it is not a well-formed file.
    bool parse(std::string_view text, std::string* error = nullptr);
    // Parses text keeping every well-formed line: a damaged line is skipped and listed in
    // `skipped`, and so is each key under a section header that cannot be read (it belongs to no
    // section we can name). True when nothing was skipped; the kept contents then equal parse's.
    bool parse_lenient(std::string_view text, std::vector<ConfigProblem>& skipped);
    // The whole file as text; parse(to_text()) gives back the same contents.
    std::string to_text() const;
    // Writes the whole file through the atomic writer.
    bool save(const std::string& path, std::string* error = nullptr) const;

    void clear() { sections_.clear(); }
    bool empty() const { return sections_.empty(); }
    bool has_section(const std::string& section) const { return find_section(section) != nullptr; }
    bool has_key(const std::string& section, const std::string& key) const { return get(section, key) != nullptr; }
    std::vector<std::string> sections() const;
    std::vector<std::string> keys(const std::string& section) const;

    // The stored value, or null when the section or key is missing.
    const ConfigValue* get(const std::string& section, const std::string& key) const;
    // Typed reads with a default for a missing key or a value of another type.
    bool get_bool(const std::string& section, const std::string& key, bool def) const;
    int64_t get_int(const std::string& section, const std::string& key, int64_t def) const;
    double get_real(const std::string& section, const std::string& key, double def) const;
    std::string get_text(const std::string& section, const std::string& key, const std::string& def) const;

    // Sets a value, adding the section and key at the end when new. False (nothing changed) when
    // the section or key name could not be written back (see valid_section_name/valid_key_name).
    bool set(const std::string& section, const std::string& key, ConfigValue value);
    bool erase(const std::string& section, const std::string& key);
    bool erase_section(const std::string& section);

    // Section names: non-empty, no '[', ']', line breaks; no spaces at either end.
    static bool valid_section_name(const std::string& name);
    // Keys: non-empty letters, digits and _ - . / only.
    static bool valid_key_name(const std::string& name);

private:
    struct Section {
        std::string name;
        std::vector<std::pair<std::string, ConfigValue>> entries;
    };
    bool read_lines(std::string_view text, bool lenient, std::vector<ConfigProblem>& problems);
    const Section* find_section(const std::string& name) const;
    Section* find_section(const std::string& name);
    std::vector<Section> sections_;
};

}  // namespace eng
