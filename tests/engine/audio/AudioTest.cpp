/*
 * Builds WAV files in memory, decodes them and plays them through the shared AudioServer into a
 * NullPlatform, whose mix_audio hands back the mixed frames for the tests to measure. Bytes flow
 * from the WAV builders through AudioSource::decode into an AudioPlayer, and each mix comes back
 * as interleaved stereo floats checked for pitch, peak and position. The server is one object for
 * the whole process, so tests reset it before use and again when done. Decoder tests need no
 * output and compare samples or error texts directly. The last two tests read real files: an Ogg
 * fixture and whatever sounds the build generated.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>

#include "engine/audio/AudioPlayer.h"
#include "engine/audio/AudioServer.h"
#include "engine/core/Log.h"
#include "engine/core/SceneTree.h"
#include "engine/io/Files.h"
#include "engine/io/Resources.h"
#include "engine/io/TempDir.h"
#include "null/NullPlatform.h"

using namespace eng;

namespace {

constexpr double kPi = 3.14159265358979323846;

// Low byte first, as WAV stores numbers. Masking makes negative samples come out in two's
// complement: -16384 is 0xC000 and is written as 00 C0.
void put16(std::string& s, int v) {
    s += char(v & 0xff);
    s += char((v >> 8) & 0xff);
}
// The low half goes first, so the four bytes are little-endian too.
void put32(std::string& s, uint32_t v) {
    put16(s, int(v & 0xffff));
    put16(s, int(v >> 16));
}

// A WAV file around raw sample bytes.
std::string wav(int format, int channels, int rate, int bits, const std::string& data, bool extensible = false) {
    std::string fmt;
    // An extensible header puts a marker here and carries the real format code further on, so a
    // decoder has to look there to learn how the samples are stored.
    put16(fmt, extensible ? 0xFFFE : format);
    put16(fmt, channels);
    put32(fmt, uint32_t(rate));
    // Bytes per second, then bytes per frame: mono 16-bit at 44100 Hz gives 88200 and 2.
    put32(fmt, uint32_t(rate * channels * bits / 8));
    put16(fmt, channels * bits / 8);
    put16(fmt, bits);
    if (extensible) {
        // The size of the extension that follows: 2 bytes of valid bits, 4 of channel mask, 2 of
        // format code and 14 fixed bytes make 22.
        put16(fmt, 22);
        put16(fmt, bits);
        put32(fmt, 3);
        put16(fmt, format);
        // The explicit length is needed because the literal begins with a zero byte; without it
        // the string would be empty.
        fmt += std::string("\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71", 14);
    }
    std::string out = "RIFF";
    put32(out, uint32_t(4 + 8 + fmt.size() + 8 + data.size()));
    out += "WAVE";
    out += "LIST";  // an unrelated chunk first, with an odd size and its pad byte
    // The size says 3 although four bytes follow, since RIFF does not count the pad byte. A reader
    // that skips only 3 bytes would look for the next chunk one byte too early.
    put32(out, 3);
    out += std::string("abc\0", 4);
    out += "fmt ";
    put32(out, uint32_t(fmt.size()));
    out += fmt;
    out += "data";
    put32(out, uint32_t(data.size()));
    out += data;
    return out;
}

// A mono 16-bit sine of `freq` Hz and amplitude 0.5 lasting `seconds`.
std::string tone(double freq, int rate, double seconds) {
    std::string data;
    // Whole samples only: 0.01 s at 8000 Hz is 80 samples, a count the cut-short test relies on.
    int n = int(rate * seconds);
    for (int i = 0; i < n; ++i) put16(data, int(std::lround(0.5 * 32767 * std::sin(2 * kPi * freq * i / rate))));
    return wav(1, 1, rate, 16, data);
}

// Frequency of the left channel by counting rising zero crossings.
double measured_frequency(const std::vector<float>& st, int rate) {
    // N crossings enclose N - 1 whole periods, so the partial periods at both ends do not skew the
    // result. With 88 crossings 100 frames apart the span is 8700 frames, and 87 * 44100 / 8700
    // gives 441 Hz. Fewer than two crossings give 0, which also avoids dividing by zero.
    int crossings = 0, first = -1, last = -1;
    for (size_t f = 1; f < st.size() / 2; ++f)
        if (st[2 * (f - 1)] < 0.0f && st[2 * f] >= 0.0f) {
            if (first < 0) first = int(f);
            last = int(f);
            ++crossings;
        }
    return crossings > 1 ? double(crossings - 1) * rate / (last - first) : 0.0;
}

// Takes both channels together and ignores sign; an empty buffer gives 0.
float peak(const std::vector<float>& st) {
    float p = 0;
    for (float v : st) p = std::max(p, std::fabs(v));
    return p;
}

// Starts the shared server on a fresh silent platform for each test. GoogleTest runs TearDown
// before the fixture's members are destroyed, so the server is reset while its platform still
// exists. A failed start in SetUp is fatal and skips the test body.
struct AudioTest : ::testing::Test {
    NullPlatform platform;
    AudioServer& server = AudioServer::get();
    void SetUp() override {
        server.reset();
        ASSERT_TRUE(server.start(platform));
    }
    void TearDown() override { server.reset(); }

    std::unique_ptr<AudioPlayer> player(const std::string& bytes) {
        auto p = std::make_unique<AudioPlayer>();
        p->set_stream(AudioSource::decode(bytes));
        // EXPECT rather than ASSERT, because ASSERT can only be used in a function returning void.
        EXPECT_NE(p->stream(), nullptr);
        return p;
    }
};

}  // namespace

// The pitch heard must be 441 Hz times the pitch scale, whatever the source rate: the 22050 Hz
// source has half the samples per second and must still sound at 441 Hz.
TEST_F(AudioTest, KnownToneComesOutAtTheRightPitch) {
    struct Case {
        int source_rate;
        float pitch;
        double expect_hz;
    };
    for (Case c : {Case{44100, 1.0f, 441.0}, Case{44100, 2.0f, 882.0}, Case{22050, 1.0f, 441.0},
                   Case{44100, 0.5f, 220.5}}) {
        SCOPED_TRACE(testing::Message() << c.source_rate << " Hz source at pitch " << c.pitch);
        auto p = player(tone(441.0, c.source_rate, 1.0));
        p->set_pitch_scale(c.pitch);
        p->play();
        EXPECT_TRUE(p->is_playing());
        auto out = platform.mix_audio(8820);  // 0.2 s
        EXPECT_NEAR(measured_frequency(out, 44100), c.expect_hz, c.expect_hz * 0.01);
        EXPECT_NEAR(peak(out), 0.5f, 0.01f);
        // Position counts seconds of the source, not of output: 0.2 s of output at pitch 2 has
        // used 0.4 s of the tone.
        EXPECT_NEAR(p->playback_position(), 0.2 * c.pitch, 0.001);
    }
}

TEST_F(AudioTest, FasterPlaybackEndsSooner) {
    auto p = player(tone(441.0, 44100, 1.0));
    p->set_pitch_scale(2.0f);
    p->play();
    // At double pitch the 1 s tone lasts 22050 output frames, so 22000 leave it 50 frames short of
    // its end and the next 1000 run past it.
    auto first = platform.mix_audio(22000);
    EXPECT_TRUE(p->is_playing());
    auto rest = platform.mix_audio(1000);
    EXPECT_FALSE(p->is_playing());
    // Skips 200 floats, which is 100 stereo frames: the 50 that still carry sound and 50 more as
    // margin.
    EXPECT_EQ(peak(std::vector<float>(rest.begin() + 200, rest.end())), 0.0f);
    p->play(0.25);  // restart part way in
    EXPECT_TRUE(p->is_playing());
    EXPECT_NEAR(p->playback_position(), 0.25, 1e-9);
}

TEST_F(AudioTest, BusesAndVolumesScaleAndMute) {
    int sfx = server.add_bus("SFX");
    EXPECT_EQ(server.add_bus("SFX"), sfx);
    EXPECT_EQ(server.get_bus_index("Master"), 0);
    EXPECT_EQ(server.get_bus_index("Nowhere"), -1);
    auto p = player(tone(441.0, 44100, 2.0));
    struct Case {
        const char* bus;
        float player_db, bus_db, master_db;
        bool bus_mute, master_mute;
        float expect_peak;
    };
    // A gain of -6.0206 dB halves the amplitude, and player, bus and master gains multiply: with
    // bus and master both at that level, 0.5 * 0.5 * 0.5 gives 0.125. Each row sets every volume
    // and mute again, so nothing carries over from the row before.
    const Case cases[] = {
        {"SFX", 0, 0, 0, false, false, 0.5f},
        {"SFX", -6.0206f, 0, 0, false, false, 0.25f},
        {"SFX", 0, -6.0206f, -6.0206f, false, false, 0.125f},
        {"SFX", 0, 0, 0, true, false, 0.0f},
        {"SFX", 0, 0, 0, false, true, 0.0f},
        {"Master", 0, 0, 0, true, false, 0.5f},      // another bus muted: Master plays on
        {"Unknown", 0, 0, -6.0206f, false, false, 0.25f},  // an unknown bus plays through Master
    };
    for (auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bus << " " << c.player_db << " " << c.bus_db << " " << c.master_db);
        p->set_bus(c.bus);
        p->set_volume_db(c.player_db);
        server.set_bus_volume_db(sfx, c.bus_db);
        server.set_bus_volume_db(0, c.master_db);
        server.set_bus_mute(sfx, c.bus_mute);
        server.set_bus_mute(0, c.master_mute);
        p->play();
        // 2205 frames are 0.05 s, about 22 periods of the tone, enough to reach its peak. The
        // seven rows together mix 0.35 s, well inside the 2 s source.
        EXPECT_NEAR(peak(platform.mix_audio(2205)), c.expect_peak, 0.005f);
        EXPECT_TRUE(p->is_playing());  // a muted sound still runs its course
    }
    server.set_bus_mute(0, true);
    EXPECT_TRUE(server.is_bus_mute(0));
    EXPECT_FALSE(server.is_bus_mute(sfx));
    // Still the value set by the last row: muting must not alter the stored volume.
    EXPECT_NEAR(server.get_bus_volume_db(0), -6.0206f, 1e-5);
}

TEST_F(AudioTest, VoicesSumAndClipAndStereoKeepsItsSides) {
    std::string data;
    for (int i = 0; i < 100; ++i) {
        put16(data, 16384);   // left +0.5
        put16(data, -16384);  // right -0.5
    }
    auto a = player(wav(1, 2, 44100, 16, data));
    auto b = player(wav(1, 2, 44100, 16, data));
    auto c = player(wav(1, 2, 44100, 16, data));
    a->play();
    auto out = platform.mix_audio(10);
    EXPECT_NEAR(out[0], 0.5f, 1e-4);
    EXPECT_NEAR(out[1], -0.5f, 1e-4);
    a->play();
    b->play();
    c->play();
    // Three voices at 0.5 add up to 1.5, which must be held at exactly 1.0, hence the exact
    // comparisons. Left and right carry opposite signs, so mixed-up or blended channels would
    // show.
    out = platform.mix_audio(10);
    EXPECT_EQ(out[0], 1.0f);
    EXPECT_EQ(out[1], -1.0f);
}

TEST_F(AudioTest, PlayerStopsWhenItLeavesTheTree) {
    SceneTree tree;
    // The tree takes ownership here, leaving p as a plain pointer for the calls below.
    auto* p = static_cast<AudioPlayer*>(tree.root()->add_child(player(tone(441.0, 44100, 1.0))));
    p->play();
    EXPECT_TRUE(p->is_playing());
    p->stop();
    EXPECT_FALSE(p->is_playing());
    p->play();
    // Ownership comes back to the test, so the player can still be asked whether it plays after
    // leaving the tree. Freeing it before the last mix then checks that no voice of it sounds on.
    auto owned = tree.root()->remove_child(p);
    EXPECT_FALSE(owned->is_inside_tree());
    EXPECT_FALSE(static_cast<AudioPlayer*>(owned.get())->is_playing());
    owned.reset();
    EXPECT_EQ(peak(platform.mix_audio(100)), 0.0f);
}

TEST(AudioDevice, WithoutADeviceTheGameRunsSilent) {
    struct NoAudio : NullPlatform {
        bool open_audio(int, AudioCallback) override { return false; }
        std::string audio_error() const override { return "no sound card"; }
    } platform;
    set_log_echo(false);
    // Emptied first so that the counts below cover this test alone.
    log_clear();
    AudioServer& server = AudioServer::get();
    server.reset();
    EXPECT_FALSE(server.start(platform));
    EXPECT_FALSE(server.has_output());
    ASSERT_EQ(log_lines().size(), 1u);
    EXPECT_NE(log_lines()[0].text.find("no sound card"), std::string::npos);
    AudioPlayer p;
    p.set_stream(AudioSource::decode(tone(441.0, 44100, 0.1)));
    p.play();
    EXPECT_FALSE(p.is_playing());
    server.set_bus_volume_db(0, -3.0f);
    EXPECT_EQ(server.get_bus_volume_db(0), -3.0f);
    // Still the single line from the failed start: playing and setting volumes without a device
    // must not log again.
    EXPECT_EQ(log_lines().size(), 1u);
    server.reset();
    set_log_echo(true);
}

TEST(AudioSource, DecodesTheWavEncodings) {
    auto bytes = [](std::initializer_list<int> v) {
        std::string s;
        for (int b : v) s += char(b);
        return s;
    };
    // These arrays are copied into the file byte for byte, which matches WAV's order on a
    // little-endian machine. The values are exact in binary, so no rounding enters.
    float f32[2] = {0.25f, -1.0f};
    double f64[2] = {0.125, 0.5};
    struct Case {
        const char* name;
        std::string file;
        int channels;
        std::vector<float> expect;
    };
    // Integers scale by half their range. 8-bit samples are unsigned around 128, so 0 gives -1 and
    // 255 gives 127/128; wider ones are signed, so the 24-bit bytes 00 00 40 are 0x400000, or
    // 4194304 / 8388608 = 0.5. In the three-channel row the last sample of the frame is dropped.
    std::vector<Case> cases = {
        {"8-bit", wav(1, 1, 8000, 8, bytes({0, 128, 255})), 1, {-1.0f, 0.0f, 127.0f / 128}},
        {"16-bit", wav(1, 1, 8000, 16, bytes({0x00, 0x80, 0xff, 0x7f})), 1, {-1.0f, 32767.0f / 32768}},
        {"24-bit", wav(1, 1, 8000, 24, bytes({0, 0, 0x40, 0, 0, 0xc0})), 1, {0.5f, -0.5f}},
        {"32-bit", wav(1, 1, 8000, 32, bytes({0, 0, 0, 0x40})), 1, {0.5f}},
        {"float", wav(3, 1, 8000, 32, std::string(reinterpret_cast<char*>(f32), 8)), 1, {0.25f, -1.0f}},
        {"double", wav(3, 1, 8000, 64, std::string(reinterpret_cast<char*>(f64), 16)), 1, {0.125f, 0.5f}},
        {"extensible", wav(1, 1, 8000, 16, bytes({0x00, 0x40}), true), 1, {0.5f}},
        {"stereo", wav(1, 2, 8000, 16, bytes({0x00, 0x40, 0x00, 0xc0})), 2, {0.5f, -0.5f}},
        {"three channels keep two", wav(1, 3, 8000, 16, bytes({0x00, 0x40, 0x00, 0xc0, 1, 1})), 2, {0.5f, -0.5f}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        auto src = AudioSource::decode(c.file, &error);
        ASSERT_NE(src, nullptr) << error;
        EXPECT_EQ(src->sample_rate, 8000);
        EXPECT_EQ(src->channels, c.channels);
        // Fatal, because the loop below indexes the samples by the expected count.
        ASSERT_EQ(src->samples.size(), c.expect.size());
        for (size_t i = 0; i < c.expect.size(); ++i) EXPECT_NEAR(src->samples[i], c.expect[i], 1e-6);
    }
}

TEST(AudioSource, RejectsWhatItCannotRead) {
    std::string good = tone(441.0, 8000, 0.01);
    // Cut just before the data chunk's name, so the header and format are intact and only the
    // samples are absent.
    std::string no_data = good.substr(0, good.find("data"));
    std::vector<std::pair<const char*, std::string>> cases = {
        {"empty", ""},
        {"text", "hello, this is not a sound at all"},
        {"header only", good.substr(0, 12)},
        {"no data chunk", no_data},
        {"12-bit", wav(1, 1, 8000, 12, "ab")},
        {"compressed", wav(2, 1, 8000, 16, "abcd")},
        {"no channels", wav(1, 0, 8000, 16, "abcd")},
        {"silly rate", wav(1, 1, 5, 16, "abcd")},
        {"ogg signature, no vorbis", "OggS" + std::string(60, '\x01')},
    };
    for (auto& [name, data] : cases) {
        SCOPED_TRACE(name);
        std::string error;
        EXPECT_EQ(AudioSource::decode(data, &error), nullptr);
        EXPECT_FALSE(error.empty());
    }
    // A data chunk cut short keeps the whole frames it has.
    auto cut = AudioSource::decode(good.substr(0, good.size() - 3));
    ASSERT_NE(cut, nullptr);
    // The 80 samples take 160 bytes; cutting 3 leaves 157, which is 78 whole frames and one odd
    // byte to drop.
    EXPECT_EQ(cut->frames(), 80 - 2);
}

TEST(AudioSource, ServerDecodesEachPathOnceAndReportsFailuresOnce) {
    TempDir dir("audio");
    ASSERT_TRUE(make_dirs(dir.file("sfx")));
    ASSERT_TRUE(write_file_atomic(dir.file("sfx/click.wav"), tone(441.0, 44100, 0.05)));
    ASSERT_TRUE(write_file_atomic(dir.file("sfx/broken.wav"), "RIFF...."));
    auto roots = resource_roots();
    set_resource_roots({dir.path.string()});
    set_log_echo(false);
    log_clear();
    AudioServer& server = AudioServer::get();
    // The server is reset but not started: loading has to work without an output.
    server.reset();
    auto a = server.load("res://sfx/click.wav");
    auto b = server.load("sfx/click.wav");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a, b);
    EXPECT_EQ(server.load("sfx/broken.wav"), nullptr);
    EXPECT_EQ(server.load("sfx/broken.wav"), nullptr);
    EXPECT_EQ(server.load("sfx/missing.ogg"), nullptr);
    EXPECT_EQ(server.load("sfx/missing.ogg"), nullptr);
    // Two bad paths loaded twice each, one undecodable and one absent, leave one line apiece, so a
    // failure must be remembered as well as a success.
    EXPECT_EQ(log_lines().size(), 2u);
    AudioPlayer p;
    EXPECT_FALSE(p.set_stream_path("sfx/missing.ogg"));
    EXPECT_TRUE(p.set_stream_path("sfx/click.wav"));
    server.reset();
    set_resource_roots(roots);
    set_log_echo(true);
}

// An Ogg Vorbis fixture: half a second of a 441 Hz sine at amplitude 0.5, encoded with libvorbis.
TEST_F(AudioTest, OggVorbisDecodesAndPlays) {
    std::string bytes;
    ASSERT_TRUE(read_file(std::string(QV_SOURCE_DIR) + "/tests/engine/audio/data/tone441.ogg", bytes));
    std::string error;
    auto src = AudioSource::decode(bytes, &error);
    ASSERT_NE(src, nullptr) << error;
    EXPECT_EQ(src->sample_rate, 44100);
    EXPECT_EQ(src->channels, 1);
    EXPECT_NEAR(src->length_seconds(), 0.5, 0.01);
    AudioPlayer p;
    p.set_stream(src);
    p.set_pitch_scale(2.0f);
    p.play();
    // 0.2 s at double pitch uses 0.4 s of the half-second source, so the tone does not run out
    // while it is measured. The peak tolerance is wider than for WAV because Vorbis is lossy.
    auto out = platform.mix_audio(8820);
    EXPECT_NEAR(measured_frequency(out, 44100), 882.0, 9.0);
    EXPECT_NEAR(peak(out), 0.5f, 0.05f);
    // A damaged file is refused, not half-read.
    EXPECT_EQ(AudioSource::decode(bytes.substr(0, 200)), nullptr);
}

// Every sound the content build generates decodes: the generator and the decoders agree.
TEST(AudioSource, EveryGeneratedSoundDecodes) {
    namespace fs = std::filesystem;
    fs::path root = fs::path(QV_BINARY_DIR) / "generated-assets";
    std::error_code ec;
    int decoded = 0;
    // The error_code forms do not throw on a filesystem error: with no such directory the loop is
    // never entered and the test ends in the skip below.
    for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
        std::string ext = it->path().extension().string();
        if (ext != ".wav" && ext != ".ogg") continue;
        SCOPED_TRACE(it->path().string());
        std::string bytes, error;
        ASSERT_TRUE(read_file(it->path().string(), bytes));
        auto src = AudioSource::decode(bytes, &error);
        ASSERT_NE(src, nullptr) << error;
        EXPECT_GT(src->frames(), 0);
        ++decoded;
    }
    // Reported as skipped rather than passed, so a build without generated sounds does not look as
    // if it had checked them.
    if (decoded == 0) GTEST_SKIP() << "no generated sounds in " << root;
}
