#pragma once
// System queries the game makes: feature tags, build flags, version text, window mode,
// vibration, clocks and quitting. Tests may override the tags and the clocks.
#include <cstdint>
#include <functional>
#include <set>
#include <string>

#include "engine/os/Platform.h"

namespace eng {

class OS {
public:
    static OS& get();

    void set_platform(Platform* p) { platform_ = p; }
    Platform* platform() const { return platform_; }

    // "mobile", "web", "pc" (the desktop default) and anything a test sets.
    bool has_feature(const std::string& tag) const { return features_.count(tag) != 0; }
    void set_feature(const std::string& tag, bool on);
    void reset_features();

    bool is_debug_build() const { return debug_build_; }
    void set_debug_build(bool d) { debug_build_ = d; }

    const std::string& version_text() const { return version_; }
    void set_version_text(std::string v) { version_ = std::move(v); }

    WindowMode window_mode() const;
    void set_window_mode(WindowMode m);
    void vibrate(int msec);

    uint64_t ticks_msec() const;
    int64_t unix_time() const;
    // Replace the clocks (tests, deterministic runs); pass null to restore.
    void set_msec_clock(std::function<uint64_t()> f) { msec_clock_ = std::move(f); }
    void set_unix_clock(std::function<int64_t()> f) { unix_clock_ = std::move(f); }

    void request_quit() { quit_ = true; }
    bool quit_requested() const { return quit_; }
    void clear_quit() { quit_ = false; }

private:
    OS();
    Platform* platform_ = nullptr;
    std::set<std::string> features_;
    bool debug_build_;
    std::string version_ = "0.0.4";
    WindowMode fallback_mode_ = WindowMode::Windowed;
    std::function<uint64_t()> msec_clock_;
    std::function<int64_t()> unix_clock_;
    bool quit_ = false;
};

}  // namespace eng
