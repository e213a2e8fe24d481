#include "engine/io/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

#include "engine/io/Files.h"

namespace eng {

std::unique_ptr<FolderLock> FolderLock::acquire(const std::string& dir, const std::string& file_name,
                                                Outcome& outcome, std::string& why) {
    const std::string path = dir + "/" + file_name;
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    // A lock file we may not write to can still be locked through a read-only handle.
    if (fd < 0 && (errno == EACCES || errno == EROFS || errno == EPERM))
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        outcome = Outcome::Unavailable;
        why = write_error_text(errno);
        return nullptr;
    }
    int r;
    do r = ::flock(fd, LOCK_EX | LOCK_NB);
    while (r != 0 && errno == EINTR);
    if (r != 0) {
        int err = errno;
        ::close(fd);
        if (err == EWOULDBLOCK) {
            outcome = Outcome::Busy;
            why = "another process holds " + path;
        } else {
            outcome = Outcome::Unavailable;
            why = write_error_text(err);
        }
        return nullptr;
    }
    outcome = Outcome::Held;
    why.clear();
    return std::unique_ptr<FolderLock>(new FolderLock(fd, path));
}

FolderLock::~FolderLock() {
    // Closing the only handle releases the lock; the file stays for the next start.
    ::close(fd_);
}

}  // namespace eng
