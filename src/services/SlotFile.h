#pragma once
// Reading one save slot file as a whole, before its fields are read: how large it may be, what
// state it is in (a run, damaged, from a newer version of the game) and why, and what the read
// rules would change if the record were written back.
#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "src/services/SaveSlotRecord.h"

namespace game {

// Real slot files are a few kilobytes; anything this large is not a save of ours and is never
// parsed (it shows as damaged and stays as it is).
inline constexpr size_t SLOT_FILE_LIMIT = 4u * 1024u * 1024u;

enum class SlotState {
    Empty,    // no file
    Stored,   // a run this game can load
    Damaged,  // a file that cannot be read as a slot (kept untouched)
    Newer,    // a slot written by a newer version of the game: never loaded nor written
};

struct SlotFileRead {
    SlotState state = SlotState::Empty;
    // Damaged: why, for the log ("not valid JSON at line 3, column 7: ...", "not an object",
    // "too large (...)", "unreadable: permission denied").
    std::string problem;
    nlohmann::json root;       // Stored and Newer: the parsed object
    std::string text;          // Stored: the file's text exactly as read, for a kept copy
    size_t utf8_replaced = 0;  // ill-formed UTF-8 sequences replaced while reading
    int version = 0;           // Stored and Newer: the stored `version` (1 when missing)
};

// The state of a slot file's text. Ill-formed UTF-8 is replaced before parsing, as the writer
// replaces it, so one bad byte in a run log line does not make the whole slot unreadable.
SlotFileRead read_slot_text(std::string text);
// The same for a file; one larger than SLOT_FILE_LIMIT is not read at all.
SlotFileRead read_slot_file(const std::string& path);

// The top-level fields of a stored file that writing `read` (the record the read rules made of
// `root`) back would not keep as stored, each as "name (what)": a value of the wrong type or out
// of range, entries dropped from a list or a map, keys that are no field of the slot. An older
// version's HP migration is not a repair. Empty for every file this game writes.
std::vector<std::string> slot_repairs(const nlohmann::json& root, const SaveSlotRecord& read);

}  // namespace game
