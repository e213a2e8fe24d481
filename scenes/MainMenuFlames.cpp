/*
 * Runs the title's torches and embers from one clock, time_, which _process advances before it
 * places the glows and asks for a redraw. Ember heights are stored and change with each step,
 * while torch frames, sway and flicker are worked out from the clock when drawing, so _draw alters
 * no state.
 */
#include "scenes/MainMenuFlames.h"

#include <cmath>

#include "engine/math/Random.h"
#include "engine/os/View.h"
#include "scenes/MainMenuBackdropStill.h"

namespace game {

namespace {

constexpr int kTile = MainMenuBackdropStill::kTile;
constexpr int kEmberCount = 26;
const eng::Vec2 kTorches[MainMenuFlames::kTorchCount] = {{112, 53}, {368, 53}};

}  // namespace

MainMenuFlames::MainMenuFlames() : Node2D("Flames") {
    torch_ = eng::load_texture("assets/sprites/props/torch.png");
    // The fixed seed gives the same field of embers each time the node is built.
    eng::Pcg32 rng(20261231);
    embers_.reserve(kEmberCount);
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

void MainMenuFlames::set_glow(int i, eng::CachedGroup2D* glow) {
    glows_[i] = glow;
    place_glows();
}

void MainMenuFlames::place_glows() {
    for (int i = 0; i < kTorchCount; ++i) {
        eng::CachedGroup2D* glow = glows_[i].get();
        if (!glow) continue;
        // Pulse runs from 0.70 to 1.0, so the glow picture is never enlarged. The torch's x serves
        // as its phase, which keeps the two glows out of step.
        float pulse = 0.85f + 0.15f * std::sin(float(time_) * 9.0f + kTorches[i].x);
        glow->position = kTorches[i] + eng::Vec2{0, 2};
        glow->scale = {pulse, pulse};
    }
}

void MainMenuFlames::_process(double delta) {
    time_ += delta;
    const float top = MainMenuBackdropStill::kWallRows * kTile + 4;
    for (Ember& e : embers_) {
        e.pos.y -= e.speed * float(delta);
        // Wraps by adding a distance instead of setting a height, so embers keep their spacing.
        // With top at 68 and a view 270 high, an ember at 67.5 moves to 277.5, just below the
        // view.
        if (e.pos.y < top) e.pos.y += float(eng::kLogicalHeight) - top + 8;
    }
    place_glows();
    queue_redraw();
}

void MainMenuFlames::_draw() {
    int frame = int(time_ * 7.0) % 4;
    for (int i = 0; i < kTorchCount; ++i) {
        const eng::Vec2 at = kTorches[i];
        if (torch_)
            draw_texture_rect_region(torch_, {at.x - 8, at.y - 8, kTile, kTile},
                                     {float((frame + i * 2) % 4 * kTile), 0, float(kTile), float(kTile)});
    }
    for (const Ember& e : embers_) {
        float flicker = 0.55f + 0.45f * std::sin(float(time_) * 3.1f + e.phase);
        float sway = std::sin(float(time_) * 0.9f + e.phase) * 3.0f;
        draw_rect({std::round(e.pos.x + sway), std::round(e.pos.y), e.size, e.size},
                  {1.0f, 0.62f, 0.25f, 0.22f + 0.38f * flicker});
    }
}

}  // namespace game
