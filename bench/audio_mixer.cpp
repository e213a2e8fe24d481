// The mixer's cost per device callback (512 stereo frames at 44.1 kHz, about 11.6 ms of sound)
// with a given number of voices playing at assorted pitches.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/AudioPlayer.h"
#include "engine/audio/AudioServer.h"
#include "null/NullPlatform.h"

namespace {

std::shared_ptr<eng::AudioSource> tone(int channels) {
    auto src = std::make_shared<eng::AudioSource>();
    src->sample_rate = 44100;
    src->channels = channels;
    src->samples.resize(size_t(44100) * 10 * channels);
    // The phase step of 0.0628 gives about 100 samples a cycle, so the mono tone sounds near 441
    // Hz.
    for (size_t i = 0; i < src->samples.size(); ++i) src->samples[i] = 0.2f * std::sin(float(i) * 0.0628f);
    return src;
}

void BM_MixCallback(benchmark::State& state) {
    eng::NullPlatform platform;
    auto& server = eng::AudioServer::get();
    // The server outlives each run of this function, so it is reset before the bus and voices are
    // set up.
    server.reset();
    server.start(platform);
    server.add_bus("SFX");
    auto mono = tone(1), stereo = tone(2);
    std::vector<std::unique_ptr<eng::AudioPlayer>> players;
    for (int i = 0; i < state.range(0); ++i) {
        auto p = std::make_unique<eng::AudioPlayer>();
        p->set_stream(i % 2 ? stereo : mono);
        // Fourteen pitches, from 0.76 (i = 0) to 1.41 (i = 13), then round again.
        p->set_pitch_scale(0.76f + 0.05f * float(i % 14));
        p->set_volume_db(-9.0f);
        p->set_bus(i % 3 ? "SFX" : "Master");
        p->play();
        players.push_back(std::move(p));
    }
    std::vector<float> out(512 * 2);
    for (auto _ : state) {
        server.mix(out.data(), 512);
        benchmark::DoNotOptimize(out.data());
        // A ten-second tone at pitch 1.41 ends after about 7 s of mixed sound, so ended voices
        // restart to keep the count constant; this scan is timed too.
        for (auto& p : players)
            if (!p->is_playing()) p->play();
    }
    // Items are frames: items per second over 44100 gives the speed relative to real time.
    state.SetItemsProcessed(state.iterations() * 512);
    // Players go first, then the server is reset while the local platform it was started with
    // still exists.
    players.clear();
    server.reset();
}
BENCHMARK(BM_MixCallback)->Arg(1)->Arg(16)->Arg(32);

}  // namespace
