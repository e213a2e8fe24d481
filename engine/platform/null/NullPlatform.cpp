/*
 * Opening a window or audio here only stores the settings and reports success; mix_audio then runs
 * the stored callback directly on the caller's thread.
 */
#include "null/NullPlatform.h"

namespace eng {

bool NullPlatform::open_window(const PlatformConfig& cfg) {
    open_ = true;
    size_ = {cfg.window_width, cfg.window_height};
    return true;
}

bool NullPlatform::poll_events(std::vector<InputEvent>& out) {
    while (!queue_.empty()) {
        out.push_back(queue_.front());
        queue_.pop_front();
    }
    // Nothing here clears the flag, so after a close request every poll returns false, though
    // queued events are still handed over first.
    return !close_requested_;
}

bool NullPlatform::open_audio(int sample_rate, AudioCallback cb) {
    sample_rate_ = sample_rate;
    audio_cb_ = std::move(cb);
    return true;
}

std::vector<float> NullPlatform::mix_audio(int frames) {
    std::vector<float> out(static_cast<size_t>(frames) * 2, 0.0f);
    if (audio_cb_) audio_cb_(out.data(), frames);
    return out;
}

std::string NullPlatform::key_name(Key k) const { return default_key_name(k); }

}  // namespace eng
