/*
 * Turns the bytes of a WAV or Ogg Vorbis file into interleaved float samples of one or two
 * channels. The first four bytes choose the decoder. Each decoder checks its input before it
 * builds a source, and a failed check goes through one helper that returns null and fills the
 * error text if the caller passed a place for it. The WAV path first walks the chunks, noting the
 * format and where the sound lies, and judges them afterwards, so the two chunks may come in
 * either order.
 */
#include "engine/audio/AudioSource.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace eng {

namespace {

// The top byte is widened before its shift: as a plain int, a byte of 0x80 or more shifted by 24
// would reach the sign bit.
uint32_t le32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }
uint16_t le16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

std::shared_ptr<AudioSource> fail(std::string* error, const char* why) {
    if (error) *error = why;
    return nullptr;
}

// One sample of the given encoding as a float in -1..1.
float read_sample(const unsigned char* p, int bits, bool is_float) {
    if (is_float) {
        if (bits == 32) {
            float f;
            std::memcpy(&f, p, 4);
            return f;
        }
        double d;
        std::memcpy(&d, p, 8);
        return static_cast<float>(d);
    }
    switch (bits) {
        // 8-bit WAV samples are unsigned around 128: 0 gives -1, 128 gives 0 and 255 gives about
        // 0.992.
        case 8: return (float(p[0]) - 128.0f) / 128.0f;
        case 16: return float(int16_t(le16(p))) / 32768.0f;
        case 24: {
            // The three bytes fill the top of a 32-bit word so that their sign bit becomes its
            // sign bit, and the shift back down carries it along: FF FF FF becomes 0xFFFFFF00,
            // then -1.
            int32_t v = int32_t((uint32_t(p[0]) << 8) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 24)) >> 8;
            return float(v) / 8388608.0f;
        }
        default: return float(double(int32_t(le32(p))) / 2147483648.0);
    }
}

}  // namespace

std::shared_ptr<AudioSource> AudioSource::decode_wav(const std::string& bytes, std::string* error) {
    const auto* d = reinterpret_cast<const unsigned char*>(bytes.data());
    size_t n = bytes.size();
    if (n < 12 || std::memcmp(d, "RIFF", 4) != 0 || std::memcmp(d + 8, "WAVE", 4) != 0)
        return fail(error, "not a WAV file");
    int format = 0, channels = 0, rate = 0, bits = 0;
    const unsigned char* data = nullptr;
    size_t data_size = 0;
    // A whole 8-byte chunk header must be left, which also keeps `n - body` below from wrapping
    // round.
    for (size_t pos = 12; pos + 8 <= n;) {
        const unsigned char* chunk = d + pos;
        size_t size = le32(chunk + 4);
        size_t body = pos + 8;
        size_t avail = n - body;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (size < 16 || size > avail) return fail(error, "bad WAV format chunk");
            format = le16(chunk + 8);
            channels = le16(chunk + 10);
            rate = static_cast<int>(le32(chunk + 12));
            bits = le16(chunk + 22);
            if (format == 0xFFFE) {  // extensible: the real format opens the sub-format id
                // The sub-format id starts 24 bytes into the chunk body, so reading its first two
                // bytes takes 26.
                if (size < 26) return fail(error, "bad WAV format chunk");
                format = le16(chunk + 32);
            }
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            data = d + body;
            data_size = size > avail ? avail : size;  // a truncated file keeps what it has
        }
        if (size > avail) break;
        // Chunks are padded to an even length: a size of 5 moves on by 6.
        pos = body + size + (size & 1);
    }
    if (!format) return fail(error, "WAV file without a format chunk");
    if (!data) return fail(error, "WAV file without sound data");
    bool is_float = format == 3;
    if (format != 1 && format != 3) return fail(error, "unsupported WAV encoding");
    if (is_float ? (bits != 32 && bits != 64) : (bits != 8 && bits != 16 && bits != 24 && bits != 32))
        return fail(error, "unsupported WAV sample size");
    // Refusing zero channels here also keeps the division by `frame_bytes` below from dividing by
    // zero.
    if (channels < 1 || channels > 16) return fail(error, "unsupported WAV channel count");
    if (rate < 1000 || rate > 384000) return fail(error, "unsupported WAV sample rate");

    auto src = std::make_shared<AudioSource>();
    src->sample_rate = rate;
    // Of more than two channels the first two are kept; stepping by `frame_bytes` passes over the
    // rest.
    src->channels = channels >= 2 ? 2 : 1;
    size_t bytes_per = static_cast<size_t>(bits / 8);
    size_t frame_bytes = bytes_per * static_cast<size_t>(channels);
    // Rounds down, so a last frame cut short is dropped: 4098 bytes of 16-bit stereo make 1024
    // frames.
    size_t frames = data_size / frame_bytes;
    src->samples.resize(frames * static_cast<size_t>(src->channels));
    for (size_t f = 0; f < frames; ++f)
        for (int c = 0; c < src->channels; ++c)
            src->samples[f * src->channels + c] = read_sample(data + f * frame_bytes + c * bytes_per, bits, is_float);
    return src;
}

std::shared_ptr<AudioSource> AudioSource::decode_ogg(const std::string& bytes, std::string* error) {
    if (bytes.size() < 4 || std::memcmp(bytes.data(), "OggS", 4) != 0) return fail(error, "not an Ogg file");
    // The decoder takes the length as an int.
    if (bytes.size() > 0x7fffffff) return fail(error, "Ogg file too large");
    int channels = 0, rate = 0;
    short* pcm = nullptr;
    int frames = stb_vorbis_decode_memory(reinterpret_cast<const unsigned char*>(bytes.data()),
                                          static_cast<int>(bytes.size()), &channels, &rate, &pcm);
    if (frames < 0 || !pcm || channels < 1 || rate < 1000) {
        std::free(pcm);
        return fail(error, "unreadable Ogg Vorbis data");
    }
    auto src = std::make_shared<AudioSource>();
    src->sample_rate = rate;
    src->channels = channels >= 2 ? 2 : 1;
    src->samples.resize(static_cast<size_t>(frames) * src->channels);
    // Reading steps by the file's channel count, writing by the source's: with 6 channels, frame 1
    // is read from `pcm[6]` and written to `samples[2]`.
    for (int f = 0; f < frames; ++f)
        for (int c = 0; c < src->channels; ++c)
            src->samples[size_t(f) * src->channels + c] = float(pcm[size_t(f) * channels + c]) / 32768.0f;
    std::free(pcm);
    return src;
}

std::shared_ptr<AudioSource> AudioSource::decode(const std::string& bytes, std::string* error) {
    // Everything else is tried as WAV, so an unknown format is reported as "not a WAV file".
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0) return decode_ogg(bytes, error);
    return decode_wav(bytes, error);
}

}  // namespace eng
