#pragma once
// A kinematic body moved by code: move_and_slide moves it by its velocity for one tick and lets
// it slide along the bodies its mask selects (top-down: there is no floor and no gravity).
#include <optional>
#include <vector>

#include "engine/core/Object.h"
#include "engine/physics/CollisionObject2D.h"

namespace eng {

struct KinematicCollision {
    Vec2 position;      // the body's position at contact
    Vec2 normal;        // points away from what was met
    Vec2 travel;        // how far the body moved before the contact
    Vec2 remainder;     // what was left of the motion
    ObjectId collider_id;
    Node2D* get_collider() const;
};

class CharacterBody2D : public CollisionObject2D {
public:
    explicit CharacterBody2D(std::string name = "CharacterBody2D")
        : CollisionObject2D(std::move(name), Kind::Character) {}

    Vec2 velocity;
    int max_slides = 4;        // motion pieces per call: a hit and a slide along it use one each
    float safe_margin = 0.08f; // gap kept between the body and what it meets
    // Bodies on these layers that this body already lies inside when a slide starts neither push
    // it out nor stop it during that slide, so it can always walk out of them (0: none).
    uint32_t pass_out_layers = 0;

    // Moves by velocity x the tick's time (scaled by the tree's time scale), sliding; the
    // velocity loses the parts that pushed into what was met. True when anything was met.
    bool move_and_slide();
    bool move_and_slide(double delta);
    // Moves by `motion` up to the first contact; `test_only` leaves the body where it is.
    std::optional<KinematicCollision> move_and_collide(Vec2 motion, bool test_only = false);

    int get_slide_collision_count() const { return int(collisions_.size()); }
    const KinematicCollision& get_slide_collision(int i) const { return collisions_.at(size_t(i)); }
    std::optional<KinematicCollision> get_last_slide_collision() const;
    bool is_on_wall() const { return !collisions_.empty(); }
    Vec2 get_last_motion() const { return last_motion_; }
    Vec2 get_real_velocity() const { return real_velocity_; }

private:
    std::vector<KinematicCollision> collisions_;
    Vec2 last_motion_;
    Vec2 real_velocity_;
};

}  // namespace eng
