#pragma once
// An advisory lock on a folder, held for as long as the object lives: a lock file inside the
// folder, locked with flock, so the lock goes with the process however it ends (a crash or a
// kill included) and is never left stale. Cooperating processes only: nothing stops a program
// that does not ask.
#include <memory>
#include <string>

namespace eng {

class FolderLock {
public:
    enum class Outcome {
        Held,         // this process holds the folder now
        Busy,         // another process holds it: leave the folder alone
        Unavailable,  // the folder cannot be locked here (read-only, no lock support)
    };

    // Takes the lock file `file_name` in `dir` without waiting. Busy touches nothing (an
    // existing lock file is only opened); Unavailable says why in `why`. Null unless Held.
    static std::unique_ptr<FolderLock> acquire(const std::string& dir, const std::string& file_name,
                                               Outcome& outcome, std::string& why);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    const std::string& path() const { return path_; }

private:
    FolderLock(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
    int fd_;
    std::string path_;
};

}  // namespace eng
