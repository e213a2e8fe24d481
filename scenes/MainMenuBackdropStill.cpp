/*
 * Draws one still part of the title's backdrop, chosen at construction: the stone room, a torch's
 * glow or the dark edges. Nothing here depends on time or on a random source, so a part gives the
 * same picture each time it is drawn, which lets it be recorded and reused.
 */
#include "scenes/MainMenuBackdropStill.h"

#include <algorithm>
#include <cmath>

#include "engine/os/View.h"

namespace game {

namespace {

constexpr int kTile = MainMenuBackdropStill::kTile;
constexpr int kWallRows = MainMenuBackdropStill::kWallRows;
constexpr int kTileColumns = 8;

// A stable per-cell number, so the floor looks the same every run.
uint32_t cell_hash(int x, int y) {
    uint32_t h = uint32_t(x) * 73856093u ^ uint32_t(y) * 19349663u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    return h ^ (h >> 15);
}

eng::Rect2 tile_region(int id) {
    // Ids run row by row, eight to a row: id 20 is column 4 of row 2.
    return {float(id % kTileColumns * kTile), float(id / kTileColumns * kTile), float(kTile), float(kTile)};
}

}  // namespace

MainMenuBackdropStill::MainMenuBackdropStill(Part part)
    : Node2D(part == Part::Stone ? "Stone" : part == Part::Glow ? "Glow" : "Vignette"), part_(part) {
    // The other two parts draw plain shapes and need no tiles.
    if (part_ == Part::Stone) tiles_ = eng::load_texture("assets/tiles/dungeon.png");
}

void MainMenuBackdropStill::_draw() {
    if (part_ == Part::Vignette) {
        draw_vignette();
        return;
    }
    if (part_ == Part::Glow) {
        draw_glow();
        return;
    }
    // Without the tile texture, the floor and wall return at once and this fill is all that shows.
    draw_rect({0, 0, float(eng::kLogicalWidth), float(eng::kLogicalHeight)}, {0.02f, 0.024f, 0.03f, 1});
    draw_floor();
    draw_wall();
}

void MainMenuBackdropStill::draw_floor() {
    if (!tiles_) return;
    const eng::Color shade{0.34f, 0.38f, 0.41f, 1};
    for (int y = kWallRows; y * kTile < eng::kLogicalHeight; ++y)
        for (int x = 0; x * kTile < eng::kLogicalWidth; ++x) {
            uint32_t h = cell_hash(x, y);
            // The first match wins, so a hash of 77 gives tile 15, not 16. About 72 in 100 cells
            // keep the plain tile 14.
            int id = h % 7 == 0 ? 15 : h % 11 == 0 ? 16 : h % 13 == 0 ? 17 : 14;
            draw_texture_rect_region(tiles_, {float(x * kTile), float(y * kTile), kTile, kTile},
                                     tile_region(id), shade);
        }
}

void MainMenuBackdropStill::draw_wall() {
    if (!tiles_) return;
    const eng::Color cap{0.30f, 0.33f, 0.37f, 1};
    const eng::Color face{0.42f, 0.45f, 0.49f, 1};
    for (int x = 0; x * kTile < eng::kLogicalWidth; ++x) {
        for (int y = 0; y < kWallRows - 1; ++y)
            draw_texture_rect_region(tiles_, {float(x * kTile), float(y * kTile), kTile, kTile},
                                     tile_region(20), cap);
        // The fixed second number makes the choice depend on the column alone. A hash of 18 gives
        // tile 18, while 27 gives tile 19.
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

void MainMenuBackdropStill::draw_glow() {
    // The circles overlap, so the light builds up towards the middle: one layer of 0.035 at the
    // rim, five at the centre, about 0.16 together.
    for (int r = 5; r >= 1; --r) draw_circle({}, kGlowRadius * float(r) / 5.0f, {1.0f, 0.55f, 0.2f, 0.035f});
}

void MainMenuBackdropStill::draw_vignette() {
    constexpr int kCols = 24, kRows = 14;
    const float w = float(eng::kLogicalWidth), h = float(eng::kLogicalHeight);
    auto alpha_at = [&](float x, float y) {
        // Distance is measured in an ellipse centred a little above the middle. Up to 0.35 nothing
        // is darkened; the top corners, at about 1.04, get an alpha near 0.72, and the bottom
        // ones, at about 1.12, near 0.80.
        float dx = (x - w * 0.5f) / (w * 0.62f), dy = (y - h * 0.46f) / (h * 0.70f);
        float d = std::sqrt(dx * dx + dy * dy);
        return std::clamp((d - 0.35f) * 1.05f, 0.0f, 0.88f);
    };
    for (int j = 0; j < kRows; ++j)
        for (int i = 0; i < kCols; ++i) {
            float x0 = w * i / kCols, x1 = w * (i + 1) / kCols, y0 = h * j / kRows, y1 = h * (j + 1) / kRows;
            // Neighbouring cells work out the same alpha at the corners they share, so the shading
            // runs on without visible seams.
            draw_polygon({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, {{0, 0, 0, alpha_at(x0, y0)},
                                                                    {0, 0, 0, alpha_at(x1, y0)},
                                                                    {0, 0, 0, alpha_at(x1, y1)},
                                                                    {0, 0, 0, alpha_at(x0, y1)}});
        }
}

}  // namespace game
