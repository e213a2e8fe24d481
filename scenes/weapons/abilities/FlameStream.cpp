/*
 * Puts a wedge of fire in front of a wielder and hurts the fighters in it at a steady beat. begin
 * sets the shooter, place, time and units and gives the two child nodes their geometry; it finds
 * them by the names used in the constructor, so the names must agree. The physics step then runs
 * time_left_ down and calls damage each time accumulator_ reaches TICK.
 */
#include "scenes/weapons/abilities/FlameStream.h"

#include <algorithm>

#include "engine/physics/CollisionShape2D.h"
#include "engine/physics/Shape2D.h"
#include "engine/render/Line2D.h"
#include "scenes/characters/Character.h"

namespace game {

namespace {
constexpr float kDegree = 3.14159265358979f / 180.0f;
}

FlameStream::FlameStream() : ElementZone("FlameStream", FIGHTERS_MASK) {
    add_child_new<eng::CollisionShape2D>("CollisionPolygon2D");
    add_child_new<eng::Line2D>("Line2D");
}

void FlameStream::begin(eng::Vec2 origin, float angle, double duration, int dps, eng::Node* from) {
    set_shooter(from);
    set_global_position(origin + eng::Vec2::from_angle(angle) * START_AHEAD);
    reset_interpolation();
    rotation = angle;
    time_left_ = duration;
    units_ = std::max(1, dps);
    set_monitoring(true);
    set_physics_process(true);
    const eng::Vec2 reach{default_length, 0.0f};
    // The tip is the zone's origin and the wedge opens along local +x: with the defaults the far
    // corners lie near (109.6, -48.8) and (109.6, 48.8).
    if (auto* shape = get_node_as<eng::CollisionShape2D>("CollisionPolygon2D"))
        shape->set_shape(eng::Shape2D::convex(
            {{0.0f, 0.0f}, reach.rotated(-default_half_angle_deg * kDegree), reach.rotated(default_half_angle_deg * kDegree)}));
    if (auto* line = get_node_as<eng::Line2D>("Line2D")) {
        line->set_points({{0.0f, 0.0f}, reach});
        line->set_width(OUTLINE_WIDTH);
        line->set_default_color(OUTLINE_COLOUR);
    }
}

void FlameStream::_physics_process(double delta) {
    // Tested before the subtraction, so the step that uses up the time can still hurt.
    if (time_left_ <= 0.0) {
        queue_free();
        set_physics_process(false);
        return;
    }
    time_left_ -= delta;
    accumulator_ += delta;
    if (accumulator_ < TICK) return;
    accumulator_ = 0.0;
    damage();
}

void FlameStream::damage() {
    const eng::Vec2 facing = eng::Vec2::from_angle(get_global_rotation());
    for (bool areas : {true, false})
        for (eng::Node2D* n : overlapping(areas))
            if (Character* fighter = fighter_of(n)) hit(fighter, units_, facing, KNOCKBACK, "fire");
}

}  // namespace game
