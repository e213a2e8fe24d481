// One-shot effects: a busy frame of a big fight, 60 effects (slashes, impacts, casts, smoke)
// started in one frame after each kind was used once, so their pictures are in the shared cache
// and their folders listed. Measures the starting (instancing the scene, adding it under the
// current scene, setup) of all 60, then one frame of the tree playing them. Goal: the 60 starts
// together under 1 ms.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/SceneRegistry.h"
#include "engine/core/SceneTree.h"
#include "engine/io/Resources.h"
#include "engine/render/Node2D.h"
#include "scenes/links/InRunScene.h"
#include "scenes/vfx/VfxScenes.h"
#include "src/GameApp.h"
#include "src/vfx/OneShotVFX.h"

namespace {

using namespace eng;

constexpr int kEffects = 60;

struct Fight {
    SceneTree tree;
    Node* caller = nullptr;

    Fight() {
        set_resource_roots(game::default_resource_roots());
        game::register_vfx_scenes(SceneRegistry::global());
        tree.set_current_scene(std::make_unique<Node2D>("Game"));
        caller = tree.current_scene()->add_child(std::make_unique<Node2D>("Caller"));
        start_all();  // first use of every kind: folders listed, pictures loaded
        clear();
    }
    void start_all() {
        for (int i = 0; i < kEffects; ++i) {
            const auto& row = game::OneShotVFX::EFFECTS[static_cast<size_t>(i) % game::OneShotVFX::EFFECTS.size()];
            game::links::spawn_one_shot_effect(caller, std::string(row.key), {float(i * 7 % 480), float(i * 13 % 270)},
                                               0.3f * i, 1.0f, i % 2 == 1);
        }
    }
    void clear() {
        for (const auto& c : tree.current_scene()->children())
            if (c.get() != caller) c->queue_free();
        tree.frame_step(0.0);
    }
};

void BM_Start60Effects(benchmark::State& state) {
    Fight fight;
    for (auto _ : state) {
        fight.start_all();
        state.PauseTiming();
        fight.clear();
        state.ResumeTiming();
    }
    state.counters["effects"] = kEffects;
}
BENCHMARK(BM_Start60Effects)->Unit(benchmark::kMicrosecond);

void BM_FrameWith60Effects(benchmark::State& state) {
    Fight fight;
    fight.start_all();
    for (auto _ : state) {
        state.PauseTiming();
        fight.clear();
        fight.start_all();
        state.ResumeTiming();
        fight.tree.frame_step(1.0 / 60.0);
    }
}
BENCHMARK(BM_FrameWith60Effects)->Unit(benchmark::kMicrosecond);

}  // namespace
