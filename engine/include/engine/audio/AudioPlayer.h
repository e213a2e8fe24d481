#pragma once
// A node that plays one sound through one voice of the mixer: volume in dB, pitch scale, bus.
// The sound stops when the node leaves the tree.
#include <memory>
#include <string>

#include "engine/audio/AudioServer.h"
#include "engine/core/Node.h"

namespace eng {

class AudioPlayer : public Node {
public:
    explicit AudioPlayer(std::string name = "AudioPlayer");
    ~AudioPlayer() override;

    void set_stream(std::shared_ptr<const AudioSource> src);
    // Loads the stream by resource path; false (and no stream) when it cannot be loaded.
    bool set_stream_path(const std::string& path);
    const std::shared_ptr<const AudioSource>& stream() const { return stream_; }

    void set_volume_db(float db);
    float volume_db() const { return volume_db_; }
    void set_pitch_scale(float scale);
    float pitch_scale() const { return pitch_; }
    void set_bus(const std::string& bus);
    const std::string& bus() const { return bus_; }

    // Plays from `from_seconds`, restarting a sound already playing.
    void play(double from_seconds = 0.0);
    void stop();
    bool is_playing() const;
    double playback_position() const;

    void _exit_tree() override { stop(); }

private:
    AudioServer::VoiceId voice_;
    std::shared_ptr<const AudioSource> stream_;
    float volume_db_ = 0.0f;
    float pitch_ = 1.0f;
    std::string bus_ = AudioServer::kMasterBus;
};

}  // namespace eng
