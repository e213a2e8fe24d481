#pragma once
// Short sound effects synthesised from parameter recipes: one or more voices, each a wave shape with
// an attack/sustain/decay envelope, a pitch slide, vibrato, an optional pitch jump and a one-pole
// low-pass and high-pass filter pair. Voices are summed and the result levelled to a fixed peak.
//
// Recipe format, one directive a line ('#' starts a comment line):
//   out PATH                  resource path; ".wav" writes 16-bit PCM, ".ogg" writes Ogg Vorbis
//   peak P                    peak level of the finished sound, 0..1 (default 0.8)
//   voice                     starts a voice; the lines below set it:
//     wave sine|square|saw|triangle|noise|hiss   (hiss: noise that holds each value for 1/freq)
//     at SECONDS              start time of the voice
//     attack A  sustain S  decay D   envelope times in seconds (decay is exponential-looking)
//     freq F0 [F1] [exp]      pitch in Hz, sliding from F0 to F1 over the voice
//     jump T FACTOR           multiply the pitch by FACTOR from T seconds into the voice
//     vibrato RATE DEPTH      pitch wobble, DEPTH as a fraction of the pitch
//     duty D                  square wave duty cycle
//     lowpass C0 [C1]         cut-off in Hz, sliding
//     highpass C              cut-off in Hz
//     gain G                  level of the voice before levelling
//     seed N                  noise seed, a whole number from 0 to 4294967295
#include <cstdint>
#include <string>
#include <vector>

namespace qvtools {

struct Voice {
    enum class Wave { Sine, Square, Saw, Triangle, Noise, Hiss } wave = Wave::Square;
    double at = 0, attack = 0.005, sustain = 0.05, decay = 0.1;
    double f0 = 440, f1 = 440;
    bool exp_slide = false;
    double jump_at = -1, jump_factor = 1;
    double vib_rate = 0, vib_depth = 0;
    double duty = 0.5;
    double lp0 = 0, lp1 = 0;  // 0 = no low-pass
    double hp = 0;            // 0 = no high-pass
    double gain = 1;
    uint32_t seed = 1;
    double length() const { return at + attack + sustain + decay; }
};

struct Recipe {
    std::string name;
    std::string out;
    double peak = 0.8;
    std::vector<Voice> voices;
};

constexpr int kSampleRate = 44100;
constexpr double kMaxSeconds = 10.0;  // no effect is longer; guards against a typo'd length

bool parse_recipe(const std::string& name, const std::string& text, Recipe& out, std::string& error);

// Mono samples in -1..1, levelled so that the loudest sample is exactly `peak`.
std::vector<float> render_recipe(const Recipe& r);

// Encoders. Both return the bytes of the whole file.
std::vector<uint8_t> encode_wav(const std::vector<float>& samples, int rate);
std::vector<uint8_t> encode_ogg(const std::vector<float>& samples, int rate, std::string& error);

}  // namespace qvtools
