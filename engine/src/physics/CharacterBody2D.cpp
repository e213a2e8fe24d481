/*
 * Moves a body through the physics world, either sliding along what it hits or in a single cast
 * that stops at the first hit. The slide first recovers from overlaps, then repeats cast, move and
 * redirect for up to max_slides rounds, recording each hit for later queries. Without a world the
 * body moves unhindered.
 */
#include "engine/physics/CharacterBody2D.h"

#include "engine/core/SceneTree.h"
#include "engine/physics/PhysicsWorld2D.h"

namespace eng {

Node2D* KinematicCollision::get_collider() const { return dynamic_cast<Node2D*>(object_from_id(collider_id)); }

bool CharacterBody2D::move_and_slide() {
    // The tree's time scale stretches the fixed tick, so a scale of 0.5 halves the distance per
    // call, and a scale of 0 leads to the early return in the overload below.
    double delta = SceneTree::kPhysicsTickSeconds * (get_tree() ? get_tree()->time_scale() : 1.0);
    return move_and_slide(delta);
}

bool CharacterBody2D::move_and_slide(double delta) {
    collisions_.clear();
    PhysicsWorld2D* world = get_world();
    Vec2 start = get_global_position();
    if (!world || delta <= 0.0) {
        if (!world) set_global_position(start + velocity * float(delta));
        last_motion_ = get_global_position() - start;
        // The test avoids a division by zero when no time passes; the reported velocity is then
        // zero.
        real_velocity_ = delta > 0.0 ? last_motion_ / float(delta) : Vec2{};
        return false;
    }
    // What the slide starts inside of, on the layers it may walk out of.
    static thread_local std::vector<int> inside;
    // The vector outlives the call to reuse its storage, so ids from the previous body must be
    // cleared first.
    inside.clear();
    if (pass_out_layers) world->bodies_inside(this, pass_out_layers, inside);
    // start was read before this step, so any push out of an overlap counts towards last_motion_
    // and real_velocity_.
    world->recover(this, safe_margin, inside);
    Vec2 motion = velocity * float(delta);
    Vec2 prev_normal;
    bool have_prev = false;
    for (int i = 0; i < max_slides && motion.length_squared() > 1e-10f; ++i) {
        PhysicsWorld2D::Cast c = world->cast_motion(this, motion, safe_margin, inside);
        Vec2 travel = motion * c.fraction;
        set_global_position(get_global_position() + travel);
        world->object_moved(this);
        if (!c.hit) break;
        Vec2 rest = motion - travel;
        collisions_.push_back({get_global_position(), c.normal, travel, rest, c.collider});
        motion = rest.slide(c.normal);
        // Only a velocity heading into the surface is redirected; one already leading away from it
        // keeps its value.
        if (velocity.dot(c.normal) < 0.0f) velocity = velocity.slide(c.normal);
        // Pressed into a corner: sliding on the second wall would lead back into the first.
        if (have_prev && motion.dot(prev_normal) < 0.0f) motion = {};
        // The same corner test for velocity, made separately because motion is only this call's
        // remainder while velocity carries over to the next call.
        if (have_prev && velocity.dot(prev_normal) < 0.0f) velocity = {};
        prev_normal = c.normal;
        have_prev = true;
    }
    last_motion_ = get_global_position() - start;
    real_velocity_ = last_motion_ / float(delta);
    return !collisions_.empty();
}

std::optional<KinematicCollision> CharacterBody2D::move_and_collide(Vec2 motion, bool test_only) {
    PhysicsWorld2D* world = get_world();
    if (!world) {
        if (!test_only) position += motion;
        return std::nullopt;
    }
    PhysicsWorld2D::Cast c = world->cast_motion(this, motion, safe_margin);
    Vec2 travel = motion * c.fraction;
    Vec2 at = get_global_position() + travel;
    // A test run reports the same end position and hit but leaves the body and the world as they
    // were.
    if (!test_only) {
        set_global_position(at);
        world->object_moved(this);
    }
    if (!c.hit) return std::nullopt;
    return KinematicCollision{at, c.normal, travel, motion - travel, c.collider};
}

// Hits are cleared at the start of each slide, so this speaks only of the latest one.
std::optional<KinematicCollision> CharacterBody2D::get_last_slide_collision() const {
    if (collisions_.empty()) return std::nullopt;
    return collisions_.back();
}

}  // namespace eng
