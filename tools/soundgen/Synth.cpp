/*
 * Turns the text of a sound recipe into samples, and samples into the bytes of an audio file.
 * parse_recipe fills a Recipe and checks its ranges, render_recipe relies on those checks where it
 * divides and raises to powers, and either encoder takes the floats that come out. Calls share no
 * state: the noise starts from seeds held in the recipe, so rendering can be repeated. Parsing and
 * Ogg encoding report failure through their result together with an error text.
 */
#include "Synth.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <sstream>

namespace qvtools {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Succeeds only if strtod uses up the whole word and the value is finite, so "12x", "inf" and
// "nan" are refused. v is written even on failure.
bool num(const std::string& s, double& v) {
    char* end = nullptr;
    v = std::strtod(s.c_str(), &end);
    return !s.empty() && end && *end == 0 && std::isfinite(v);
}

// A 32-bit xorshift generator whose state is scaled to about -1..1. The state must not be 0: it
// would stay 0 and give -1 for ever.
struct Noise {
    uint32_t s;
    double next() {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return double(s) / 2147483648.0 - 1.0;
    }
};

// Low byte first whatever the machine's own order, as WAV wants it: 0x01020304 goes out as 04 03
// 02 01.
void put_u32(std::vector<uint8_t>& b, uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(uint8_t(v >> (8 * i)));
}
void put_u16(std::vector<uint8_t>& b, uint16_t v) {
    b.push_back(uint8_t(v));
    b.push_back(uint8_t(v >> 8));
}

}  // namespace

// Reads one directive a line, the voice settings going to the latest voice. out is reset first and
// may be left half filled when the result is false. Errors found after the loop carry the number
// of the last line read.
bool parse_recipe(const std::string& name, const std::string& text, Recipe& out, std::string& error) {
    out = {};
    out.name = name;
    std::istringstream in(text);
    std::string line;
    int ln = 0;
    Voice* v = nullptr;
    auto fail = [&](const std::string& m) {
        error = name + ":" + std::to_string(ln) + ": " + m;
        return false;
    };
    while (std::getline(in, line)) {
        ++ln;
        std::istringstream ls(line);
        std::vector<std::string> tok;
        std::string t;
        while (ls >> t) tok.push_back(t);
        if (tok.empty() || tok[0][0] == '#') continue;
        // Numbers are gathered apart from the other words: "freq 880 220 exp" leaves two values in
        // n, and exp is read from the tokens.
        std::vector<double> n;
        for (size_t i = 1; i < tok.size(); ++i) {
            double d;
            if (num(tok[i], d)) n.push_back(d);
        }
        const std::string& c = tok[0];
        auto need = [&](size_t lo, size_t hi) { return n.size() >= lo && n.size() <= hi; };
        if (c == "out") {
            if (tok.size() != 2) return fail("out PATH");
            out.out = tok[1];
            continue;
        }
        if (c == "peak") {
            if (!need(1, 1) || n[0] <= 0 || n[0] > 1) return fail("peak P with 0 < P <= 1");
            out.peak = n[0];
            continue;
        }
        if (c == "voice") {
            out.voices.emplace_back();
            // Growing the vector may move the voices, so the pointer is taken afresh after each
            // one is added.
            v = &out.voices.back();
            // The seed follows from the voice's position, 7936 for the first and 15855 for the
            // second, so noise voices differ without a seed line.
            v->seed = uint32_t(out.voices.size() * 7919 + 17);
            continue;
        }
        if (!v) return fail("'" + c + "' before the first voice");
        if (c == "wave") {
            static const std::pair<const char*, Voice::Wave> waves[] = {
                {"sine", Voice::Wave::Sine},   {"square", Voice::Wave::Square},
                {"saw", Voice::Wave::Saw},     {"triangle", Voice::Wave::Triangle},
                {"noise", Voice::Wave::Noise}, {"hiss", Voice::Wave::Hiss}};
            bool found = false;
            for (auto& w : waves)
                if (tok.size() == 2 && tok[1] == w.first) {
                    v->wave = w.second;
                    found = true;
                }
            if (!found) return fail("wave sine|square|saw|triangle|noise|hiss");
        } else if (c == "at" && need(1, 1) && n[0] >= 0) {
            v->at = n[0];
        } else if (c == "attack" && need(1, 1) && n[0] >= 0) {
            v->attack = n[0];
        } else if (c == "sustain" && need(1, 1) && n[0] >= 0) {
            v->sustain = n[0];
        } else if (c == "decay" && need(1, 1) && n[0] >= 0) {
            v->decay = n[0];
        } else if (c == "freq" && need(1, 2) && n[0] > 0 && (n.size() < 2 || n[1] > 0)) {
            // Both ends are above 0 here, which the exponential slide needs, since it divides by
            // f0. With one value the pitch stays level.
            v->f0 = n[0];
            v->f1 = n.size() > 1 ? n[1] : n[0];
            v->exp_slide = tok.back() == "exp";
        } else if (c == "jump" && need(2, 2) && n[1] > 0) {
            v->jump_at = n[0];
            v->jump_factor = n[1];
        } else if (c == "vibrato" && need(2, 2)) {
            v->vib_rate = n[0];
            v->vib_depth = n[1];
        } else if (c == "duty" && need(1, 1) && n[0] > 0 && n[0] < 1) {
            v->duty = n[0];
        } else if (c == "lowpass" && need(1, 2) && n[0] > 0) {
            v->lp0 = n[0];
            v->lp1 = n.size() > 1 ? n[1] : n[0];
        } else if (c == "highpass" && need(1, 1) && n[0] >= 0) {
            v->hp = n[0];
        } else if (c == "gain" && need(1, 1) && n[0] >= 0) {
            v->gain = n[0];
        } else if (c == "seed") {
            // Read as a whole number: a negative or huge seed has no 32-bit value to convert to.
            if (!need(1, 1) || n[0] < 0 || n[0] > 4294967295.0 || n[0] != std::floor(n[0]))
                return fail("seed N with N a whole number from 0 to 4294967295");
            // Setting the low bit keeps 0 away from Noise. Seeds 6 and 7 therefore sound the same.
            v->seed = uint32_t(n[0]) | 1u;
        } else {
            // A known directive with bad arguments ends up here too, because its checks are part
            // of the branch condition.
            return fail("unknown or malformed directive '" + line + "'");
        }
    }
    if (out.out.empty()) return fail("no 'out' line");
    if (out.voices.empty()) return fail("no voice");
    // The start time counts towards the limit: "at 9.9" with the default envelope ends at 10.055 s
    // and is refused.
    for (auto& voice : out.voices)
        if (voice.length() > kMaxSeconds)
            return fail("a voice runs past " + std::to_string(int(kMaxSeconds)) + " s");
    return true;
}

// Sums the voices in double precision, fades the ends and only then scales to the wanted peak, so
// voices may add up beyond 1 on the way.
std::vector<float> render_recipe(const Recipe& r) {
    double len = 0;
    for (auto& v : r.voices) len = std::max(len, v.length());
    // The extra sample keeps the buffer from being empty. A voice with the default envelope lasts
    // 0.155 s and gives 6835 + 1 samples.
    size_t n = size_t(len * kSampleRate) + 1;
    std::vector<double> mix(n, 0.0);
    for (auto& v : r.voices) {
        Noise noise{v.seed};
        // held starts with a noise value, so a hiss has something to play before its first cycle
        // ends.
        double phase = 0, held = noise.next(), lp = 0, hp_prev_in = 0, hp_out = 0;
        size_t start = size_t(v.at * kSampleRate);
        double vlen = v.attack + v.sustain + v.decay;
        size_t count = size_t(vlen * kSampleRate);
        for (size_t i = 0; i < count && start + i < n; ++i) {
            // t counts seconds from the start of this voice, not of the sound. u goes from 0
            // towards 1 over the voice and drives the slides.
            double t = double(i) / kSampleRate, u = vlen > 0 ? t / vlen : 0;
            double env;
            // With an attack of 0 this branch is not entered, as t starts at 0, so the division is
            // never by 0.
            if (t < v.attack)
                env = t / v.attack;
            else if (t < v.attack + v.sustain)
                env = 1;
            else {
                // The decay falls as a square: halfway through, d is 0.5 and the envelope 0.25.
                double d = v.decay > 0 ? (t - v.attack - v.sustain) / v.decay : 1;
                env = std::pow(1.0 - std::min(1.0, d), 2.0);
            }
            // Halfway from 880 to 220 Hz the exponential slide is at 440, an equal step in
            // octaves, and the linear one at 550.
            double f = v.exp_slide ? v.f0 * std::pow(v.f1 / v.f0, u) : v.f0 + (v.f1 - v.f0) * u;
            if (v.jump_at >= 0 && t >= v.jump_at) f *= v.jump_factor;
            if (v.vib_rate > 0) f *= 1.0 + v.vib_depth * std::sin(2 * kPi * v.vib_rate * t);
            double prev_phase = phase;
            // The phase is counted in cycles and built up step by step, so the wave runs on
            // without a break when the pitch slides or jumps. Taking off the whole part keeps it
            // from 0 to 1.
            phase += f / kSampleRate;
            phase -= std::floor(phase);
            double s = 0;
            switch (v.wave) {
                case Voice::Wave::Sine:
                    s = std::sin(2 * kPi * phase);
                    break;
                case Voice::Wave::Square:
                    s = phase < v.duty ? 0.6 : -0.6;
                    break;
                case Voice::Wave::Saw:
                    s = (2 * phase - 1) * 0.7;
                    break;
                case Voice::Wave::Triangle:
                    // Goes from -1 at phase 0 through 0 at 0.25 to 1 at 0.5, and back down.
                    s = 1 - 4 * std::abs(phase - 0.5);
                    break;
                case Voice::Wave::Noise:
                    s = noise.next();
                    break;
                case Voice::Wave::Hiss:
                    // While the pitch is positive and below the sample rate, the phase drops only
                    // where it wraps, so a new value is drawn once a cycle: at 441 Hz about every
                    // 100 samples.
                    if (phase < prev_phase) held = noise.next();
                    s = held;
                    break;
            }
            if (v.lp0 > 0) {
                double cut = v.lp0 + (v.lp1 - v.lp0) * u;
                // The share of the gap to the input that the filter closes in one sample, about
                // 0.13 for a cut-off of 1000 Hz. It is worked out for each sample because the
                // cut-off may slide.
                double a = 1 - std::exp(-2 * kPi * cut / kSampleRate);
                lp += a * (s - lp);
                s = lp;
            }
            if (v.hp > 0) {
                double rc = 1.0 / (2 * kPi * v.hp), dt = 1.0 / kSampleRate, a = rc / (rc + dt);
                // Only changes of the input get through: while it stays level, the output shrinks
                // towards 0. The input is what the low-pass left.
                hp_out = a * (hp_out + s - hp_prev_in);
                hp_prev_in = s;
                s = hp_out;
            }
            mix[start + i] += s * env * v.gain;
        }
    }
    // A short fade at both ends keeps the first and last samples from clicking.
    size_t fade = std::min<size_t>(n / 4, 64);
    // Factor 0 at i = 0 makes the outermost samples silent. Each fade takes at most a quarter of
    // the sound, so the two cannot overlap.
    for (size_t i = 0; i < fade; ++i) {
        mix[i] *= double(i) / fade;
        mix[n - 1 - i] *= double(i) / fade;
    }
    double peak = 0;
    for (double s : mix) peak = std::max(peak, std::abs(s));
    std::vector<float> out(n);
    // The peak is measured after the fades, so it belongs to a sample that is kept. Silence gets
    // the factor 0 instead of a division by 0.
    double k = peak > 0 ? r.peak / peak : 0;
    for (size_t i = 0; i < n; ++i) out[i] = float(std::clamp(mix[i] * k, -1.0, 1.0));
    return out;
}

std::vector<uint8_t> encode_wav(const std::vector<float>& samples, int rate) {
    std::vector<uint8_t> b;
    uint32_t data = uint32_t(samples.size() * 2);
    b.insert(b.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size counts what follows it: 36 header bytes and the samples, in a file of 44 +
    // data bytes.
    put_u32(b, 36 + data);
    b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    put_u32(b, 16);
    put_u16(b, 1);  // PCM
    put_u16(b, 1);  // mono
    put_u32(b, uint32_t(rate));
    // Bytes a second, 88200 at 44100 Hz, followed by the bytes of one sample and its bits.
    put_u32(b, uint32_t(rate * 2));
    put_u16(b, 2);
    put_u16(b, 16);
    b.insert(b.end(), {'d', 'a', 't', 'a'});
    put_u32(b, data);
    // 1.0 becomes 32767 and -1.0 becomes -32767. The clamp keeps the value within 16 bits.
    for (float s : samples) put_u16(b, uint16_t(int16_t(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f))));
    return b;
}

// Feeds the samples to libvorbis in chunks and gathers the finished Ogg pages. An empty result
// means the encoder could not be set up, and error then says so.
std::vector<uint8_t> encode_ogg(const std::vector<float>& samples, int rate, std::string& error) {
    std::vector<uint8_t> bytes;
    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, 1, rate, 0.5f) != 0) {
        vorbis_info_clear(&vi);
        error = "the Vorbis encoder refused the settings";
        return {};
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_comment_add_tag(&vc, "ENCODER", "qv_soundgen");
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, 0x51564f47);  // fixed serial: the same recipe always makes the same bytes
    ogg_packet header, comm, code;
    vorbis_analysis_headerout(&vd, &vc, &header, &comm, &code);
    // Vorbis wants these three packets first and in this order. The flush after them ends their
    // page, so the audio starts on a new one.
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comm);
    ogg_stream_packetin(&os, &code);
    ogg_page og;
    auto append = [&](const ogg_page& p) {
        bytes.insert(bytes.end(), p.header, p.header + p.header_len);
        bytes.insert(bytes.end(), p.body, p.body + p.body_len);
    };
    while (ogg_stream_flush(&os, &og) != 0) append(og);
    const size_t chunk = 1024;
    bool eos = false;
    for (size_t pos = 0; !eos;) {
        size_t n = std::min(chunk, samples.size() - pos);
        if (n == 0) {
            // Writing 0 samples tells the encoder that the input is over, which lets it give out
            // its last blocks and mark the end of the stream.
            vorbis_analysis_wrote(&vd, 0);
        } else {
            float** buf = vorbis_analysis_buffer(&vd, int(n));
            std::memcpy(buf[0], samples.data() + pos, n * sizeof(float));
            vorbis_analysis_wrote(&vd, int(n));
            pos += n;
        }
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet op;
            while (vorbis_bitrate_flushpacket(&vd, &op)) {
                ogg_stream_packetin(&os, &op);
                while (ogg_stream_pageout(&os, &og) != 0) {
                    append(og);
                    if (ogg_page_eos(&og)) eos = true;
                }
            }
        }
        // If the last page did not come out above, whatever is still held back is flushed here,
        // and the loop ends either way.
        if (n == 0 && !eos) {
            while (ogg_stream_flush(&os, &og) != 0) append(og);
            eos = true;
        }
    }
    // Torn down in the reverse order of the setup, with vorbis_info last because the encoder state
    // refers to it.
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return bytes;
}

}  // namespace qvtools
