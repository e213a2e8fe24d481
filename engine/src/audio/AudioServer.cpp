/*
 * Mixes the playing voices into the stereo blocks the audio device asks for. The game's calls
 * change voices and buses under the device's lock, while mix, run from the device's callback,
 * reads them and moves the positions on. Voices name their bus by string, and the gain is looked
 * up for each block. Without an open device the settings are still kept, but nothing starts
 * playing.
 */
#include "engine/audio/AudioServer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/io/Resources.h"
#include "engine/os/Platform.h"

namespace eng {

float db_to_linear(float db) { return std::pow(10.0f, db / 20.0f); }
// Silence maps to minus infinity, which db_to_linear turns back into 0.
float linear_to_db(float linear) { return linear > 0.0f ? 20.0f * std::log10(linear) : -INFINITY; }

// Holds the device's lock while the game changes what the callback reads.
class AudioServer::Lock {
public:
    // With no open device there is no callback to hold off, so nothing is locked. The pointer is
    // kept so that the unlock goes to the platform that was locked.
    explicit Lock(const AudioServer& s) : p_(s.output_ ? s.platform_ : nullptr) {
        if (p_) p_->lock_audio();
    }
    ~Lock() {
        if (p_) p_->unlock_audio();
    }

private:
    Platform* p_;
};

AudioServer& AudioServer::get() {
    static AudioServer s;
    return s;
}

// Bus 0 is the master and must exist at all times: bus_gain reads it without a check.
AudioServer::AudioServer() { buses_.push_back({kMasterBus}); }

bool AudioServer::start(Platform& platform, int sample_rate) {
    stop();
    platform_ = &platform;
    sample_rate_ = sample_rate;
    // The rate is stored before opening because mix divides by it and the callback may run as soon
    // as the device opens.
    output_ = platform.open_audio(sample_rate, [this](float* out, int frames) { mix(out, frames); });
    if (!output_) {
        std::string why = platform.audio_error();
        log_warning("No audio device (%s): the game runs silent", why.empty() ? "unknown reason" : why.c_str());
    }
    return output_;
}

void AudioServer::stop() {
    // The device is closed first; the voices can then be changed without the lock. They keep their
    // source and position.
    if (platform_ && output_) platform_->close_audio();
    output_ = false;
    platform_ = nullptr;
    for (auto& [id, v] : voices_) v.playing = false;
}

void AudioServer::reset() {
    stop();
    // next_voice_ is not set back, so an id held from before the reset matches no new voice and
    // calls with it do nothing.
    voices_.clear();
    cache_.clear();
    buses_.clear();
    buses_.push_back({kMasterBus});
    sample_rate_ = kDefaultSampleRate;
}

// ---- buses ----

int AudioServer::get_bus_index(const std::string& name) const {
    for (size_t i = 0; i < buses_.size(); ++i)
        if (buses_[i].name == name) return static_cast<int>(i);
    return -1;
}

int AudioServer::add_bus(const std::string& name) {
    // Names stay unique: adding an existing bus returns its index and keeps its volume and mute.
    if (int i = get_bus_index(name); i >= 0) return i;
    Lock lock(*this);
    buses_.push_back({name});
    return bus_count() - 1;
}

std::string AudioServer::bus_name(int bus) const {
    return bus >= 0 && bus < bus_count() ? buses_[size_t(bus)].name : std::string();
}

void AudioServer::set_bus_volume_db(int bus, float db) {
    // A NaN volume would spread through the gain into the mixed samples, so it is dropped.
    if (bus < 0 || bus >= bus_count() || std::isnan(db)) return;
    Lock lock(*this);
    buses_[size_t(bus)].volume_db = db;
}

float AudioServer::get_bus_volume_db(int bus) const {
    return bus >= 0 && bus < bus_count() ? buses_[size_t(bus)].volume_db : 0.0f;
}

void AudioServer::set_bus_mute(int bus, bool mute) {
    if (bus < 0 || bus >= bus_count()) return;
    Lock lock(*this);
    buses_[size_t(bus)].mute = mute;
}

bool AudioServer::is_bus_mute(int bus) const { return bus >= 0 && bus < bus_count() && buses_[size_t(bus)].mute; }

float AudioServer::bus_gain(const std::string& name) const {
    auto gain = [](const Bus& b) { return b.mute ? 0.0f : db_to_linear(b.volume_db); };
    float master = gain(buses_[0]);
    int i = get_bus_index(name);
    // Index 0 is excluded so the master isn't applied twice, and an unknown name falls back to the
    // master alone. With both at -6 dB the gain is about 0.5 * 0.5 = 0.25.
    return i > 0 ? master * gain(buses_[size_t(i)]) : master;
}

// ---- sources ----

std::shared_ptr<const AudioSource> AudioServer::load(const std::string& path) {
    std::string key = normalize_resource_path(path);
    // The normalized path is the key, so spellings that normalize alike share one decoded sound. A
    // remembered null is returned here as well, until reset clears the cache.
    if (auto it = cache_.find(key); it != cache_.end()) return it->second;
    std::shared_ptr<const AudioSource> src;
    std::string file = resolve_resource(key), bytes, error;
    if (file.empty())
        log_error("Sound %s: not found", path.c_str());
    else if (!read_file(file, bytes, &error))
        log_error("Sound %s: %s", path.c_str(), error.c_str());
    else if (!(src = AudioSource::decode(bytes, &error)))
        log_error("Sound %s: %s", path.c_str(), error.c_str());
    cache_[key] = src;  // a failure is remembered too, so it is reported once
    return src;
}

// ---- voices ----

AudioServer::VoiceId AudioServer::create_voice() {
    Lock lock(*this);
    VoiceId id = next_voice_++;
    voices_[id] = Voice{};
    return id;
}

void AudioServer::destroy_voice(VoiceId v) {
    std::shared_ptr<const AudioSource> keep;  // freed outside the lock
    // Must come after `keep`: locals are destroyed in reverse order, so the lock is released
    // before the source is.
    Lock lock(*this);
    if (auto it = voices_.find(v); it != voices_.end()) {
        keep = std::move(it->second.source);
        voices_.erase(it);
    }
}

void AudioServer::voice_set_source(VoiceId v, std::shared_ptr<const AudioSource> src) {
    Lock lock(*this);
    if (auto it = voices_.find(v); it != voices_.end()) {
        // The swap leaves the old source in the parameter, which outlives the local lock, so its
        // release doesn't hold up the callback.
        std::swap(it->second.source, src);
        it->second.playing = false;
        it->second.position = 0.0;
    }
}

void AudioServer::voice_set_volume_db(VoiceId v, float db) {
    if (std::isnan(db)) return;
    Lock lock(*this);
    if (auto it = voices_.find(v); it != voices_.end()) it->second.volume_db = db;
}

void AudioServer::voice_set_pitch_scale(VoiceId v, float scale) {
    if (!(scale > 0.0f)) scale = 0.01f;
    Lock lock(*this);
    if (auto it = voices_.find(v); it != voices_.end()) it->second.pitch = std::clamp(scale, 0.01f, 32.0f);
}

void AudioServer::voice_set_bus(VoiceId v, const std::string& bus) {
    Lock lock(*this);
    // Stored without checking that the bus exists; one added later under this name takes effect
    // from the next block.
    if (auto it = voices_.find(v); it != voices_.end()) it->second.bus = bus;
}

void AudioServer::voice_play(VoiceId v, double from_seconds) {
    Lock lock(*this);
    auto it = voices_.find(v);
    if (it == voices_.end() || !it->second.source || !output_) return;
    Voice& voice = it->second;
    // Positions count source frames, not output frames: 1.5 s into a 44100 Hz sound is 66150. A
    // negative start becomes 0, and one at or past the end leaves the voice stopped.
    voice.position = std::max(0.0, from_seconds) * voice.source->sample_rate;
    voice.playing = voice.position < voice.source->frames();
}

void AudioServer::voice_stop(VoiceId v) {
    Lock lock(*this);
    if (auto it = voices_.find(v); it != voices_.end()) it->second.playing = false;
}

bool AudioServer::voice_is_playing(VoiceId v) const {
    Lock lock(*this);
    auto it = voices_.find(v);
    return it != voices_.end() && it->second.playing;
}

double AudioServer::voice_position(VoiceId v) const {
    Lock lock(*this);
    auto it = voices_.find(v);
    if (it == voices_.end() || !it->second.source) return 0.0;
    // Seconds within the source, so at pitch 2 the value advances twice as fast as the clock.
    return it->second.position / it->second.source->sample_rate;
}

// ---- mixing ----

void AudioServer::mix(float* out, int frames) {
    std::fill(out, out + size_t(frames) * 2, 0.0f);
    for (auto& [id, v] : voices_) {
        if (!v.playing || !v.source) continue;
        const AudioSource& src = *v.source;
        const int n = src.frames();
        // Taken once per block, so a volume or mute change is heard from the next block on.
        const float gain = db_to_linear(v.volume_db) * bus_gain(v.bus);
        // Source frames per output frame: a 22050 Hz sound on a 44100 Hz device steps by 0.5 at
        // pitch 1 and by 1 at pitch 2.
        const double step = double(v.pitch) * src.sample_rate / sample_rate_;
        const float* s = src.samples.data();
        const int ch = src.channels;
        double pos = v.position;
        for (int f = 0; f < frames; ++f) {
            // Checked before each read, so the sample index stays below n; the rest of the block
            // keeps what other voices added.
            if (pos >= n) {
                v.playing = false;
                break;
            }
            // Linear interpolation between the two source frames around the read position.
            int i = static_cast<int>(pos);
            float t = static_cast<float>(pos - i);
            // The last frame has no successor and is blended with itself.
            int j = i + 1 < n ? i + 1 : i;
            float l = s[size_t(i) * ch] + (s[size_t(j) * ch] - s[size_t(i) * ch]) * t;
            // A mono sound goes to both sides at full gain.
            float r = ch == 2 ? s[size_t(i) * 2 + 1] + (s[size_t(j) * 2 + 1] - s[size_t(i) * 2 + 1]) * t : l;
            out[2 * f] += l * gain;
            out[2 * f + 1] += r * gain;
            pos += step;
        }
        v.position = pos;
        // A sound that ends exactly with the block is marked stopped now rather than one block
        // later.
        if (pos >= n) v.playing = false;
    }
    // Clamped after all voices are summed, so loud voices can still cancel each other before the
    // limit applies.
    for (int i = 0; i < frames * 2; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace eng
