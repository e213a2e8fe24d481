// One room-sized frame at 480 x 270 through the off-screen software renderer: three tile-sized
// sprite layers (about 1,000 sprites), 200 particles, 10 lights over darkness and 30 text
// labels. Reports CPU time per frame and the heap allocations made while drawing a frame.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "engine/core/SceneTree.h"
#include "engine/render/AnimatedSprite2D.h"
#include "engine/render/CPUParticles2D.h"
#include "engine/render/Camera2D.h"
#include "engine/render/Canvas.h"
#include "engine/render/CanvasLayer.h"
#include "engine/render/CanvasModulate.h"
#include "engine/render/PointLight2D.h"
#include "engine/render/Sprite2D.h"
#include "sdl/SdlFonts.h"
#include "sdl/SdlRenderer.h"

namespace {
std::atomic<long> g_allocs{0};
}

void* operator new(std::size_t n) {
    g_allocs.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using namespace eng;

TextureRef tile(Color a, Color b) {
    Image img(16, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) img.set_pixel(x, y, (x + y) % 5 ? a : b);
    return texture_from_image(std::move(img));
}

struct Label : Node2D {
    std::string text;
    void _draw() override { draw_string({}, text, 8, Color(0.95f, 0.95f, 0.9f)); }
};

void build_room(SceneTree& tree) {
    Node* root = tree.root();
    auto* world = root->add_child_new<Node2D>("World");
    world->add_child_new<Camera2D>()->position = {224, 96};
    // Three layers of 28 x 12 tiles: floor, decoration, walls (1,008 sprites).
    TextureRef tex[3] = {tile(Color(0.3f, 0.3f, 0.35f), Color(0.25f, 0.25f, 0.3f)),
                         tile(Color(0.4f, 0.35f, 0.3f, 0.8f), Color(0, 0, 0, 0)),
                         tile(Color(0.5f, 0.5f, 0.55f), Color(0.2f, 0.2f, 0.2f))};
    for (int l = 0; l < 3; ++l) {
        auto* layer = world->add_child_new<Node2D>("Layer" + std::to_string(l));
        layer->z_index = l;
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 28; ++x) {
                auto* s = layer->add_child_new<Sprite2D>();
                s->set_texture(tex[l]);
                s->set_centered(false);
                s->position = {float(x * 16), float(y * 16)};
            }
    }
    for (int e = 0; e < 4; ++e) {
        auto* p = world->add_child_new<CPUParticles2D>();
        p->position = {60.0f + 100.0f * float(e), 100};
        p->amount = 50;
        p->lifetime = 1.0;
        p->spread = 180;
        p->initial_velocity_min = 10;
        p->initial_velocity_max = 30;
        p->scale_amount = 2;
        p->color_ramp = {{0.0f, Color(1, 0.9f, 0.4f)}, {1.0f, Color(1, 0.3f, 0.1f, 0)}};
        p->random_seed = uint64_t(e + 1);
        for (int i = 0; i < 90; ++i) p->step(1.0 / 60.0);
    }
    world->add_child_new<CanvasModulate>()->color = Color(0.4f, 0.4f, 0.5f);
    for (int i = 0; i < 10; ++i) {
        auto* l = world->add_child_new<PointLight2D>();
        l->position = {float(20 + 44 * i), float(40 + 13 * i)};
        l->range = 40;
        l->color = Color(1, 0.8f, 0.5f);
    }
    auto* hud = root->add_child_new<CanvasLayer>("Hud");
    for (int i = 0; i < 30; ++i) {
        auto* label = hud->add_child_new<Label>();
        label->text = "Label " + std::to_string(i) + "  -  Gold 120";
        label->position = {float(8 + (i % 3) * 150), float(8 + (i / 3) * 24)};
    }
}

// Each frame: particles step (they redraw), then the whole frame is built and drawn.
void BM_RoomFrame(benchmark::State& state) {
    install_sdl_fonts();
    SceneTree tree;
    build_room(tree);
    auto renderer = SdlRenderer::offscreen({kLogicalWidth, kLogicalHeight});
    if (!renderer) {
        state.SkipWithError("no software renderer");
        return;
    }
    Canvas canvas;
    std::vector<CPUParticles2D*> emitters;
    for (auto& c : tree.root()->get_node("World")->children())
        if (auto* p = dynamic_cast<CPUParticles2D*>(c.get())) emitters.push_back(p);
    auto frame = [&] {
        for (auto* p : emitters) p->step(1.0 / 60.0);
        canvas.render(tree, *renderer);
    };
    for (int i = 0; i < 10; ++i) frame();  // warm: textures uploaded, glyphs cached, buffers grown
    long allocs_before = g_allocs.load();
    long frames = 0;
    for (auto _ : state) {
        frame();
        ++frames;
    }
    state.counters["allocs_per_frame"] = frames ? double(g_allocs.load() - allocs_before) / double(frames) : 0.0;
    state.counters["sprites"] = 1008;
    state.counters["ops_per_frame"] = double(canvas.last_list().ops.size());
}
BENCHMARK(BM_RoomFrame)->Unit(benchmark::kMillisecond);

// The engine's share alone: walking the tree into the draw list.
void BM_RoomDrawList(benchmark::State& state) {
    install_sdl_fonts();
    SceneTree tree;
    build_room(tree);
    Canvas canvas;
    DrawList list;
    for (int i = 0; i < 3; ++i) canvas.build(tree, {kLogicalWidth, kLogicalHeight}, list);
    long allocs_before = g_allocs.load();
    long frames = 0;
    for (auto _ : state) {
        canvas.build(tree, {kLogicalWidth, kLogicalHeight}, list);
        benchmark::DoNotOptimize(list.vertices.data());
        ++frames;
    }
    state.counters["allocs_per_frame"] = frames ? double(g_allocs.load() - allocs_before) / double(frames) : 0.0;
}
BENCHMARK(BM_RoomDrawList)->Unit(benchmark::kMicrosecond);

}  // namespace
