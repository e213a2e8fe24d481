#pragma once
// File access for user data and content. Every user file is written through
// write_file_atomic, so a failed write never damages the file that was there.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace eng {

bool file_exists(const std::string& path);
bool dir_exists(const std::string& path);

// What tells one state of a file from another without reading it: its kind, size, identity and
// times. A file replaced by write_file_atomic always gets a new stamp.
struct FileStamp {
    bool exists = false;
    bool regular = false;
    uint64_t device = 0;
    uint64_t inode = 0;
    uint64_t size = 0;
    int64_t modified_ns = 0;
    int64_t changed_ns = 0;
    bool operator==(const FileStamp&) const = default;
};
FileStamp file_stamp(const std::string& path);
// Reads a whole plain file; false (and `error` set) when it cannot be read, is not a plain file,
// or holds more than `limit` bytes (then nothing of it is read: "too large").
bool read_file(const std::string& path, std::string& out, std::string* error = nullptr,
               size_t limit = std::numeric_limits<size_t>::max());
// Writes a temporary file beside `path` (a name of its own, see is_temporary_name_of), flushes
// and syncs it, renames it over `path` and syncs the folder. On any failure the old file is
// untouched, the temporary file is gone, one log line "Could not write PATH: REASON" names the
// path and the reason, `error` holds the reason (write_error_text) and false is returned.
bool write_file_atomic(const std::string& path, const std::string& data, std::string* error = nullptr);
// The steps of write_file_atomic, in order.
enum class WriteStep { Open, Write, Sync, Rename };
// Test seam: when set, the hook is asked before each step of every atomic write (kept copies
// included); a non-empty answer makes that step fail with the answer as its error. Pass null to
// remove it.
using WriteFailureHook = std::function<std::string(WriteStep step, const std::string& path)>;
void set_write_failure_hook(WriteFailureHook hook);

// Why a file operation failed, in a few words a player can read ("permission denied", "no space
// left", "not a folder", ...), from an errno value.
std::string write_error_text(int err);

// Whether `entry` (a name in the folder of `file_name`) is a temporary file that a write of
// `file_name` makes: ".NAME.tmp.XXXXXX" (six letters or digits), or ".NAME.tmp" of older builds.
bool is_temporary_name_of(const std::string& entry, const std::string& file_name);
// Removes what writes of `file_names` in `dir` left behind when they were cut short (a kill
// between writing and renaming): plain files with exactly the temporary names above, nothing
// else. Logs each one; returns how many went. Only safe while no other process writes there.
int remove_stale_temporaries(const std::string& dir, const std::vector<std::string>& file_names);

// The first of "<path>.bad", "<path>.bad.2", "<path>.bad.3", ... that nothing occupies, so a kept
// copy is never replaced; "" when all of the first thousand are taken.
std::string free_aside_path(const std::string& path);
// Moves a user file that could not be read out of the way (to free_aside_path) so that writing
// a fresh file does not destroy it. Returns the new path, "" on failure (logged).
std::string set_aside_file(const std::string& path);
// Keeps `text`, the original contents of the user file `path`, as a new copy at free_aside_path
// before the file is rewritten in a repaired form; the file itself stays. Written as safely as
// write_file_atomic. Returns the copy's path, "" on failure (logged, `error` set).
std::string keep_aside_copy(const std::string& path, const std::string& text, std::string* error = nullptr);

bool remove_file(const std::string& path, std::string* error = nullptr);

// Called after each change to a file (written, set aside, removed). In a web page it stores the
// per-user folder in the browser's storage, one store at a time: a change made during a store
// gets a store of its own after it, and a store that fails is logged and tried again on the next
// change. Elsewhere it does nothing.
void user_files_changed(const std::string& path);
// Creates the folder and its parents; true when it exists afterwards.
bool make_dirs(const std::string& path, std::string* error = nullptr);
// Names (not paths) of the entries of a folder, sorted; empty when it cannot be read.
std::vector<std::string> list_dir(const std::string& path);

}  // namespace eng
