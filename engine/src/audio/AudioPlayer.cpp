/*
 * Gives a scene node one voice in the AudioServer, held from construction to destruction. Setters
 * keep a copy of the value here and pass it on, while playback state is asked of the server each
 * time.
 */
#include "engine/audio/AudioPlayer.h"

#include <algorithm>

namespace eng {

AudioPlayer::AudioPlayer(std::string name) : Node(std::move(name)), voice_(AudioServer::get().create_voice()) {}

AudioPlayer::~AudioPlayer() { AudioServer::get().destroy_voice(voice_); }

void AudioPlayer::set_stream(std::shared_ptr<const AudioSource> src) {
    stream_ = src;
    AudioServer::get().voice_set_source(voice_, std::move(src));
}

bool AudioPlayer::set_stream_path(const std::string& path) {
    // A failed load still replaces the stream with null, so the earlier sound doesn't carry on.
    set_stream(AudioServer::get().load(path));
    return stream_ != nullptr;
}

void AudioPlayer::set_volume_db(float db) {
    volume_db_ = db;
    AudioServer::get().voice_set_volume_db(voice_, db);
}

void AudioPlayer::set_pitch_scale(float scale) {
    // Zero, negative and NaN fail the comparison and become 0.01, the slowest rate, matching the
    // server's own limits.
    pitch_ = scale > 0.0f ? std::clamp(scale, 0.01f, 32.0f) : 0.01f;
    AudioServer::get().voice_set_pitch_scale(voice_, pitch_);
}

void AudioPlayer::set_bus(const std::string& bus) {
    bus_ = bus;
    AudioServer::get().voice_set_bus(voice_, bus);
}

void AudioPlayer::play(double from_seconds) { AudioServer::get().voice_play(voice_, from_seconds); }
void AudioPlayer::stop() { AudioServer::get().voice_stop(voice_); }
bool AudioPlayer::is_playing() const { return AudioServer::get().voice_is_playing(voice_); }
double AudioPlayer::playback_position() const { return AudioServer::get().voice_position(voice_); }

}  // namespace eng
