/*
 * Draws the moving picture of a staff shot from plain shapes, with no textures. _process advances
 * clock_ and asks for a redraw each frame, and _draw picks the routine for the current element.
 * All motion is worked out from clock_ alone, by sines for flicker and by wrapped distances for
 * particles drifting back. Shapes point along local +x and are painted back to front, and the
 * routines share one scratch point list, which limits the order in which they may use it.
 */
#include "scenes/weapons/projectiles/StaffProjectileVisual.h"

#include <cmath>
#include <vector>

namespace game {

namespace {

using eng::Color;
using eng::Vec2;

// The main layers of each look, back to front.
constexpr Color kFire[] = {{0.72f, 0.11f, 0.02f, 0.78f}, {1.0f, 0.34f, 0.04f, 0.96f}, {1.0f, 0.78f, 0.16f, 1.0f},
                           {1.0f, 0.96f, 0.7f, 1.0f}};
constexpr Color kWater[] = {{0.05f, 0.35f, 0.78f, 0.82f}, {0.18f, 0.72f, 1.0f, 0.94f}, {0.55f, 0.93f, 1.0f, 0.95f},
                            {0.92f, 1.0f, 1.0f, 1.0f}};
constexpr Color kEarth[] = {{0.24f, 0.17f, 0.08f, 0.96f}, {0.64f, 0.45f, 0.16f, 1.0f}, {0.91f, 0.72f, 0.3f, 0.92f}};
constexpr Color kLightning[] = {{0.12f, 0.38f, 1.0f, 0.48f}, {0.25f, 0.76f, 1.0f, 0.98f}, {0.92f, 0.99f, 1.0f, 1.0f}};
// The detail layers (not scaled by intensity).
constexpr Color kEmber1{1.0f, 0.62f, 0.12f, 0.9f};
constexpr Color kEmber2{1.0f, 0.86f, 0.36f, 0.8f};
constexpr Color kWaterTrail{0.29f, 0.82f, 1.0f, 0.72f};
constexpr Color kWaterDrop{0.36f, 0.86f, 1.0f, 0.72f};
constexpr Color kEarthCrack{0.38f, 0.27f, 0.1f, 0.9f};
constexpr Color kEarthDust{0.55f, 0.43f, 0.26f, 0.8f};
constexpr Color kLightningBranch{0.51f, 0.89f, 1.0f, 0.78f};
constexpr Color kLightningSpark{0.78f, 0.96f, 1.0f, 0.72f};

// One scratch list of points, reused by every look.
std::vector<Vec2>& scratch(std::initializer_list<Vec2> points) {
    // Every call overwrites the list handed out before, so a caller must finish with its points
    // before anything calls scratch again. Reusing the list keeps its capacity, which spares an
    // allocation per shape.
    static thread_local std::vector<Vec2> pts;
    pts.assign(points);
    return pts;
}

// A small disc as an octagon: at a shot's size (a few pixels across) it reads as round and
// costs a third of the vertices of a full circle.
void disc(eng::CanvasItem& item, Vec2 c, float r, Color color) {
    // The cosine and sine of 45 degrees, which put the diagonal corners on the circle: for r = 4
    // they lie 2.83 px off the centre on both axes.
    constexpr float k = 0.70710678f;
    item.draw_colored_polygon(scratch({{c.x + r, c.y}, {c.x + r * k, c.y + r * k}, {c.x, c.y + r},
                                       {c.x - r * k, c.y + r * k}, {c.x - r, c.y}, {c.x - r * k, c.y - r * k},
                                       {c.x, c.y - r}, {c.x + r * k, c.y - r * k}}),
                              color);
}

float wrap(double v, double period) {
    // Turns the growing clock into a sawtooth that runs from 0 up to the period and jumps back: at
    // 0.25 s, 7.5 with period 6 gives 1.5. The remainder is taken in double, before narrowing, so
    // it stays fine as the clock grows.
    return static_cast<float>(std::fmod(v, period));
}

}  // namespace

StaffProjectileVisual::StaffProjectileVisual(std::string name) : eng::Node2D(std::move(name)) {
    z_index = DRAW_ORDER;
}

void StaffProjectileVisual::set_element(const std::string& name) {
    // An unknown name matches no branch and leaves the element as it was.
    if (name == "fire") element = Element::Fire;
    else if (name == "water") element = Element::Water;
    else if (name == "earth") element = Element::Earth;
    else if (name == "lightning") element = Element::Lightning;
}

const Color* StaffProjectileVisual::main_colours(Element e, int& count) {
    // Each count must equal the length of its array. The arrays are constants of the program, so
    // the pointer stays valid.
    switch (e) {
        case Element::Fire: count = 4; return kFire;
        case Element::Water: count = 4; return kWater;
        case Element::Earth: count = 3; return kEarth;
        case Element::Lightning: count = 3; return kLightning;
    }
    // Reached only by a value outside the four elements, and tells the caller there are no
    // colours.
    count = 0;
    return nullptr;
}

void StaffProjectileVisual::_process(double delta) {
    clock_ += delta;
    queue_redraw();
}

void StaffProjectileVisual::_draw() {
    switch (element) {
        case Element::Fire: draw_fire(); break;
        case Element::Water: draw_water(); break;
        case Element::Earth: draw_earth(); break;
        case Element::Lightning: draw_lightning(); break;
    }
}

void StaffProjectileVisual::draw_fire() {
    // Moves the tail tip by up to 1.2 px, between -17.2 and -14.8, while the nose stays put.
    const float flick = static_cast<float>(std::sin(clock_ * 28.0)) * 1.2f;
    draw_colored_polygon(scratch({{10, 0}, {8, -4}, {4, -6}, {-2, -5.5f}, {-8, -3.5f}, {-16 + flick, 0},
                                  {-8, 3.5f}, {-2, 5.5f}, {4, 6}, {8, 4}}),
                         main(kFire[0]));
    // Half the swing keeps the inner tip between -12.6 and -11.4, always inside the outer flame.
    const float half = flick * 0.5f;
    draw_colored_polygon(scratch({{9, 0}, {7, -3}, {3, -4.5f}, {-2, -4}, {-7, -2.2f}, {-12 + half, 0},
                                  {-7, 2.2f}, {-2, 4}, {3, 4.5f}, {7, 3}}),
                         main(kFire[1]));
    disc(*this, {2, 0}, 4.0f, main(kFire[2]));
    disc(*this, {4, -0.5f}, 2.0f, main(kFire[3]));
    // The embers slide back up to 6 px and start over; the second covers 0.65 of that, so the two
    // draw apart.
    const float drift = wrap(clock_ * 30.0, 6.0);
    draw_rect({{-11 - drift, -3.5f}, {2, 2}}, kEmber1);
    draw_rect({{-9 - drift * 0.65f, 2.0f}, {1.5f, 1.5f}}, kEmber2);
}

void StaffProjectileVisual::draw_water() {
    const float bob = static_cast<float>(std::sin(clock_ * 10.0)) * 0.8f;
    // A droplet: round at the front, drawn out to a point behind.
    auto droplet = [&](float r, float tail_x, float tail_y, Color c) {
        std::vector<Vec2>& pts = scratch({});
        constexpr int kArc = 6;
        // Seven points in steps of 30 degrees from -90 to 90 make the round front; the middle one,
        // at angle 0, is the nose, at x = 10 for r = 6. The three points after the loop run round
        // the tail and back.
        for (int i = 0; i <= kArc; ++i) {
            const float a = -1.5707963f + 3.1415926f * float(i) / float(kArc);
            pts.push_back(Vec2{4.0f + std::cos(a) * r, std::sin(a) * r});
        }
        pts.push_back({-2.0f, r * 0.75f});
        pts.push_back({tail_x, tail_y});
        pts.push_back({-2.0f, -r * 0.75f});
        draw_colored_polygon(pts, c);
    };
    // The trail first, behind the droplet.
    std::vector<Vec2>& trail = scratch({});
    // Five points from x = -11 to -20, each 0.9 radians on from the last, so the trail ripples
    // instead of swinging as one.
    for (int i = 0; i <= 4; ++i) {
        const float x = -11.0f - float(i) * 2.25f;
        trail.push_back({x, static_cast<float>(std::sin(clock_ * 10.0 + i * 0.9)) * 1.2f});
    }
    // Has to be drawn before the first droplet, which refills the very list that trail refers to.
    draw_polyline(trail, kWaterTrail, 2.0f);
    droplet(6.0f, -13.0f, bob, main(kWater[0]));
    droplet(4.5f, -9.0f, bob * 0.7f, main(kWater[1]));
    disc(*this, {5, -1.5f}, 3.2f, main(kWater[2]));
    disc(*this, {6.5f, -2.5f}, 1.2f, main(kWater[3]));
    disc(*this, {-12.0f - wrap(clock_ * 22.0, 7.0), 2.0f}, 1.2f, kWaterDrop);
}

void StaffProjectileVisual::draw_earth() {
    // Added to the upper edge and taken from the lower, so the stone swells and narrows evenly: at
    // 0.45 the outer edges lie at -5.55 and 5.55.
    const float j = static_cast<float>(std::sin(clock_ * 18.0)) * 0.45f;
    draw_colored_polygon(scratch({{11, 0}, {2, -6 + j}, {-12, -4}, {-8, 0}, {-12, 4}, {2, 6 - j}}),
                         main(kEarth[0]));
    draw_colored_polygon(scratch({{9, 0}, {2, -4.5f + j}, {-10, -3}, {-6.5f, 0}, {-10, 3}, {2, 4.5f - j}}),
                         main(kEarth[1]));
    draw_colored_polygon(scratch({{8, -0.3f}, {2, -3.6f + j}, {-5, -1.6f}, {1, -0.2f}}), main(kEarth[2]));
    draw_polyline(scratch({{6, 0.6f}, {2, 1.6f}, {-2, 0.6f}, {-6, 1.8f}}), kEarthCrack, 1.0f);
    // Dust falls back up to 8 px behind the stone, the second grain at 0.7 of the pace.
    const float d = wrap(clock_ * 24.0, 8.0);
    draw_rect({{-10 - d, -2.5f}, {2, 2}}, kEarthDust);
    draw_rect({{-10 - d * 0.7f, 2.0f}, {1.5f, 1.5f}}, kEarthDust);
}

void StaffProjectileVisual::draw_lightning() {
    // The two jitters run at different rates, so the kinks do not move in step; the end points
    // stay fixed.
    const float t1 = static_cast<float>(std::sin(clock_ * 42.0)) * 1.4f;
    const float t2 = static_cast<float>(std::cos(clock_ * 51.0)) * 1.2f;
    const std::vector<Vec2>& bolt = scratch({{-18, 0}, {-12, -3 + t1}, {-6, 3 + t2}, {-1, -2.5f - t1}, {5, 2 - t2}, {10, 0}});
    // The same points three times, from a wide glow to a thin core.
    draw_polyline(bolt, main(kLightning[0]), 6.0f);
    draw_polyline(bolt, main(kLightning[1]), 3.0f);
    draw_polyline(bolt, main(kLightning[2]), 1.0f);
    // Taken from the jittered points so that the branch stays attached to the bolt. It is copied
    // while bolt still holds them; a call to scratch before this would replace them.
    const Vec2 fork = bolt[2];
    draw_line(fork, fork + Vec2{-3.5f, 4.0f}, kLightningBranch, 1.0f);
    const float s = wrap(clock_ * 32.0, 10.0);
    draw_line({-8 - s, -5}, {-6 - s, -6.5f}, kLightningSpark, 1.0f);
}

}  // namespace game
