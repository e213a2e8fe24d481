#include "scenes/MainMenuBackdrop.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Random.h"
#include "engine/os/View.h"

namespace game {

namespace {

constexpr int kTile = 16;
constexpr int kTileColumns = 8;
constexpr int kWallRows = 4;  // three rows of cap and one of brick face
constexpr int kEmberCount = 26;
const eng::Vec2 kTorches[] = {{112, 53}, {368, 53}};

// A stable per-cell number, so the floor looks the same every run.
uint32_t cell_hash(int x, int y) {
    uint32_t h = uint32_t(x) * 73856093u ^ uint32_t(y) * 19349663u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    return h ^ (h >> 15);
}

eng::Rect2 tile_region(int id) {
    return {float(id % kTileColumns * kTile), float(id / kTileColumns * kTile), float(kTile), float(kTile)};
}

}  // namespace

MainMenuBackdrop::MainMenuBackdrop() : Node2D("Backdrop") {
    tiles_ = eng::load_texture("assets/tiles/dungeon.png");
    torch_ = eng::load_texture("assets/sprites/props/torch.png");
    eng::Pcg32 rng(20261231);
    for (int i = 0; i < kEmberCount; ++i) {
        Ember e;
        e.pos = {float(rng.randf_range(20, eng::kLogicalWidth - 20)),
                 float(rng.randf_range(70, eng::kLogicalHeight))};
        e.speed = float(rng.randf_range(5, 13));
        e.phase = float(rng.randf_range(0, 6.283));
        e.size = rng.randf() < 0.3 ? 2.0f : 1.0f;
        embers_.push_back(e);
    }
}

void MainMenuBackdrop::_process(double delta) {
    time_ += delta;
    const float top = kWallRows * kTile + 4;
    for (Ember& e : embers_) {
        e.pos.y -= e.speed * float(delta);
        if (e.pos.y < top) e.pos.y += float(eng::kLogicalHeight) - top + 8;
    }
    queue_redraw();
}

void MainMenuBackdrop::_draw() {
    draw_rect({0, 0, float(eng::kLogicalWidth), float(eng::kLogicalHeight)}, {0.02f, 0.024f, 0.03f, 1});
    draw_floor();
    draw_wall();
    int frame = int(time_ * 7.0) % 4;
    for (size_t i = 0; i < std::size(kTorches); ++i) draw_torch(kTorches[i], (frame + int(i) * 2) % 4);
    for (const Ember& e : embers_) {
        float flicker = 0.55f + 0.45f * std::sin(float(time_) * 3.1f + e.phase);
        float sway = std::sin(float(time_) * 0.9f + e.phase) * 3.0f;
        draw_rect({std::round(e.pos.x + sway), std::round(e.pos.y), e.size, e.size},
                  {1.0f, 0.62f, 0.25f, 0.22f + 0.38f * flicker});
    }
    draw_vignette();
}

void MainMenuBackdrop::draw_floor() {
    if (!tiles_) return;
    const eng::Color shade{0.34f, 0.38f, 0.41f, 1};
    for (int y = kWallRows; y * kTile < eng::kLogicalHeight; ++y)
        for (int x = 0; x * kTile < eng::kLogicalWidth; ++x) {
            uint32_t h = cell_hash(x, y);
            int id = h % 7 == 0 ? 15 : h % 11 == 0 ? 16 : h % 13 == 0 ? 17 : 14;
            draw_texture_rect_region(tiles_, {float(x * kTile), float(y * kTile), kTile, kTile},
                                     tile_region(id), shade);
        }
}

void MainMenuBackdrop::draw_wall() {
    if (!tiles_) return;
    const eng::Color cap{0.30f, 0.33f, 0.37f, 1};
    const eng::Color face{0.42f, 0.45f, 0.49f, 1};
    for (int x = 0; x * kTile < eng::kLogicalWidth; ++x) {
        for (int y = 0; y < kWallRows - 1; ++y)
            draw_texture_rect_region(tiles_, {float(x * kTile), float(y * kTile), kTile, kTile},
                                     tile_region(20), cap);
        uint32_t h = cell_hash(x, 99);
        int id = h % 6 == 0 ? 18 : h % 9 == 0 ? 19 : 1;
        draw_texture_rect_region(tiles_, {float(x * kTile), float((kWallRows - 1) * kTile), kTile, kTile},
                                 tile_region(id), face);
    }
    // The wall's foot throws a soft shadow onto the floor.
    const float foot = float(kWallRows * kTile);
    draw_polygon({{0, foot},
                  {float(eng::kLogicalWidth), foot},
                  {float(eng::kLogicalWidth), foot + 10},
                  {0, foot + 10}},
                 {{0, 0, 0, 0.45f}, {0, 0, 0, 0.45f}, {0, 0, 0, 0}, {0, 0, 0, 0}});
}

void MainMenuBackdrop::draw_torch(eng::Vec2 at, int frame) {
    float pulse = 0.85f + 0.15f * std::sin(float(time_) * 9.0f + at.x);
    for (int r = 5; r >= 1; --r)
        draw_circle(at + eng::Vec2{0, 2}, float(r) * 11.0f * pulse, {1.0f, 0.55f, 0.2f, 0.035f});
    if (torch_)
        draw_texture_rect_region(torch_, {at.x - 8, at.y - 8, kTile, kTile},
                                 {float(frame * kTile), 0, float(kTile), float(kTile)});
}

void MainMenuBackdrop::draw_vignette() {
    // A grid of quads whose corner alphas darken with distance from a point above the middle.
    constexpr int kCols = 24, kRows = 14;
    const float w = float(eng::kLogicalWidth), h = float(eng::kLogicalHeight);
    auto alpha_at = [&](float x, float y) {
        float dx = (x - w * 0.5f) / (w * 0.62f), dy = (y - h * 0.46f) / (h * 0.70f);
        float d = std::sqrt(dx * dx + dy * dy);
        return std::clamp((d - 0.35f) * 1.05f, 0.0f, 0.88f);
    };
    for (int j = 0; j < kRows; ++j)
        for (int i = 0; i < kCols; ++i) {
            float x0 = w * i / kCols, x1 = w * (i + 1) / kCols, y0 = h * j / kRows, y1 = h * (j + 1) / kRows;
            draw_polygon({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, {{0, 0, 0, alpha_at(x0, y0)},
                                                                    {0, 0, 0, alpha_at(x1, y0)},
                                                                    {0, 0, 0, alpha_at(x1, y1)},
                                                                    {0, 0, 0, alpha_at(x0, y1)}});
        }
}

}  // namespace game
