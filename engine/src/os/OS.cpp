/*
 * Holds the process-wide OS object, which passes window, vibration and clock requests to the
 * platform if there is one and otherwise uses its own state or the standard clocks. A clock
 * function that has been set takes precedence over both.
 */
#include "engine/os/OS.h"

#include <chrono>

namespace eng {

OS& OS::get() {
    static OS os;
    return os;
}

OS::OS() {
#ifdef NDEBUG
    debug_build_ = false;
#else
    debug_build_ = true;
#endif
    reset_features();
}

void OS::set_feature(const std::string& tag, bool on) {
    if (on)
        features_.insert(tag);
    else
        features_.erase(tag);
}

void OS::reset_features() {
    // Tags added or removed through set_feature are lost here; only the build's own tag remains.
    features_.clear();
#ifdef __EMSCRIPTEN__
    features_.insert("web");
#else
    features_.insert("pc");
#endif
}

WindowMode OS::window_mode() const { return platform_ ? platform_->window_mode() : fallback_mode_; }

void OS::set_window_mode(WindowMode m) {
    fallback_mode_ = m;
    if (platform_) platform_->set_window_mode(m);
}

void OS::vibrate(int msec) {
    if (platform_) platform_->vibrate(msec);
}

uint64_t OS::ticks_msec() const {
    if (msec_clock_) return msec_clock_();
    if (platform_) return platform_->ticks_msec();
    using namespace std::chrono;
    // Set by the first call that gets this far, so the fallback counts from that call and not from
    // process start.
    static const auto start = steady_clock::now();
    return static_cast<uint64_t>(duration_cast<milliseconds>(steady_clock::now() - start).count());
}

int64_t OS::unix_time() const {
    if (unix_clock_) return unix_clock_();
    if (platform_) return platform_->unix_time();
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace eng
