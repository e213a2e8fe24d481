#pragma once
// File access for user data and content. Every user file is written through
// write_file_atomic, so a failed write never damages the file that was there.
#include <functional>
#include <string>
#include <vector>

namespace eng {

bool file_exists(const std::string& path);
bool dir_exists(const std::string& path);
// Reads a whole file; false (and `error` set) when it cannot be read.
bool read_file(const std::string& path, std::string& out, std::string* error = nullptr);
// Writes a temporary file beside `path`, flushes and syncs it, renames it over `path` and
// syncs the folder. On any failure the old file is untouched, one log line names the path
// and the error, and false is returned.
bool write_file_atomic(const std::string& path, const std::string& data, std::string* error = nullptr);
// The steps of write_file_atomic, in order.
enum class WriteStep { Open, Write, Sync, Rename };
// Test seam: when set, the hook is asked before each step of every atomic write; a non-empty
// answer makes that step fail with the answer as its error. Pass null to remove it.
using WriteFailureHook = std::function<std::string(WriteStep step, const std::string& path)>;
void set_write_failure_hook(WriteFailureHook hook);

// Moves a user file that could not be read out of the way (to "<path>.bad", replacing an older
// one) so that writing a fresh file does not destroy it. Returns the new path, "" on failure.
std::string set_aside_file(const std::string& path);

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
