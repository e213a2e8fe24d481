#pragma once
#include <memory>
#include <string>

#include "engine/os/Platform.h"
#include "engine/render/Renderer.h"

namespace eng {

// The desktop platform on SDL2: window, events, audio device and clocks.
class SdlPlatform : public Platform {
public:
    SdlPlatform();
    ~SdlPlatform() override;

    bool open_window(const PlatformConfig& cfg) override;
    void close_window() override;
    bool poll_events(std::vector<InputEvent>& out) override;
    Vec2i drawable_size() const override;
    void set_window_mode(WindowMode m) override;
    WindowMode window_mode() const override;
    void set_cursor_visible(bool visible) override;
    // The canvas renderer over the window's SDL renderer (made on first use; SdlRenderer.cpp).
    Renderer* renderer() override;
    void* native_renderer() const;  // SDL_Renderer*
    void* native_window() const;    // SDL_Window*
    Vec2i window_size() const override;

    bool open_audio(int sample_rate, AudioCallback cb) override;
    void close_audio() override;
    std::string audio_error() const override;
    void lock_audio() override;
    void unlock_audio() override;

    uint64_t ticks_msec() const override;
    uint64_t ticks_usec() const override;
    int64_t unix_time() const override;
    void sleep_msec(int ms) override;
    void sleep_usec(int64_t us) override;
    int refresh_rate_hz() const override;
    bool presents_wait_for_vsync() const override;
    std::string key_name(Key k) const override;
    std::string logical_key_name(int code) const override;
    // In a web page, the browser's vibration where it has one; nothing on the desktop.
    void vibrate(int msec) override;
    // In a web page, whether the browser's primary pointer is coarse (a finger); false on the
    // desktop.
    static bool has_coarse_primary_pointer();
    bool is_headless() const override { return false; }

    // Clears the window to a colour and shows it (until the renderer takes over presenting).
    void present_clear(Color c);

    // A message box for a problem that stops the game before it opens its window (no window of
    // its own needed). False when there is no display to show it on.
    static bool show_error_message(const std::string& title, const std::string& text);

    struct Impl;
    Impl* impl() const { return impl_.get(); }

private:
    std::unique_ptr<Impl> impl_;
    std::unique_ptr<Renderer> canvas_renderer_;
};

}  // namespace eng
