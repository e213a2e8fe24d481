#include "src/services/SlotFile.h"

#include "engine/io/Files.h"
#include "engine/io/Json.h"  // replace_invalid_utf8
#include "src/services/SaveJson.h"

namespace game {

using savejson::Json;

namespace {

// The parser's message without its exception tag: "at line 1, column 11: syntax error ...".
std::string parse_problem(const std::string& what) {
    std::string text = what;
    if (size_t tag_end = text.find("] "); text.rfind("[json.exception.", 0) == 0 && tag_end != std::string::npos)
        text = text.substr(tag_end + 2);
    if (text.rfind("parse error ", 0) == 0) text = text.substr(12);
    return "not valid JSON " + text;
}

const char* type_name(const Json& v) {
    switch (v.type()) {
        case Json::value_t::object: return "an object";
        case Json::value_t::array: return "a list";
        case Json::value_t::string: return "a text";
        case Json::value_t::boolean: return "a boolean";
        case Json::value_t::null: return "null";
        default: return "a number";
    }
}

// Whether `written` keeps everything `stored` holds: every entry of a stored object is in the
// written one and kept there (the reader may add entries, such as defaults); anything else must
// be equal (numbers by value, so 3.0 and 3 are the same).
bool keeps(const Json& written, const Json& stored) {
    if (stored.is_object()) {
        if (!written.is_object()) return false;
        for (auto it = stored.begin(); it != stored.end(); ++it) {
            auto w = written.find(it.key());
            if (w == written.end() || !keeps(*w, it.value())) return false;
        }
        return true;
    }
    return written == stored;
}

}  // namespace

SlotFileRead read_slot_text(std::string text) {
    SlotFileRead r;
    r.text = text;
    r.utf8_replaced = eng::json::replace_invalid_utf8(text);
    Json root;
    r.state = SlotState::Damaged;
    try {
        // No depth limit: deep data under keys the reader skips is harmless (nothing walks it).
        root = Json::parse(text);
    } catch (const Json::exception& e) {
        r.problem = parse_problem(e.what());
        r.text.clear();
        return r;
    }
    if (!root.is_object()) {
        r.problem = std::string("not an object (the file holds ") + type_name(root) + ")";
        r.text.clear();
        return r;
    }
    r.version = savejson::read_int(root, "version", 1);
    r.state = r.version > SAVE_VERSION ? SlotState::Newer : SlotState::Stored;
    if (r.state == SlotState::Newer) r.text.clear();
    r.root = std::move(root);
    return r;
}

SlotFileRead read_slot_file(const std::string& path) {
    SlotFileRead r;
    if (!eng::file_stamp(path).exists) return r;
    std::string text, why;
    if (!eng::read_file(path, text, &why, SLOT_FILE_LIMIT)) {
        r.state = SlotState::Damaged;
        r.problem = why.rfind("too large", 0) == 0 ? why : "unreadable: " + why;
        return r;
    }
    return read_slot_text(std::move(text));
}

std::vector<std::string> slot_repairs(const Json& root, const SaveSlotRecord& read) {
    std::vector<std::string> out;
    const Json written = slot_record_to_json(read);
    // Versions before 6 (but 4) stored HP on other scales: converting it is the migration.
    const int version = savejson::read_int(root, "version", 1);
    const bool migrated_hp = version < SAVE_VERSION && version != 4;
    for (auto it = root.begin(); it != root.end(); ++it) {
        const std::string& key = it.key();
        if (key == "hp" && migrated_hp) continue;
        auto w = written.find(key);
        if (w == written.end()) {
            out.push_back(key + " (not a field of the slot, dropped)");
            continue;
        }
        if (keeps(*w, it.value())) continue;
        const Json& stored = it.value();
        if (stored.is_number() && w->is_number())
            out.push_back(key + " (out of range or not whole)");
        else if (stored.type() == w->type() && (stored.is_object() || stored.is_array()))
            out.push_back(key + " (entries dropped or changed)");
        else
            out.push_back(key + " (wrong type: " + type_name(stored) + ")");
    }
    return out;
}

}  // namespace game
