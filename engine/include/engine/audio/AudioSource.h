#pragma once
// A sound decoded once into memory: 32-bit float samples, mono or interleaved stereo.
#include <memory>
#include <string>
#include <vector>

namespace eng {

struct AudioSource {
    int sample_rate = 44100;
    int channels = 1;            // 1 or 2 (files with more keep their first two)
    std::vector<float> samples;  // frames * channels values in -1..1

    int frames() const { return channels > 0 ? static_cast<int>(samples.size()) / channels : 0; }
    double length_seconds() const { return sample_rate > 0 ? double(frames()) / sample_rate : 0.0; }

    // Decoders for whole files in memory; null (and `error` set) when the data is not a sound
    // they understand. WAV: integer PCM of 8, 16, 24 or 32 bits and 32- or 64-bit float.
    static std::shared_ptr<AudioSource> decode_wav(const std::string& bytes, std::string* error = nullptr);
    static std::shared_ptr<AudioSource> decode_ogg(const std::string& bytes, std::string* error = nullptr);
    // Picks the decoder by the data's signature (RIFF/WAVE or OggS).
    static std::shared_ptr<AudioSource> decode(const std::string& bytes, std::string* error = nullptr);
};

}  // namespace eng
