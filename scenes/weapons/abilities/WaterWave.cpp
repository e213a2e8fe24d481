/*
 * Washes over a triangle in front of the node and hurts its targets until lifetime runs out. Each
 * physics step advances age_ and accumulator_ together: the first ends the wave, the second sets
 * off damage. The fill is drawn only after the first step has set fill_made_ and asked for a
 * redraw.
 */
#include "scenes/weapons/abilities/WaterWave.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/CollisionShape2D.h"
#include "engine/physics/Shape2D.h"

namespace game {

WaterWave::WaterWave() : ElementZone("WaterWave", ENEMIES_MASK) {}

int WaterWave::tick_units() const {
    // With the defaults 5.0 * 0.08 = 0.4 rounds to 0, so min_tick_damage lifts it to 1; a dps of
    // 20 gives 1.6, hence 2.
    return std::max(min_tick_damage, static_cast<int>(std::lround(dps * tick)));
}

void WaterWave::_ready() {
    set_monitoring(true);
    set_physics_process(true);
    if (!get_node("CollisionPolygon2D"))
        add_child_new<eng::CollisionShape2D>(
            "CollisionPolygon2D", eng::Shape2D::convex({{0.0f, 0.0f}, {DEPTH, -HALF_WIDTH}, {DEPTH, HALF_WIDTH}}));
}

void WaterWave::_physics_process(double delta) {
    if (!fill_made_) {
        fill_made_ = true;
        queue_redraw();
    }
    age_ += delta;
    accumulator_ += delta;
    // The end comes before the damage test: in steps of 0.125 s the wave hits at 0.125, 0.25 and
    // 0.375 and goes at 0.5 without a fourth hit.
    if (age_ >= lifetime) {
        queue_free();
        set_physics_process(false);
        return;
    }
    if (accumulator_ < tick) return;
    accumulator_ = 0.0;
    damage();
}

void WaterWave::damage() {
    const eng::Vec2 facing = eng::Vec2::from_angle(get_global_rotation());
    const int units = tick_units();
    for (bool areas : {false, true})
        for (eng::Node2D* n : overlapping(areas))
            if (eng::Node2D* target = group_target(n, areas, target_group)) hit(target, units, facing, knockback, "water");
}

void WaterWave::_draw() {
    if (!fill_made_) return;
    // The fill fades out along the facing; it hangs from its top-left corner at the origin.
    const eng::Color near{FILL_COLOUR.r * FILL_TINT.r, FILL_COLOUR.g * FILL_TINT.g, FILL_COLOUR.b * FILL_TINT.b,
                          FILL_ALPHA * FILL_TINT.a};
    const eng::Color far{near.r, near.g, near.b, 0.0f};
    // The colours pair with the corners in order, so both corners at x = 0 are near and both at
    // FILL_WIDTH are clear.
    draw_polygon({{0.0f, 0.0f}, {FILL_WIDTH, 0.0f}, {FILL_WIDTH, FILL_HEIGHT}, {0.0f, FILL_HEIGHT}}, {near, far, far, near});
}

}  // namespace game
