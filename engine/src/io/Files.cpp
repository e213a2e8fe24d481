#include "engine/io/Files.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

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

bool read_file(const std::string& path, std::string& out, std::string* error) {
    if (dir_exists(path)) {
        if (error) *error = "is a folder";
        return false;
    }
    std::ifstream f(path, std::ios::binary);
    if (!f) {
        if (error) *error = std::strerror(errno);
        return false;
    }
    std::ostringstream ss;
    ss << f.rdbuf();
    if (f.bad()) {
        if (error) *error = "read error";
        return false;
    }
    out = ss.str();
    return true;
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
}  // namespace

void set_write_failure_hook(WriteFailureHook hook) {
    failure_hook() = std::move(hook);
}

bool write_file_atomic(const std::string& path, const std::string& data, std::string* error) {
    fs::path target(path);
    fs::path dir = target.has_parent_path() ? target.parent_path() : fs::path(".");
    std::string tmp = (dir / ("." + target.filename().string() + ".tmp")).string();
    if (dir_exists(path)) return fail(path, "is a folder", error);
    if (std::string why = injected(WriteStep::Open, path); !why.empty()) return fail(path, why, error);
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return fail(path, std::strerror(errno), error);
    // From here on every failure closes and removes the temporary file; the target is untouched.
    auto abandon = [&](const std::string& why) {
        if (fd >= 0) ::close(fd);
        ::unlink(tmp.c_str());
        return fail(path, why, error);
    };
    if (std::string why = injected(WriteStep::Write, path); !why.empty()) return abandon(why);
    size_t done = 0;
    while (done < data.size()) {
        ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return abandon(std::strerror(errno));
        }
        done += static_cast<size_t>(n);
    }
    if (std::string why = injected(WriteStep::Sync, path); !why.empty()) return abandon(why);
    if (::fsync(fd) != 0) return abandon(std::strerror(errno));
    int closed = ::close(fd);
    fd = -1;
    if (closed != 0) return abandon(std::strerror(errno));
    if (std::string why = injected(WriteStep::Rename, path); !why.empty()) return abandon(why);
    if (::rename(tmp.c_str(), path.c_str()) != 0) return abandon(std::strerror(errno));
    int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    user_files_changed(path);
    return true;
}

std::string set_aside_file(const std::string& path) {
    std::string aside = path + ".bad";
    std::error_code ec;
    if (!fs::exists(path, ec)) {
        log_error("Could not set %s aside: no such file", path.c_str());
        return {};
    }
    // A folder (or anything else that is not a plain file) in the file's place is not ours to move.
    if (!file_exists(path)) {
        log_error("Could not set %s aside: it is not a plain file", path.c_str());
        return {};
    }
    if (::rename(path.c_str(), aside.c_str()) != 0) {
        log_error("Could not set %s aside: %s", path.c_str(), std::strerror(errno));
        return {};
    }
    log_warning("Kept the unreadable %s as %s", path.c_str(), aside.c_str());
    user_files_changed(aside);
    return aside;
}

bool remove_file(const std::string& path, std::string* error) {
    std::error_code ec;
    if (!fs::remove(path, ec) || ec) {
        if (error) *error = ec ? ec.message() : "no such file";
        return false;
    }
    user_files_changed(path);
    return true;
}

bool make_dirs(const std::string& path, std::string* error) {
    std::error_code ec;
    fs::create_directories(path, ec);
    if (dir_exists(path)) return true;
    if (error) *error = ec ? ec.message() : "cannot create";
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
