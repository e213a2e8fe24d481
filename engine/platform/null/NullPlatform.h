#pragma once
#include <deque>
#include <vector>

#include "engine/input/KeyNames.h"
#include "engine/os/Platform.h"

namespace eng {

// A platform with no device at all: events come from a queue, the clock is driven by
// the caller, audio is mixed on demand into a buffer that tests can read.
class NullPlatform : public Platform {
public:
    bool open_window(const PlatformConfig& cfg) override;
    void close_window() override { open_ = false; }
    bool poll_events(std::vector<InputEvent>& out) override;
    Vec2i drawable_size() const override { return size_; }
    void set_window_mode(WindowMode m) override { mode_ = m; }
    WindowMode window_mode() const override { return mode_; }

    bool open_audio(int sample_rate, AudioCallback cb) override;
    void close_audio() override { audio_cb_ = nullptr; }
    // Pulls `frames` stereo frames from the audio callback (silence when none is open).
    std::vector<float> mix_audio(int frames);
    int audio_sample_rate() const { return sample_rate_; }

    uint64_t ticks_msec() const override { return usec_ / 1000; }
    uint64_t ticks_usec() const override { return usec_; }
    int64_t unix_time() const override { return unix_; }
    void advance_clock_msec(uint64_t ms) { usec_ += ms * 1000; }
    void advance_clock_usec(uint64_t us) { usec_ += us; }
    void set_unix_time(int64_t t) { unix_ = t; }

    void vibrate(int msec) override { vibrations_.push_back(msec); }
    const std::vector<int>& vibrations() const { return vibrations_; }
    std::string key_name(Key k) const override;

    bool is_headless() const override { return true; }

    void queue_event(const InputEvent& ev) { queue_.push_back(ev); }
    void request_close() { close_requested_ = true; }
    void set_drawable_size(Vec2i s) { size_ = s; }

private:
    bool open_ = false;
    bool close_requested_ = false;
    Vec2i size_{480, 270};
    WindowMode mode_ = WindowMode::Windowed;
    std::deque<InputEvent> queue_;
    AudioCallback audio_cb_;
    int sample_rate_ = 44100;
    uint64_t usec_ = 0;
    int64_t unix_ = 1767225600;  // 2026-01-01 00:00:00 UTC, fixed for reproducible runs
    std::vector<int> vibrations_;
};

}  // namespace eng
