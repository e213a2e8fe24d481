/*
 * Runs a short-lived zone that deals damage in ticks. begin places the quake, builds shape and
 * ring and switches processing on; each physics step then counts down the lifetime and the gap to
 * the next tick, and damage strikes the fighters found by the base class. radius and duration are
 * read in begin, so they must be set before it.
 */
#include "scenes/weapons/abilities/EarthQuake.h"

#include <cmath>

#include "engine/physics/CollisionShape2D.h"
#include "engine/physics/Shape2D.h"
#include "engine/render/Line2D.h"
#include "scenes/characters/Character.h"

namespace game {

EarthQuake::EarthQuake() : ElementZone("EarthQuake", FIGHTERS_MASK) {
    add_child_new<eng::CollisionShape2D>("CollisionShape2D", eng::Shape2D::circle(radius));
    add_child_new<eng::Line2D>("Line2D");
    set_monitoring(false);
    set_physics_process(false);
}

void EarthQuake::begin(eng::Vec2 origin, eng::Node* from) {
    set_shooter(from);
    set_global_position(origin);
    reset_interpolation();
    time_left_ = duration;
    countdown_ = 0.0;
    // Built anew because radius may have changed since the constructor made its circle.
    if (auto* shape = get_node_as<eng::CollisionShape2D>("CollisionShape2D")) shape->set_shape(eng::Shape2D::circle(radius));
    if (auto* ring = get_node_as<eng::Line2D>("Line2D")) {
        std::vector<eng::Vec2> points;
        // 24 points lie 15 degrees apart; closing the line joins the last to the first.
        for (int i = 0; i < RING_SEGMENTS; ++i)
            points.push_back(eng::Vec2::from_angle(6.2831853f * float(i) / float(RING_SEGMENTS)) * radius);
        ring->set_points(std::move(points));
        ring->set_closed(true);
        ring->set_default_color(RING_COLOUR);
    }
    begun_ = true;
    set_monitoring(true);
    set_physics_process(true);
}

void EarthQuake::_ready() {
    if (!begun_) queue_free();
}

void EarthQuake::_physics_process(double delta) {
    if (!begun_) return;
    time_left_ -= delta;
    countdown_ -= delta;
    // Expiry is tested before the tick, so the step that ends the quake deals no damage.
    if (time_left_ <= 0.0) {
        queue_free();
        set_physics_process(false);
        return;
    }
    if (countdown_ > 0.0) return;
    // Set afresh rather than added to, so a long step gives one tick and not several.
    countdown_ = tick;
    damage();
}

void EarthQuake::damage() {
    for (bool areas : {true, false})
        for (eng::Node2D* n : overlapping(areas))
            if (Character* fighter = fighter_of(n))
                hit(fighter, dps, outward(fighter->get_global_position()), knockback, "earth");
}

}  // namespace game
