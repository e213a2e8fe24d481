/*
 * Draws a pulsing ring whose look follows from a rarity name, an accent colour and a running
 * clock. The setup call picks the accent and switches on per-frame processing; each frame then
 * advances the clock and asks for a redraw. Drawing takes its geometry and opacities from a static
 * function of those three values, so the same inputs give the same picture.
 */
#include "src/vfx/LootBeam.h"

#include <cmath>
#include <vector>

namespace game {

namespace {
constexpr double kTau = 6.283185307179586;
}

LootBeam::LootBeam() : eng::Node2D("LootBeam") {
    // The clock stands still until setup switches processing on.
    set_process(false);
}

void LootBeam::setup(const std::string& rarity_name) {
    rarity = rarity_name;
    if (rarity == "Epic")
        accent = EPIC_ACCENT;
    else if (rarity == "Rare")
        accent = RARE_ACCENT;
    else
        accent = COMMON_ACCENT;
    z_index = DRAW_ORDER;
    set_process(true);
    queue_redraw();
}

double LootBeam::pulse(double time) {
    // The sine plus one runs from 0 to 2, so the tenth of it adds 0 to 0.2; one beat lasts about
    // 1.5 seconds.
    return 0.64 + (std::sin(4.2 * time) + 1.0) * 0.1;
}

float LootBeam::radius_for(const std::string& rarity) {
    if (rarity == "Rare") return 5.0f;
    if (rarity == "Epic") return 6.5f;
    return 4.0f;
}

LootBeam::Strokes LootBeam::strokes_for(const std::string& rarity, eng::Color accent, double time) {
    Strokes s;
    // For Epic at time 0 this is 0.9 x 0.74 = 0.666, which makes the outline about 0.35.
    const float a = static_cast<float>(accent.a * pulse(time));
    s.colour = eng::Color(accent.r, accent.g, accent.b, a);
    s.radius = radius_for(rarity);
    s.disc_alpha = a * 0.1f;
    s.outline_alpha = a * 0.52f;
    s.tick_alpha = a * 0.62f;
    const bool epic = rarity == "Epic";
    s.tick_count = epic ? 6 : 4;
    for (int i = 0; i < s.tick_count; ++i) {
        double angle = kTau * i / s.tick_count + TICK_TURN_PER_SECOND * time;
        eng::Vec2 dir(static_cast<float>(std::cos(angle)), static_cast<float>(std::sin(angle)));
        // At radius 6.5 a tick runs from 8 to 10 units off the centre. The array holds six, so
        // tick_count must not exceed that.
        s.ticks[static_cast<size_t>(i)] = {CENTRE + dir * (s.radius + 1.5f), CENTRE + dir * (s.radius + 3.5f)};
    }
    if (epic) {
        s.diamond = true;
        // These points are written out around (0, 2) and do not follow CENTRE if it changes.
        s.diamond_points = {eng::Vec2{0, -2}, eng::Vec2{2, 2}, eng::Vec2{0, 6}, eng::Vec2{-2, 2}, eng::Vec2{0, -2}};
        s.diamond_alpha = a * 0.52f;
    }
    return s;
}

void LootBeam::_process(double delta) {
    time_ += delta;
    queue_redraw();
}

void LootBeam::_draw() {
    const Strokes s = strokes();
    auto with_alpha = [&](float alpha) { return eng::Color(s.colour.r, s.colour.g, s.colour.b, alpha); };
    draw_circle(CENTRE, s.radius, with_alpha(s.disc_alpha), true);
    draw_circle(CENTRE, s.radius, with_alpha(s.outline_alpha), false, 1.0f);
    for (int i = 0; i < s.tick_count; ++i) {
        const auto& t = s.ticks[static_cast<size_t>(i)];
        draw_line(t[0], t[1], with_alpha(s.tick_alpha), 1.0f);
    }
    if (s.diamond)
        draw_polyline(std::vector<eng::Vec2>(s.diamond_points.begin(), s.diamond_points.end()),
                      with_alpha(s.diamond_alpha), 1.0f, false);
}

}  // namespace game
