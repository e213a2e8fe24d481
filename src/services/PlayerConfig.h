#pragma once
// The player's sectioned files (settings, controls), read and written the same way:
// - read leniently: one damaged line costs that line only, and each skipped line is logged with
//   what was wrong with it;
// - rewritten safely: before the first rewrite of a file that needed repair on reading, its
//   original is kept beside it (NAME.bad, then NAME.bad.2, ...; a kept copy is never replaced),
//   and a file that cannot be read at all is set aside under such a name instead.
#include <string>

#include "engine/io/ConfigFile.h"

namespace game {

struct PlayerConfigRead {
    enum class Status { Missing, Ok, Repaired, Unreadable };
    Status status = Status::Missing;
    eng::ConfigFile cfg;  // every entry that could be read
    std::string text;     // Repaired: the file as it was read, for the kept copy
    std::string error;    // Unreadable: why ("permission denied", "is a folder", ...)
};

// Reads `path`; `tag` starts every log line ("[INPUT]", "[Settings]"). Nothing is written.
PlayerConfigRead read_player_config(const std::string& path, const char* tag);

// Writes `cfg` as the whole file `read` came from, keeping or setting aside the original first
// as above. False, with `reason` in a few words, when that could not be done or the write failed;
// the file on disk is then as it was.
bool write_player_config(const std::string& path, const PlayerConfigRead& read, const eng::ConfigFile& cfg,
                         std::string& reason);

}  // namespace game
