/*
 * Reads and writes sectioned text files of key = value lines, where a value is a bool, an integer,
 * a real, a quoted text or a nested dictionary. Loading passes the file's text to read_lines,
 * which cuts it into lines and lets a ValueReader turn what follows the '=' into a ConfigValue.
 * Saving goes the other way through write_value, whose output is shaped so that the reader gets
 * the same type back. Sections and their entries stay in the order in which they were first added,
 * and lookups are linear searches by name. The name checks are shared by the reader and by set(),
 * so both admit the same names.
 */
#include "engine/io/ConfigFile.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/io/Files.h"
#include "io/RealText.h"

namespace eng {

// ---------------------------------------------------------------------------------------------
// Values
// ---------------------------------------------------------------------------------------------

double ConfigValue::as_real(double def) const {
    // A whole number also serves where a real is wanted, so a file may say 5 for 5.0. Integers
    // beyond 2^53 in size may be rounded.
    if (is_real()) return r_;
    if (is_int()) return static_cast<double>(i_);
    return def;
}

// Null means either that the key is absent or that this value is not a dictionary. The result
// points into dict_, so don't hold it across changes to this value.
const ConfigValue* ConfigValue::find(const std::string& key) const {
    if (!is_dict()) return nullptr;
    for (auto& [k, v] : dict_)
        if (k == key) return &v;
    return nullptr;
}

// Calling this on a value that is not a dictionary discards that value and starts an empty
// dictionary. A key that exists keeps its place and only its value changes. The returned reference
// is to the stored element.
ConfigValue& ConfigValue::set(const std::string& key, ConfigValue v) {
    if (!is_dict()) *this = dict();
    for (auto& [k, old] : dict_)
        if (k == key) return old = std::move(v);
    dict_.emplace_back(key, std::move(v));
    return dict_.back().second;
}

// Types must match first, so the integer 1 and the real 1.0 are unequal even though as_real()
// gives the same number for both. Dictionaries compare entry by entry in order, so the same pairs
// in another order are unequal.
bool ConfigValue::operator==(const ConfigValue& o) const {
    if (type_ != o.type_) return false;
    switch (type_) {
        case Type::Bool: return b_ == o.b_;
        case Type::Int: return i_ == o.i_;
        // Plain == is false for two NaNs; counting them as equal lets a NaN that was written and
        // read back match its original.
        case Type::Real: return r_ == o.r_ || (std::isnan(r_) && std::isnan(o.r_));
        case Type::Text: return text_ == o.text_;
        case Type::Dict: return dict_ == o.dict_;
    }
    return false;
}

namespace {

// Line breaks must be escaped because read_lines splits the file at '\n' before any value is
// parsed; a raw one would cut the text in two.
void write_text(std::string& out, const std::string& t) {
    out += '"';
    // The unsigned type matters: as a signed char, a UTF-8 byte such as 0xC3 would be negative and
    // fall under the c < 0x20 test. This way bytes from 0x80 up are copied unchanged.
    for (unsigned char c : t) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20 || c == 0x7f) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    out += '"';
}

// NaN and the infinities leave early with the exact words that ValueReader::value() knows. Further
// down they would pick up a ".0", as "inf" and "nan" hold neither '.' nor 'e'.
void write_real(std::string& out, double r) {
    if (std::isnan(r)) {
        out += "nan";
        return;
    }
    if (std::isinf(r)) {
        out += r < 0 ? "-inf" : "inf";
        return;
    }
    std::string s = realtext::to_text(r);  // shortest text that reads back exactly
    // The reader tells reals from integers only by a '.' or an exponent. Without the suffix a real
    // written as "3" would come back as an Int; "3.0" stays a Real.
    if (s.find_first_of(".e") == std::string::npos) s += ".0";
    out += s;
}

void write_value(std::string& out, const ConfigValue& v) {
    switch (v.type()) {
        case ConfigValue::Type::Bool: out += v.as_bool() ? "true" : "false"; break;
        case ConfigValue::Type::Int: out += std::to_string(v.as_int()); break;
        case ConfigValue::Type::Real: write_real(out, v.as_real()); break;
        case ConfigValue::Type::Text: write_text(out, v.as_text()); break;
        case ConfigValue::Type::Dict: {
            out += '{';
            bool first = true;
            for (auto& [k, e] : v.as_dict()) {
                if (!first) out += ", ";
                first = false;
                write_text(out, k);
                out += ": ";
                write_value(out, e);
            }
            out += '}';
            break;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Value reader: one value from a line, consuming all of it.
// ---------------------------------------------------------------------------------------------

constexpr int kMaxDepth = 16;

// A recursive descent parser over one line's value. The methods share the cursor pos_: each one
// starts at its first character and, on success, leaves the cursor just past its last. After a
// failure `why` is set and the cursor and output are not meaningful, so the whole read is given
// up. s_ is only a view, so the line must outlive the reader.
class ValueReader {
public:
    explicit ValueReader(std::string_view s) : s_(s) {}

    bool read_all(ConfigValue& out, std::string& why) {
        if (!value(out, 0, why)) return false;
        skip_space();
        // Comments are recognised only at the start of a line, so `5 ; note` is refused here and
        // not read as 5.
        if (pos_ != s_.size()) return fail(why, "unexpected text after the value");
        return true;
    }

private:
    bool fail(std::string& why, const char* what) {
        why = what;
        return false;
    }
    void skip_space() {
        while (pos_ < s_.size() && (s_[pos_] == ' ' || s_[pos_] == '\t')) ++pos_;
    }
    // Moves the cursor only on a full match. The check of the next character stops a word from
    // matching the front of a longer one, so "trueish" is not read as true.
    bool word(std::string_view w) {
        if (s_.substr(pos_, w.size()) != w) return false;
        size_t end = pos_ + w.size();
        if (end < s_.size() && (std::isalnum(static_cast<unsigned char>(s_[end])) || s_[end] == '_')) return false;
        pos_ = end;
        return true;
    }

    // Picks the form by the first character. The words are tried before numbers because "-inf"
    // also begins with '-', and number() would refuse it for having no digits. "+inf" is not among
    // the words and so ends as a malformed number.
    bool value(ConfigValue& out, int depth, std::string& why) {
        skip_space();
        if (pos_ >= s_.size()) return fail(why, "missing value");
        char c = s_[pos_];
        if (c == '"') {
            std::string t;
            if (!text(t, why)) return false;
            out = ConfigValue(std::move(t));
            return true;
        }
        if (c == '{') return dict(out, depth, why);
        if (word("true")) return out = ConfigValue(true), true;
        if (word("false")) return out = ConfigValue(false), true;
        if (word("nan")) return out = ConfigValue(std::numeric_limits<double>::quiet_NaN()), true;
        if (word("inf")) return out = ConfigValue(std::numeric_limits<double>::infinity()), true;
        if (word("-inf")) return out = ConfigValue(-std::numeric_limits<double>::infinity()), true;
        if (c == '-' || c == '+' || (c >= '0' && c <= '9')) return number(out, why);
        return fail(why, "not a value (expected true, false, a number, a \"text\" or a {dictionary})");
    }

    // First collects a loose run of number characters, then leaves strict checking to the
    // conversion. A sign inside the run counts only straight after an 'e' or 'E': "1e-5" is taken
    // whole, while "1-5" stops after the 1 and read_all() refuses the rest.
    bool number(ConfigValue& out, std::string& why) {
        size_t start = pos_;
        if (s_[pos_] == '+' || s_[pos_] == '-') ++pos_;
        bool digits = false, real = false;
        while (pos_ < s_.size()) {
            char c = s_[pos_];
            if (c >= '0' && c <= '9') {
                digits = true;
            } else if (c == '.' || c == 'e' || c == 'E') {
                real = true;
            } else if ((c == '+' || c == '-') && (s_[pos_ - 1] == 'e' || s_[pos_ - 1] == 'E')) {
            } else {
                break;
            }
            ++pos_;
        }
        if (!digits) return fail(why, "malformed number");
        std::string_view t = s_.substr(start, pos_ - start);
        // std::from_chars does not accept a leading '+'.
        if (t.front() == '+') t.remove_prefix(1);
        if (!real) {
            int64_t i = 0;
            auto r = std::from_chars(t.data(), t.data() + t.size(), i);
            // An integer too big for 64 bits is an error; it does not turn into a real. So
            // 9223372036854775808 is refused, while the same number with ".0" goes down the real
            // path.
            if (r.ec == std::errc::result_out_of_range) return fail(why, "whole number out of range");
            if (r.ec != std::errc() || r.ptr != t.data() + t.size()) return fail(why, "malformed number");
            out = ConfigValue(i);
            return true;
        }
        double d = 0.0;
        if (!realtext::from_text(t, d)) return fail(why, "malformed number");
        out = ConfigValue(d);
        return true;
    }

    // Three bytes are enough because the code point comes from four hex digits and cannot exceed
    // 0xFFFF. For example 0xE9 takes the middle branch: 0xC0 | 3 gives 0xC3 and 0x80 | 0x29 gives
    // 0xA9.
    static void append_utf8(std::string& out, unsigned cp) {
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }

    // Expects the cursor on the opening quote and appends to `out`, so callers pass an empty
    // string. Bytes other than the quote and the backslash are copied as they are.
    bool text(std::string& out, std::string& why) {
        ++pos_;  // opening quote
        while (pos_ < s_.size()) {
            char c = s_[pos_++];
            if (c == '"') return true;
            if (c != '\\') {
                out += c;
                continue;
            }
            // A backslash as the last character has nothing to escape, so it ends as a text
            // without its closing quote.
            if (pos_ >= s_.size()) break;
            char e = s_[pos_++];
            switch (e) {
                case '"': out += '"'; break;
                case '\\': out += '\\'; break;
                case 'n': out += '\n'; break;
                case 'r': out += '\r'; break;
                case 't': out += '\t'; break;
                case 'u': {
                    if (pos_ + 4 > s_.size()) return fail(why, "short \\u escape");
                    unsigned cp = 0;
                    auto r = std::from_chars(s_.data() + pos_, s_.data() + pos_ + 4, cp, 16);
                    if (r.ec != std::errc() || r.ptr != s_.data() + pos_ + 4) return fail(why, "bad \\u escape");
                    // Surrogates have no valid UTF-8 form, and pairs are not joined. Characters
                    // above U+FFFF must therefore stand in the file as plain UTF-8.
                    if (cp >= 0xD800 && cp <= 0xDFFF) return fail(why, "surrogate in \\u escape");
                    pos_ += 4;
                    append_utf8(out, cp);
                    break;
                }
                default: return fail(why, "unknown escape in text");
            }
        }
        return fail(why, "text without its closing quote");
    }

    bool dict(ConfigValue& out, int depth, std::string& why) {
        // Bounds the recursion between value() and dict(). The outermost dictionary has depth 0,
        // so sixteen levels are accepted and the seventeenth is refused.
        if (depth >= kMaxDepth) return fail(why, "dictionaries nested too deeply");
        ++pos_;  // {
        out = ConfigValue::dict();
        skip_space();
        // The empty dictionary needs its own exit because the loop below demands a key on each
        // round. For the same reason a trailing comma, as in {"a": 1,}, is an error.
        if (pos_ < s_.size() && s_[pos_] == '}') {
            ++pos_;
            return true;
        }
        for (;;) {
            skip_space();
            if (pos_ >= s_.size() || s_[pos_] != '"') return fail(why, "dictionary key must be a \"text\"");
            std::string key;
            if (!text(key, why)) return false;
            skip_space();
            if (pos_ >= s_.size() || s_[pos_] != ':') return fail(why, "expected ':' after a dictionary key");
            ++pos_;
            ConfigValue v;
            if (!value(v, depth + 1, why)) return false;
            // Going through set() means a repeated key replaces the earlier value and keeps its
            // first position.
            out.set(key, std::move(v));
            skip_space();
            if (pos_ >= s_.size()) return fail(why, "dictionary without its closing '}'");
            if (s_[pos_] == '}') {
                ++pos_;
                return true;
            }
            if (s_[pos_] != ',') return fail(why, "expected ',' or '}' in a dictionary");
            ++pos_;
        }
    }

    std::string_view s_;
    size_t pos_ = 0;
};

// Returns a narrower view of the same characters, with no copy. A '\r' is dropped only at the end,
// which is what lets files with CRLF line ends be read.
std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

}  // namespace

std::string ConfigValue::to_text() const {
    std::string out;
    write_value(out, *this);
    return out;
}

// ---------------------------------------------------------------------------------------------
// Files
// ---------------------------------------------------------------------------------------------

bool ConfigFile::valid_section_name(const std::string& name) {
    // Refuses names that would not survive writing and reading back: the reader trims blanks
    // around a name, and a header has to fit on one line between its brackets. The empty test
    // comes first because front() and back() need a character.
    if (name.empty() || name.front() == ' ' || name.back() == ' ' || name.front() == '\t' || name.back() == '\t')
        return false;
    for (char c : name)
        if (c == '[' || c == ']' || c == '\n' || c == '\r' || c == '\0') return false;
    return true;
}

// The allowed set leaves out '=', blanks and the characters that open a comment or a header, so a
// written key can't be mistaken for another kind of line.
bool ConfigFile::valid_key_name(const std::string& name) {
    if (name.empty()) return false;
    for (unsigned char c : name)
        if (!(std::isalnum(c) || c == '_' || c == '-' || c == '.' || c == '/')) return false;
    return true;
}

// All or nothing: on failure the partly read sections are cleared, and `error` gets the first
// problem with its line number. On success `error` is left untouched.
bool ConfigFile::parse(std::string_view text, std::string* error) {
    std::vector<ConfigProblem> problems;
    if (read_lines(text, false, problems)) return true;
    clear();
    if (error && !problems.empty())
        *error = "line " + std::to_string(problems.front().line) + ": " + problems.front().why;
    return false;
}

// A false result means only that something was skipped. The entries that could be read are kept,
// and `skipped` lists the rest in line order.
bool ConfigFile::parse_lenient(std::string_view text, std::vector<ConfigProblem>& skipped) {
    skipped.clear();
    return read_lines(text, true, skipped);
}

// Replaces the current content. In strict mode a false return can leave sections from the lines
// before the problem, which parse() then clears. `problems` must come in empty, since the final
// result depends on it.
bool ConfigFile::read_lines(std::string_view text, bool lenient, std::vector<ConfigProblem>& problems) {
    clear();
    // Drops a UTF-8 byte order mark, which would otherwise hide the '[' or the comment sign that
    // starts the first line.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    // Points into sections_, which can move its elements when it grows. That is sound because the
    // only push_back in this loop sets the pointer anew right after.
    Section* current = nullptr;
    int line_no = 0;
    int damaged_header = 0;  // line of the section header that could not be read, 0 = none
    // Strict reading stops at the first problem; lenient reading notes it and goes on.
    auto problem = [&](const std::string& why) {
        problems.push_back({line_no, why});
        return lenient;
    };
    while (!text.empty()) {
        size_t nl = text.find('\n');
        std::string_view line = trim(text.substr(0, nl));
        // The last line may lack a line break. Then nl is npos and nl + 1 would wrap to 0, giving
        // the same text again without end, so the rest is set to empty instead.
        text = nl == std::string_view::npos ? std::string_view() : text.substr(nl + 1);
        ++line_no;
        // Comments and blank lines are counted but not stored, so a file that is loaded and saved
        // again loses them.
        if (line.empty() || line.front() == ';' || line.front() == '#') continue;
        if (line.front() == '[') {
            std::string name;
            // This test also covers a lone "[", whose last character is the '[' itself. The next
            // branch thus has at least two characters and size() - 2 cannot wrap.
            if (line.back() != ']') {
                if (!problem("section header without its closing ']'")) return false;
            } else if (name = std::string(trim(line.substr(1, line.size() - 2))); !valid_section_name(name)) {
                if (!problem("bad section name")) return false;
            } else {
                // A header that appears twice reopens the first section, so the keys of both
                // places end up together.
                current = find_section(name);
                if (!current) {
                    sections_.push_back({name, {}});
                    current = &sections_.back();
                }
                damaged_header = 0;
                continue;
            }
            // What follows a damaged header belongs to no section we can name.
            current = nullptr;
            damaged_header = line_no;
            continue;
        }
        // Only the first '=' splits the line, so a quoted text may contain more of them.
        size_t eq = line.find('=');
        if (eq == std::string_view::npos) {
            if (!problem("expected key = value")) return false;
            continue;
        }
        std::string key(trim(line.substr(0, eq)));
        if (!valid_key_name(key)) {
            if (!problem("bad key name")) return false;
            continue;
        }
        if (!current) {
            if (!problem(damaged_header ? "key under the damaged section header of line " +
                                              std::to_string(damaged_header)
                                        : std::string("key outside of any section")))
                return false;
            continue;
        }
        ConfigValue v;
        std::string why;
        // The value goes into a local first and reaches the section only when all of it was read.
        // In lenient mode a bad repeat of a key therefore leaves the earlier value in place.
        if (!ValueReader(line.substr(eq + 1)).read_all(v, why)) {
            if (!problem(why)) return false;
            continue;
        }
        bool replaced = false;
        for (auto& [k, old] : current->entries)
            if (k == key) {
                old = std::move(v);  // a repeated key: the last one counts
                replaced = true;
                break;
            }
        if (!replaced) current->entries.emplace_back(std::move(key), std::move(v));
    }
    return problems.empty();
}

// Clears first, so each result but Ok leaves the object empty. A folder at the path gets past the
// first test on purpose of its own message: read_file() refuses it and the result is Unreadable,
// not Missing.
ConfigFile::LoadStatus ConfigFile::load(const std::string& path, std::string* error) {
    clear();
    if (!file_exists(path) && !dir_exists(path)) {
        if (error) *error = "no such file";
        return LoadStatus::Missing;
    }
    std::string text, why;
    if (!read_file(path, text, &why)) {
        if (error) *error = why;
        return LoadStatus::Unreadable;
    }
    return parse(text, error) ? LoadStatus::Ok : LoadStatus::Malformed;
}

// Puts a blank line between sections, none before the first. A section without entries still gets
// its header, so it is there again after reading.
std::string ConfigFile::to_text() const {
    std::string out;
    for (auto& s : sections_) {
        if (!out.empty()) out += '\n';
        out += '[' + s.name + "]\n";
        for (auto& [k, v] : s.entries) {
            out += k;
            out += " = ";
            write_value(out, v);
            out += '\n';
        }
    }
    return out;
}

// The data goes to a temporary file that is then renamed over the target, so a write that fails
// before the rename leaves the old file as it was.
bool ConfigFile::save(const std::string& path, std::string* error) const {
    return write_file_atomic(path, to_text(), error);
}

// The pointer leads into sections_ and may go stale once a section is added or erased.
const ConfigFile::Section* ConfigFile::find_section(const std::string& name) const {
    for (auto& s : sections_)
        if (s.name == name) return &s;
    return nullptr;
}

ConfigFile::Section* ConfigFile::find_section(const std::string& name) {
    for (auto& s : sections_)
        if (s.name == name) return &s;
    return nullptr;
}

std::vector<std::string> ConfigFile::sections() const {
    std::vector<std::string> out;
    for (auto& s : sections_) out.push_back(s.name);
    return out;
}

// An unknown section and an empty one both give an empty list.
std::vector<std::string> ConfigFile::keys(const std::string& section) const {
    std::vector<std::string> out;
    if (auto* s = find_section(section))
        for (auto& e : s->entries) out.push_back(e.first);
    return out;
}

// Null covers a missing section and a missing key alike. Use the pointer before the next change to
// this object.
const ConfigValue* ConfigFile::get(const std::string& section, const std::string& key) const {
    auto* s = find_section(section);
    if (!s) return nullptr;
    for (auto& [k, v] : s->entries)
        if (k == key) return &v;
    return nullptr;
}

bool ConfigFile::get_bool(const std::string& section, const std::string& key, bool def) const {
    auto* v = get(section, key);
    return v ? v->as_bool(def) : def;
}

int64_t ConfigFile::get_int(const std::string& section, const std::string& key, int64_t def) const {
    auto* v = get(section, key);
    return v ? v->as_int(def) : def;
}

// The default also answers for an entry that is there but is not a number, while an integer entry
// is converted by as_real().
double ConfigFile::get_real(const std::string& section, const std::string& key, double def) const {
    auto* v = get(section, key);
    return v ? v->as_real(def) : def;
}

std::string ConfigFile::get_text(const std::string& section, const std::string& key, const std::string& def) const {
    auto* v = get(section, key);
    return v ? v->as_text(def) : def;
}

// Both names are checked before anything changes, so a refused call does not leave a new empty
// section behind. An existing key is overwritten in place, which keeps the order of the saved file
// steady.
bool ConfigFile::set(const std::string& section, const std::string& key, ConfigValue value) {
    if (!valid_section_name(section) || !valid_key_name(key)) return false;
    Section* s = find_section(section);
    if (!s) {
        sections_.push_back({section, {}});
        s = &sections_.back();
    }
    for (auto& [k, v] : s->entries)
        if (k == key) {
            v = std::move(value);
            return true;
        }
    s->entries.emplace_back(key, std::move(value));
    return true;
}

// Removing the last key leaves the section itself, which still shows in sections() and in the
// saved text. False means there was nothing to remove.
bool ConfigFile::erase(const std::string& section, const std::string& key) {
    Section* s = find_section(section);
    if (!s) return false;
    for (auto it = s->entries.begin(); it != s->entries.end(); ++it)
        if (it->first == key) {
            // Erasing invalidates the iterator, so the loop must end here. One match is enough,
            // since set() and read_lines() keep keys unique within a section.
            s->entries.erase(it);
            return true;
        }
    return false;
}

// Takes the section's entries with it, so pointers from get() into that section are no longer
// valid.
bool ConfigFile::erase_section(const std::string& section) {
    for (auto it = sections_.begin(); it != sections_.end(); ++it)
        if (it->name == section) {
            sections_.erase(it);
            return true;
        }
    return false;
}

}  // namespace eng
