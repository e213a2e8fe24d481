/*
 * Reads a sectioned player file into a record of its entries and of how the reading went, and
 * writes the file back with that record in hand. A caller reads, changes a copy of the entries and
 * passes the same record to the write, whose status decides whether the old file is kept aside
 * first. A missing or undamaged file needs no such step.
 */
#include "src/services/PlayerConfig.h"

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/io/Files.h"

namespace game {

namespace {

// At most this many skipped lines are logged one by one for a file; the rest are counted.
constexpr size_t kProblemsLogged = 20;

std::string file_name(const std::string& path) {
    return std::filesystem::path(path).filename().string();
}

}  // namespace

PlayerConfigRead read_player_config(const std::string& path, const char* tag) {
    PlayerConfigRead r;
    // No file is an ordinary case: the status stays Missing and nothing is logged.
    if (!eng::file_stamp(path).exists) return r;
    std::string text;
    if (!eng::read_file(path, text, &r.error)) {
        r.status = PlayerConfigRead::Status::Unreadable;
        eng::log_warning("%s %s cannot be read (%s): using the defaults", tag, file_name(path).c_str(),
                         r.error.c_str());
        return r;
    }
    std::vector<eng::ConfigProblem> skipped;
    if (r.cfg.parse_lenient(text, skipped)) {
        r.status = PlayerConfigRead::Status::Ok;
        return r;
    }
    r.status = PlayerConfigRead::Status::Repaired;
    // Only a repaired file carries its text, since only then must the original be written out
    // again.
    r.text = std::move(text);
    for (size_t i = 0; i < skipped.size() && i < kProblemsLogged; ++i)
        eng::log_warning("%s %s line %d skipped: %s", tag, file_name(path).c_str(), skipped[i].line,
                         skipped[i].why.c_str());
    // With 25 damaged lines, 20 are logged singly and this reports 5 more.
    if (skipped.size() > kProblemsLogged)
        eng::log_warning("%s %s: %zu more damaged lines skipped", tag, file_name(path).c_str(),
                         skipped.size() - kProblemsLogged);
    return r;
}

bool write_player_config(const std::string& path, const PlayerConfigRead& read, const eng::ConfigFile& cfg,
                         std::string& reason) {
    using Status = PlayerConfigRead::Status;
    // Failing to keep the original ends the call before save(), so the damaged file is not
    // overwritten.
    if (read.status == Status::Repaired) {
        std::string why;
        if (eng::keep_aside_copy(path, read.text, &why).empty()) {
            reason = "its original could not be kept (" + why + ")";
            return false;
        }
    } else if (read.status == Status::Unreadable && eng::file_stamp(path).exists) {
        // There is no text to copy in this case, so the file itself is moved out of the way.
        if (eng::set_aside_file(path).empty()) {
            reason = "it cannot be read (" + read.error + ")";
            return false;
        }
    }
    return cfg.save(path, &reason);
}

}  // namespace game
