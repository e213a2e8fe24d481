/*
 * Builds paths under the per-user data folder, which is worked out afresh on each call: a
 * non-empty override wins, then the web build's fixed folder or, elsewhere, the environment and
 * finally the working directory.
 */
#include "engine/io/UserDir.h"

#include <cstdlib>

namespace eng {

namespace {
std::string& override_dir() {
    static std::string d;
    return d;
}
}  // namespace

std::string user_data_dir() {
    if (!override_dir().empty()) return override_dir();
#ifdef __EMSCRIPTEN__
    return "/userdata/quorvane";
#else
    // A variable that is set but empty counts as unset.
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return std::string(x) + "/quorvane";
    if (const char* h = std::getenv("HOME"); h && *h) return std::string(h) + "/.local/share/quorvane";
    return "./quorvane-data";
#endif
}

void set_user_data_dir(const std::string& dir) { override_dir() = dir; }

std::string user_path(const std::string& relative) { return user_data_dir() + "/" + relative; }

}  // namespace eng
