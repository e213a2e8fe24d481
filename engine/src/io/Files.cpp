#include "engine/io/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "engine/core/Log.h"

namespace fs = std::filesystem;

namespace eng {

bool file_exists(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

bool dir_exists(const std::string& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

FileStamp file_stamp(const std::string& path) {
    FileStamp s;
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return s;
    s.exists = true;
    s.regular = S_ISREG(st.st_mode);
    s.device = static_cast<uint64_t>(st.st_dev);
    s.inode = static_cast<uint64_t>(st.st_ino);
    s.size = static_cast<uint64_t>(st.st_size);
    s.modified_ns = int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    s.changed_ns = int64_t(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
    return s;
}

namespace {

// The reading side's own words for errno values (a missing file is not a write problem).
std::string read_error_text(int err) {
    if (err == ENOENT) return "no such file";
    return write_error_text(err);
}

}  // namespace

bool read_file(const std::string& path, std::string& out, std::string* error, size_t limit) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    // Non-blocking, so a pipe or a device in a file's place cannot hang the game; refused below.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return fail(errno == EISDIR ? "is a folder" : read_error_text(errno));
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        int err = errno;
        ::close(fd);
        return fail(read_error_text(err));
    }
    if (S_ISDIR(st.st_mode)) {
        ::close(fd);
        return fail("is a folder");
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        return fail("not a plain file");
    }
    auto too_large = [&](uint64_t size) {
        ::close(fd);
        return fail("too large (" + std::to_string(size) + " bytes, at most " + std::to_string(limit) + ")");
    };
    if (static_cast<uint64_t>(st.st_size) > limit) return too_large(static_cast<uint64_t>(st.st_size));
    std::string text;
    text.reserve(static_cast<size_t>(st.st_size));
    char buf[64 * 1024];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            int err = errno;
            ::close(fd);
            return fail(read_error_text(err));
        }
        if (n == 0) break;
        // The file may grow while it is read: the bound holds for what is read, too.
        if (text.size() + static_cast<size_t>(n) > limit) return too_large(text.size() + static_cast<size_t>(n));
        text.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    out = std::move(text);
    return true;
}

std::string write_error_text(int err) {
    switch (err) {
        case EACCES:
        case EPERM: return "permission denied";
        case EROFS: return "the storage is read-only";
        case ENOSPC:
#ifdef EDQUOT
        case EDQUOT:
#endif
            return "no space left";
        case ENOTDIR: return "not a folder";
        case EISDIR: return "is a folder";
        case EFBIG: return "file too large";
        case ENOENT: return "the folder is missing";
        case EIO: return "input/output error";
        case ENAMETOOLONG: return "the name is too long";
        case EMFILE:
        case ENFILE: return "too many open files";
        default: break;
    }
    std::string text = std::strerror(err);
    if (!text.empty()) text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
    return text;
}

namespace {

WriteFailureHook& failure_hook() {
    static WriteFailureHook h;
    return h;
}

// The injected failure for a step, or "" when the step may go ahead.
std::string injected(WriteStep step, const std::string& path) {
    return failure_hook() ? failure_hook()(step, path) : std::string();
}

bool fail(const std::string& path, const std::string& what, std::string* error) {
    if (error) *error = what;
    log_error("Could not write %s: %s", path.c_str(), what.c_str());
    return false;
}

constexpr const char* kTempInfix = ".tmp";
constexpr size_t kTempRandomLength = 6;  // the XXXXXX of mkstemp

fs::path folder_of(const fs::path& target) {
    return target.has_parent_path() ? target.parent_path() : fs::path(".");
}

// Permission bits of a new file: those of the file it replaces when there is one (the player's
// own choice), else 0644 under the process's file mask; the player may always read and write it.
mode_t new_file_mode(const std::string& target) {
    struct stat st {};
    if (::stat(target.c_str(), &st) == 0 && S_ISREG(st.st_mode)) return (st.st_mode & 07777) | 0600;
#ifdef __EMSCRIPTEN__
    const mode_t mask = 022;  // the page's file system applies no mask (its umask() answers 0777)
#else
    static const mode_t mask = [] {
        mode_t m = ::umask(022);
        ::umask(m);
        return m;
    }();
#endif
    return (0644 & ~mask) | 0600;
}

void sync_folder(const fs::path& dir) {
    int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
}

// Writes `data` to a fresh temporary file beside `name_of` (named after it, so stale ones are
// found by is_temporary_name_of), synced and closed. `hook_path` is what the failure hook sees.
// On failure nothing is left behind and `why` is set.
bool write_temporary(const fs::path& name_of, const std::string& hook_path, const std::string& data,
                     std::string& tmp, std::string& why) {
    if (std::string w = injected(WriteStep::Open, hook_path); !w.empty()) return why = w, false;
    std::string pattern =
        (folder_of(name_of) / ("." + name_of.filename().string() + kTempInfix + "." +
                               std::string(kTempRandomLength, 'X')))
            .string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    int fd = ::mkstemp(name.data());
    if (fd < 0) return why = write_error_text(errno), false;
    ::fcntl(fd, F_SETFD, FD_CLOEXEC);
    tmp = name.data();
    auto abandon = [&](const std::string& w) {
        if (fd >= 0) ::close(fd);
        ::unlink(tmp.c_str());
        why = w;
        return false;
    };
    if (::fchmod(fd, new_file_mode(name_of.string())) != 0) return abandon(write_error_text(errno));
    if (std::string w = injected(WriteStep::Write, hook_path); !w.empty()) return abandon(w);
    size_t done = 0;
    while (done < data.size()) {
        ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return abandon(write_error_text(errno));
        }
        done += static_cast<size_t>(n);
    }
    if (std::string w = injected(WriteStep::Sync, hook_path); !w.empty()) return abandon(w);
    if (::fsync(fd) != 0) return abandon(write_error_text(errno));
    int closed = ::close(fd);
    fd = -1;
    if (closed != 0) return abandon(write_error_text(errno));
    return true;
}

// Exists in any form (a dangling link included): the name is taken.
bool name_taken(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

}  // namespace

void set_write_failure_hook(WriteFailureHook hook) {
    failure_hook() = std::move(hook);
}

bool write_file_atomic(const std::string& path, const std::string& data, std::string* error) {
    fs::path target(path);
    if (dir_exists(path)) return fail(path, "is a folder", error);
    std::string tmp, why;
    if (!write_temporary(target, path, data, tmp, why)) return fail(path, why, error);
    auto abandon = [&](const std::string& w) {
        ::unlink(tmp.c_str());
        return fail(path, w, error);
    };
    if (std::string w = injected(WriteStep::Rename, path); !w.empty()) return abandon(w);
    if (::rename(tmp.c_str(), path.c_str()) != 0) return abandon(write_error_text(errno));
    sync_folder(folder_of(target));
    user_files_changed(path);
    return true;
}

bool is_temporary_name_of(const std::string& entry, const std::string& file_name) {
    const std::string stem = "." + file_name + kTempInfix;
    if (entry == stem) return true;
    if (entry.size() != stem.size() + 1 + kTempRandomLength || entry.compare(0, stem.size(), stem) != 0 ||
        entry[stem.size()] != '.')
        return false;
    return std::all_of(entry.begin() + static_cast<std::ptrdiff_t>(stem.size() + 1), entry.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

int remove_stale_temporaries(const std::string& dir, const std::vector<std::string>& file_names) {
    int removed = 0;
    for (const std::string& entry : list_dir(dir)) {
        bool ours = std::any_of(file_names.begin(), file_names.end(),
                                [&](const std::string& name) { return is_temporary_name_of(entry, name); });
        if (!ours) continue;
        const std::string path = (fs::path(dir) / entry).string();
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;  // links and folders stay
        if (::unlink(path.c_str()) != 0) {
            log_warning("Could not remove the stale temporary file %s: %s", path.c_str(),
                        write_error_text(errno).c_str());
            continue;
        }
        log_info("Removed the stale temporary file %s, left by a write that was cut short", path.c_str());
        user_files_changed(path);
        ++removed;
    }
    return removed;
}

namespace {

std::string aside_name(const std::string& path, int n) {
    return path + ".bad" + (n == 1 ? std::string() : "." + std::to_string(n));
}

// The number of the first free name for a kept copy (1 for ".bad"), 0 when none is free.
int free_aside_number(const std::string& path) {
    for (int n = 1; n <= 1000; ++n)
        if (!name_taken(aside_name(path, n))) return n;
    return 0;
}

}  // namespace

std::string free_aside_path(const std::string& path) {
    int n = free_aside_number(path);
    return n ? aside_name(path, n) : std::string();
}

std::string set_aside_file(const std::string& path) {
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(path, ec))) {
        log_error("Could not set %s aside: no such file", path.c_str());
        return {};
    }
    // A folder (or anything else that is not a plain file) in the file's place is not ours to move.
    if (!file_exists(path)) {
        log_error("Could not set %s aside: it is not a plain file", path.c_str());
        return {};
    }
    std::string aside = free_aside_path(path);
    if (aside.empty()) {
        log_error("Could not set %s aside: every name for a kept copy is taken", path.c_str());
        return {};
    }
    if (::rename(path.c_str(), aside.c_str()) != 0) {
        log_error("Could not set %s aside: %s", path.c_str(), write_error_text(errno).c_str());
        return {};
    }
    log_warning("Kept the unreadable %s as %s", path.c_str(), aside.c_str());
    user_files_changed(aside);
    return aside;
}

std::string keep_aside_copy(const std::string& path, const std::string& text, std::string* error) {
    auto fail_copy = [&](const std::string& why) {
        if (error) *error = why;
        log_error("Could not keep a copy of %s: %s", path.c_str(), why.c_str());
        return std::string();
    };
    const int free_n = free_aside_number(path);
    if (free_n == 0) return fail_copy("every name for a kept copy is taken");
    // The same original kept again (its rewrite failed after the copy was made) stays one copy.
    if (std::string last; free_n > 1 && read_file(aside_name(path, free_n - 1), last, nullptr, text.size()) &&
                          last == text)
        return aside_name(path, free_n - 1);
    const std::string aside = aside_name(path, free_n);
    std::string tmp, why;
    if (!write_temporary(fs::path(path), aside, text, tmp, why)) return fail_copy(why);
    if (std::string w = injected(WriteStep::Rename, aside); !w.empty()) {
        ::unlink(tmp.c_str());
        return fail_copy(w);
    }
    // A hard link never replaces what is there; where links are not supported, a rename does
    // (the free name was just checked, and one copy of the game writes here at a time).
    if (::link(tmp.c_str(), aside.c_str()) == 0) {
        ::unlink(tmp.c_str());
    } else if (errno == EEXIST) {
        ::unlink(tmp.c_str());
        return fail_copy("the name " + aside + " was taken meanwhile");
    } else if (::rename(tmp.c_str(), aside.c_str()) != 0) {
        int err = errno;
        ::unlink(tmp.c_str());
        return fail_copy(write_error_text(err));
    }
    sync_folder(folder_of(fs::path(aside)));
    log_warning("Kept the original of %s as %s", path.c_str(), aside.c_str());
    user_files_changed(aside);
    return aside;
}

bool remove_file(const std::string& path, std::string* error) {
    if (::unlink(path.c_str()) != 0) {
        if (error) *error = errno == ENOENT ? std::string("no such file") : write_error_text(errno);
        return false;
    }
    user_files_changed(path);
    return true;
}

bool make_dirs(const std::string& path, std::string* error) {
    std::error_code ec;
    fs::create_directories(path, ec);
    if (dir_exists(path)) return true;
    if (error) {
        // A plain file where a folder (or one of its parents) should be.
        if (ec == std::errc::file_exists || ec == std::errc::not_a_directory) *error = "not a folder";
        else *error = ec ? write_error_text(ec.value()) : "cannot create";
    }
    return false;
}

std::vector<std::string> list_dir(const std::string& path) {
    std::vector<std::string> out;
    std::error_code ec;
    for (fs::directory_iterator it(path, ec), end; !ec && it != end; it.increment(ec))
        out.push_back(it->path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace eng
