// One room-sized frame at 480 x 270 through the off-screen software renderer: three tile-sized
// sprite layers (about 1,000 sprites), 200 particles, 10 lights over darkness and 30 text
// labels. Reports CPU time per frame and the heap allocations made while drawing a frame.
//
// BM_TitleFrame draws the game's own title screen (its backdrop, menu and labels) the same way,
// one displayed frame of its animation at a time; its time over BM_RoomFrame's says what the
// title costs beside a room. Its still parts are cached groups, recorded while warming up: the
// frames measured should record none.
//
// BM_RawSdlFrame draws the same picture with plain SDL_Renderer calls on the same kind of
// software renderer, with no engine in between: one SDL_RenderCopy per sprite, one filled
// rectangle per particle, one pre-rendered texture per label, and the lights as additive copies
// into a target texture multiplied over the picture. It is the yardstick: BM_RoomFrame's time
// over BM_RawSdlFrame's, read from one run, says how the engine's frame compares with SDL alone.
#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "engine/core/SceneTree.h"
#include "engine/render/AnimatedSprite2D.h"
#include "engine/render/CachedGroup2D.h"
#include "engine/render/CPUParticles2D.h"
#include "engine/render/Camera2D.h"
#include "engine/render/Canvas.h"
#include "engine/render/CanvasLayer.h"
#include "engine/render/CanvasModulate.h"
#include "engine/render/PointLight2D.h"
#include "engine/render/Sprite2D.h"
#include "sdl/SdlFonts.h"
#include "sdl/SdlFontsInternal.h"
#include "engine/io/Resources.h"
#include "engine/io/UserDir.h"
#include "scenes/MainMenu.h"
#include "sdl/SdlRenderer.h"
#include "src/GameApp.h"

namespace {
// Replaces the global operator new so that heap allocations add to one counter, and times frames
// of a room, the title screen and a plain SDL copy of the room. Each benchmark builds its scene
// and runs a few untimed frames before its loop. Where allocations are reported, the counter is
// read just before the loop and again after it, and the difference is divided by the frames run.
// build_room and RawRoom::open set out the same picture separately, so a change to tiles, lights,
// colours or labels in one needs the same change in the other for the times to compare.
std::atomic<long> g_allocs{0};
}

// Serves the whole program, array new included, since the default array form calls this one.
// Memory that C code takes straight from malloc is not counted. A request for 0 bytes asks for 1,
// because malloc(0) may return null while new must not. Relaxed order is enough for a plain tally.
void* operator new(std::size_t n) {
    g_allocs.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
// Both forms must release with free, as the memory came from malloc above; the sized one is what
// compilers may call when they know the object's size.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using namespace eng;

constexpr Color kLightColor(1, 0.8f, 0.5f);  // 255, 204, 128 as bytes
constexpr float kLightRange = 40.0f;

// Pixels whose x + y divides by 5 take b and the rest take a, which gives diagonal stripes: (1, 4)
// is b, (2, 1) is a.
TextureRef tile(Color a, Color b) {
    Image img(16, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) img.set_pixel(x, y, (x + y) % 5 ? a : b);
    return texture_from_image(std::move(img));
}

// Size and colour match the raw room's labels: a size 8 face and 0.95, 0.95, 0.9, which is 242,
// 242, 230 as bytes.
struct Label : Node2D {
    std::string text;
    void _draw() override { draw_string({}, text, 8, Color(0.95f, 0.95f, 0.9f)); }
};

void build_room(SceneTree& tree) {
    Node* root = tree.root();
    auto* world = root->add_child_new<Node2D>("World");
    // The middle of the tile grid: 28 * 16 / 2 = 224 and 12 * 16 / 2 = 96. RawRoom::open derives
    // its view_offset from the same two numbers.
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
                // With centring off, position is the tile's top-left corner, as in the raw room's
                // rectangles.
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
        // Fades from opaque yellow to transparent red; RawRoom::frame computes the same ramp in
        // bytes.
        p->color_ramp = {{0.0f, Color(1, 0.9f, 0.4f)}, {1.0f, Color(1, 0.3f, 0.1f, 0)}};
        // Seeds 1 to 4 make the emitters differ from each other but repeat on each run.
        p->random_seed = uint64_t(e + 1);
        // 90 steps are 1.5 s, longer than the 1 s lifetime, so the emitters are past their
        // start-up when measuring begins.
        for (int i = 0; i < 90; ++i) p->step(1.0 / 60.0);
    }
    // 102, 102, 128 as bytes, the colour the raw room clears its light texture to.
    world->add_child_new<CanvasModulate>()->color = Color(0.4f, 0.4f, 0.5f);
    for (int i = 0; i < 10; ++i) {
        auto* l = world->add_child_new<PointLight2D>();
        l->position = {float(20 + 44 * i), float(40 + 13 * i)};
        l->range = kLightRange;
        l->color = kLightColor;
    }
    // The labels hang on their own layer beside World, so the camera's position does not shift
    // them.
    auto* hud = root->add_child_new<CanvasLayer>("Hud");
    for (int i = 0; i < 30; ++i) {
        auto* label = hud->add_child_new<Label>();
        label->text = "Label " + std::to_string(i) + "  -  Gold 120";
        // Three columns and ten rows: label 29 lands at 8 + 2 * 150 = 308, 8 + 9 * 24 = 224.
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
    // Collected once so that the search is not timed. The pointers are borrowed from the tree,
    // which must keep these nodes while frame() runs.
    std::vector<CPUParticles2D*> emitters;
    for (auto& c : tree.root()->get_node("World")->children())
        if (auto* p = dynamic_cast<CPUParticles2D*>(c.get())) emitters.push_back(p);
    auto frame = [&] {
        // The tree itself is not stepped here, so the particles move only through this call.
        for (auto* p : emitters) p->step(1.0 / 60.0);
        canvas.render(tree, *renderer);
    };
    for (int i = 0; i < 10; ++i) frame();  // warm: textures uploaded, glyphs cached, buffers grown
    // Read after the warm-up, so first-time uploads and buffer growth stay out of the count.
    long allocs_before = g_allocs.load();
    long frames = 0;
    for (auto _ : state) {
        frame();
        ++frames;
    }
    state.counters["allocs_per_frame"] = frames ? double(g_allocs.load() - allocs_before) / double(frames) : 0.0;
    // 3 layers * 12 rows * 28 columns, written by hand: it does not follow a change in build_room.
    state.counters["sprites"] = 1008;
    state.counters["ops_per_frame"] = double(canvas.last_list().ops.size());
    state.counters["own_light_passes"] = renderer->last_light_passes().own;
}
BENCHMARK(BM_RoomFrame)->Unit(benchmark::kMillisecond);

// The title screen as the game shows it, each frame advanced by 1/60 s and drawn.
void BM_TitleFrame(benchmark::State& state) {
    install_sdl_fonts();
    set_resource_roots(game::default_resource_roots());
    char dir[] = "/tmp/qv_bench_title_XXXXXX";  // no player files: the title lists empty slots
    // mkdtemp writes the folder's name over the X's, so dir has to be a writable array and not a
    // pointer to a literal.
    if (!mkdtemp(dir)) {
        state.SkipWithError("no scratch folder");
        return;
    }
    // Set before build_scene below, so the menu is made with the empty folder already in place.
    set_user_data_dir(dir);
    auto renderer = SdlRenderer::offscreen({kLogicalWidth, kLogicalHeight});
    if (!renderer) {
        state.SkipWithError("no software renderer");
        return;
    }
    SceneTree tree;
    tree.set_current_scene(game::MainMenu::build_scene());
    Canvas canvas;
    auto frame = [&] {
        tree.frame_step(1.0 / 60.0);
        canvas.render(tree, *renderer);
    };
    for (int i = 0; i < 10; ++i) frame();
    std::vector<CachedGroup2D*> groups;
    // A lambda cannot name itself, so it receives itself as self. The explicit void return type is
    // needed because the recursive call comes before a type could be deduced.
    auto find_groups = [&](auto& self, Node* n) -> void {
        if (auto* g = dynamic_cast<CachedGroup2D*>(n)) groups.push_back(g);
        for (auto& c : n->children()) self(self, c.get());
    };
    // Runs once, after the warm-up frames: a group added to the tree later would not be counted.
    find_groups(find_groups, tree.root());
    // Totals since each group was made; only the growth over the loop is reported, so recordings
    // from the warm-up cancel out.
    auto records = [&] {
        long sum = 0;
        for (auto* g : groups) sum += g->record_count();
        return sum;
    };
    long records_before = records();
    long allocs_before = g_allocs.load();
    long frames = 0;
    for (auto _ : state) {
        frame();
        ++frames;
    }
    state.counters["allocs_per_frame"] = frames ? double(g_allocs.load() - allocs_before) / double(frames) : 0.0;
    state.counters["records_per_frame"] = frames ? double(records() - records_before) / double(frames) : 0.0;
    state.counters["cached_groups"] = double(groups.size());
    state.counters["ops_per_frame"] = double(canvas.last_list().ops.size());
    state.counters["vertices_per_frame"] = double(canvas.last_list().vertices.size());
}
BENCHMARK(BM_TitleFrame)->Unit(benchmark::kMillisecond);

// The engine's share alone: walking the tree into the draw list.
void BM_RoomDrawList(benchmark::State& state) {
    install_sdl_fonts();
    SceneTree tree;
    build_room(tree);
    Canvas canvas;
    DrawList list;
    // The same canvas and list are used in the timed loop, so the buffers grown here are there to
    // be reused.
    for (int i = 0; i < 3; ++i) canvas.build(tree, {kLogicalWidth, kLogicalHeight}, list);
    long allocs_before = g_allocs.load();
    long frames = 0;
    for (auto _ : state) {
        // Nothing steps the particles or the tree, so each pass walks an unchanged scene.
        canvas.build(tree, {kLogicalWidth, kLogicalHeight}, list);
        benchmark::DoNotOptimize(list.vertices.data());
        ++frames;
    }
    state.counters["allocs_per_frame"] = frames ? double(g_allocs.load() - allocs_before) / double(frames) : 0.0;
}
BENCHMARK(BM_RoomDrawList)->Unit(benchmark::kMicrosecond);

// --- the same room with plain SDL calls ---

struct RawRoom {
    // The pixels that r draws into, so it has to outlive r.
    SDL_Surface* surface = nullptr;
    SDL_Renderer* r = nullptr;
    SDL_Texture* tiles[3] = {};
    SDL_Texture* light = nullptr;
    SDL_Texture* light_rt = nullptr;
    // labels and label_rects run in parallel: frame() draws texture i at rectangle i.
    std::vector<SDL_Texture*> labels;
    std::vector<SDL_Rect> label_rects;
    std::vector<SDL_Rect> sprites[3];
    // x and y are the starting point and stay fixed; the drawn place is worked out as start +
    // velocity * age, with age in seconds from 0 up to 1.
    struct Particle {
        float x, y, vx, vy, age;
    };
    std::vector<Particle> particles;
    std::vector<SDL_FRect> lights;
    // Added to world positions but not to labels. At 480 x 270 it is (240 - 224, 135 - 96) = (16,
    // 39).
    Vec2 view_offset;

    // Returns null if the texture cannot be made; otherwise the caller owns it. The row pitch is
    // width * 4 because RGBA32 takes four bytes per pixel.
    static SDL_Texture* upload(SDL_Renderer* r, const Image& img, SDL_BlendMode blend) {
        SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, img.width(), img.height());
        if (!t) return nullptr;
        SDL_UpdateTexture(t, nullptr, img.data(), img.width() * 4);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
        SDL_SetTextureBlendMode(t, blend);
        return t;
    }

    // Handles are stored in members as they are made, so after a false return the destructor still
    // releases what was opened. Call it once, before frame().
    bool open() {
        surface = SDL_CreateRGBSurfaceWithFormat(0, kLogicalWidth, kLogicalHeight, 32, SDL_PIXELFORMAT_RGBA32);
        r = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
        if (!r) return false;
        // Where the room's camera puts the world: the same places the engine draws at.
        view_offset = {kLogicalWidth / 2.0f - 224.0f, kLogicalHeight / 2.0f - 96.0f};
        TextureRef tex[3] = {tile(Color(0.3f, 0.3f, 0.35f), Color(0.25f, 0.25f, 0.3f)),
                             tile(Color(0.4f, 0.35f, 0.3f, 0.8f), Color(0, 0, 0, 0)),
                             tile(Color(0.5f, 0.5f, 0.55f), Color(0.2f, 0.2f, 0.2f))};
        for (int l = 0; l < 3; ++l) {
            tiles[l] = upload(r, tex[l]->image(), SDL_BLENDMODE_BLEND);
            for (int y = 0; y < 12; ++y)
                for (int x = 0; x < 28; ++x)
                    sprites[l].push_back({int(view_offset.x) + x * 16, int(view_offset.y) + y * 16, 16, 16});
        }
        for (int e = 0; e < 4; ++e)
            for (int i = 0; i < 50; ++i) {
                // Angles run from 0 to 6.125 radians, just short of a full turn, and speeds from
                // 10 to 29 px/s. Starting ages of i / 50 spread the particles over the whole fade.
                float a = float(i) * 0.125f, v = 10.0f + float(i % 20);
                particles.push_back({60.0f + 100.0f * float(e), 100.0f, std::cos(a) * v, std::sin(a) * v,
                                     float(i) / 50.0f});
            }
        light = upload(r, PointLight2D::default_texture()->image(), SDL_BLENDMODE_ADD);
        // kLightColor in bytes; change both together.
        SDL_SetTextureColorMod(light, 255, 204, 128);
        light_rt = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, kLogicalWidth, kLogicalHeight);
        if (!light || !light_rt) return false;
        // Multiplies the finished light texture into the picture when frame() copies it over the
        // window-sized target.
        SDL_SetTextureBlendMode(light_rt, SDL_BLENDMODE_MOD);
        for (int i = 0; i < 10; ++i) {
            Vec2 at = view_offset + Vec2{float(20 + 44 * i), float(40 + 13 * i)};
            lights.push_back({at.x - kLightRange, at.y - kLightRange, 2 * kLightRange, 2 * kLightRange});
        }
        TTF_Font* font = sdlfont::face(8, false);
        if (!font) return false;
        for (int i = 0; i < 30; ++i) {
            std::string text = "Label " + std::to_string(i) + "  -  Gold 120";
            // Rendered in white so that the colour modulation below gives the exact text colour.
            SDL_Surface* s = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
            if (!s) return false;
            SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
            // The size has to be read before the surface is freed on the next line.
            label_rects.push_back({8 + (i % 3) * 150, 8 + (i / 3) * 24, s->w, s->h});
            SDL_FreeSurface(s);
            if (!t) return false;
            SDL_SetTextureColorMod(t, 242, 242, 230);
            labels.push_back(t);
        }
        return true;
    }

    // The order makes the picture: floor, particles, upper layers, then the light multiplied over
    // them. Labels come last so that the darkness does not dim them.
    void frame() {
        SDL_SetRenderTarget(r, nullptr);
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(r, 15, 13, 20, 255);
        SDL_RenderClear(r);
        for (const SDL_Rect& d : sprites[0]) SDL_RenderCopy(r, tiles[0], nullptr, &d);
        // Lets the particles' alpha take effect in the filled rectangles.
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
        for (Particle& p : particles) {
            p.age += 1.0f / 60.0f;
            // Subtracting 1 instead of resetting to 0 keeps the remainder, so particles stay out
            // of step with each other. It also keeps age below 1, which the byte colours below
            // rely on to stay within 0 to 255.
            if (p.age >= 1.0f) p.age -= 1.0f;
            // The -1 centres the 2 x 2 square on the particle.
            SDL_FRect d{view_offset.x + p.x + p.vx * p.age - 1.0f, view_offset.y + p.y + p.vy * p.age - 1.0f, 2, 2};
            // At age 0.5 this gives 255, 153, 63 with alpha 127.
            SDL_SetRenderDrawColor(r, 255, Uint8(230 - 153 * p.age), Uint8(102 - 77 * p.age), Uint8(255 * (1 - p.age)));
            SDL_RenderFillRectF(r, &d);
        }
        for (int l = 1; l < 3; ++l)
            for (const SDL_Rect& d : sprites[l]) SDL_RenderCopy(r, tiles[l], nullptr, &d);
        // Lights are summed onto the ambient colour in a separate target, so overlapping lights
        // brighten each other before anything is multiplied.
        SDL_SetRenderTarget(r, light_rt);
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(r, 102, 102, 128, 255);
        SDL_RenderClear(r);
        for (const SDL_FRect& d : lights) SDL_RenderCopyF(r, light, nullptr, &d);
        SDL_SetRenderTarget(r, nullptr);
        // Where no light falls, red is scaled by 102 / 255 = 0.4, so 200 becomes 80.
        SDL_RenderCopy(r, light_rt, nullptr, nullptr);
        for (size_t i = 0; i < labels.size(); ++i) SDL_RenderCopy(r, labels[i], nullptr, &label_rects[i]);
        // SDL may queue draw calls; flushing makes the drawing happen inside the timed frame.
        SDL_RenderFlush(r);
    }

    // Textures go first, because destroying the renderer frees its textures too, and the surface
    // last, because the renderer draws into it.
    ~RawRoom() {
        for (SDL_Texture* t : labels) SDL_DestroyTexture(t);
        for (SDL_Texture* t : tiles)
            if (t) SDL_DestroyTexture(t);
        if (light) SDL_DestroyTexture(light);
        if (light_rt) SDL_DestroyTexture(light_rt);
        if (r) SDL_DestroyRenderer(r);
        if (surface) SDL_FreeSurface(surface);
    }
};

void BM_RawSdlFrame(benchmark::State& state) {
    install_sdl_fonts();
    RawRoom room;
    if (!room.open()) {
        state.SkipWithError("no software renderer or font");
        return;
    }
    for (int i = 0; i < 10; ++i) room.frame();
    for (auto _ : state) room.frame();
    state.counters["sprites"] = 1008;
}
BENCHMARK(BM_RawSdlFrame)->Unit(benchmark::kMillisecond);

}  // namespace
