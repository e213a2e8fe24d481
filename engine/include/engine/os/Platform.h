#pragma once
// The one interface between the engine and a device: window and presentation, events,
// audio device, clocks and feature tags. Implemented by platform/sdl and platform/null.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/input/InputEvent.h"
#include "engine/input/KeyNames.h"
#include "engine/math/Color.h"
#include "engine/math/Vec2.h"

namespace eng {

class Renderer;

enum class WindowMode { Windowed, Fullscreen };

struct PlatformConfig {
    std::string title = "Quorvane";
    int window_width = 1440;  // 3x the logical view
    int window_height = 810;
    // The desktop game's window: instead of the size above, the largest whole multiple of the
    // logical view that fits the display's usable area.
    bool fit_display = false;
    bool resizable = true;
};

// Fills `out` with `frames` interleaved stereo float samples.
using AudioCallback = std::function<void(float* out, int frames)>;

class Platform {
public:
    virtual ~Platform() = default;

    virtual bool open_window(const PlatformConfig& cfg) = 0;
    virtual void close_window() = 0;
    // Collects pending events; false once the user asked to close the window.
    virtual bool poll_events(std::vector<InputEvent>& out) = 0;
    // Size of the drawable area in device pixels.
    virtual Vec2i drawable_size() const = 0;
    // Size of the window in points (pointer coordinates); differs from the drawable size on
    // high-DPI screens.
    virtual Vec2i window_size() const { return drawable_size(); }
    virtual void set_window_mode(WindowMode m) = 0;
    virtual WindowMode window_mode() const = 0;
    virtual void set_cursor_visible(bool visible) {}
    // What draws the frames into the window; null when there is none (headless).
    virtual Renderer* renderer() { return nullptr; }

    // Audio: opens the device and starts pulling samples; false when there is none, with
    // audio_error() saying why (the caller logs it).
    virtual bool open_audio(int sample_rate, AudioCallback cb) = 0;
    virtual std::string audio_error() const { return {}; }
    virtual void close_audio() = 0;
    virtual void lock_audio() {}
    virtual void unlock_audio() {}

    // Clocks. The millisecond clock is the game's; the loop times its frames in microseconds.
    virtual uint64_t ticks_msec() const = 0;
    virtual uint64_t ticks_usec() const { return ticks_msec() * 1000; }
    virtual int64_t unix_time() const = 0;
    virtual void sleep_msec(int ms) {}
    virtual void sleep_usec(int64_t us) {
        if (us > 0) sleep_msec(int((us + 999) / 1000));
    }

    // Presentation: the refresh rate of the display the window is on (0 when unknown), and
    // whether presenting a frame waits for the display (vsync asked for and granted).
    virtual int refresh_rate_hz() const { return 0; }
    virtual bool presents_wait_for_vsync() const { return false; }

    virtual void vibrate(int msec) {}
    // Display name of a physical key in the current layout ("" when unknown).
    virtual std::string key_name(Key k) const { return {}; }
    // Display name of a layout key code ("" when unknown).
    virtual std::string logical_key_name(int code) const { return default_logical_key_name(code); }

    // What kind of platform this is.
    virtual bool is_headless() const = 0;
};

}  // namespace eng
