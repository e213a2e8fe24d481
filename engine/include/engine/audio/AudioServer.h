#pragma once
// Our mixer. It runs inside the platform's audio callback and sums the playing voices, each
// resampled for its pitch, scaled by its volume, its bus and the "Master" bus. Changes from the
// game hold the platform's audio lock, so the callback never sees half a change.
//
// Without an audio device (or before start) the game runs silent: play does nothing and
// nothing reports as playing.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioSource.h"

namespace eng {

class Platform;

float db_to_linear(float db);
float linear_to_db(float linear);

class AudioServer {
public:
    static constexpr int kDefaultSampleRate = 44100;
    static constexpr const char* kMasterBus = "Master";
    using VoiceId = uint32_t;

    static AudioServer& get();

    // Opens the platform's audio device and starts mixing into it. False when there is none:
    // the platform has logged one line and the game goes on silent.
    bool start(Platform& platform, int sample_rate = kDefaultSampleRate);
    // Closes the device; call before the platform goes away.
    void stop();
    bool has_output() const { return output_; }
    int sample_rate() const { return sample_rate_; }

    // ---- buses (index 0 is "Master"; every other bus feeds it) ----
    int bus_count() const { return static_cast<int>(buses_.size()); }
    int get_bus_index(const std::string& name) const;  // -1 when there is none
    int add_bus(const std::string& name);              // the existing index when it exists
    std::string bus_name(int bus) const;
    void set_bus_volume_db(int bus, float db);
    float get_bus_volume_db(int bus) const;
    void set_bus_mute(int bus, bool mute);
    bool is_bus_mute(int bus) const;

    // ---- sources ----
    // A sound by resource path, decoded on first use and kept. Null (one error line per path)
    // when it is missing or cannot be decoded.
    std::shared_ptr<const AudioSource> load(const std::string& path);

    // ---- voices ----
    VoiceId create_voice();
    void destroy_voice(VoiceId v);
    void voice_set_source(VoiceId v, std::shared_ptr<const AudioSource> src);  // stops it
    void voice_set_volume_db(VoiceId v, float db);
    // Playback speed; it also shifts the pitch. Kept within 0.01..32.
    void voice_set_pitch_scale(VoiceId v, float scale);
    // A bus by name; an unknown bus plays through "Master".
    void voice_set_bus(VoiceId v, const std::string& bus);
    void voice_play(VoiceId v, double from_seconds = 0.0);
    void voice_stop(VoiceId v);
    bool voice_is_playing(VoiceId v) const;
    double voice_position(VoiceId v) const;  // seconds into the source

    // Fills `out` with `frames` interleaved stereo frames (the device callback calls this).
    void mix(float* out, int frames);

    // Back to a fresh state: output closed, voices and cache dropped, only "Master" at 0 dB.
    void reset();

private:
    AudioServer();
    struct Bus {
        std::string name;
        float volume_db = 0.0f;
        bool mute = false;
    };
    struct Voice {
        std::shared_ptr<const AudioSource> source;
        float volume_db = 0.0f;
        float pitch = 1.0f;
        std::string bus = kMasterBus;
        bool playing = false;
        double position = 0.0;  // in source frames
    };
    class Lock;
    float bus_gain(const std::string& name) const;

    Platform* platform_ = nullptr;
    bool output_ = false;
    int sample_rate_ = kDefaultSampleRate;
    std::vector<Bus> buses_;
    std::unordered_map<VoiceId, Voice> voices_;
    VoiceId next_voice_ = 1;
    std::unordered_map<std::string, std::shared_ptr<const AudioSource>> cache_;
};

}  // namespace eng
