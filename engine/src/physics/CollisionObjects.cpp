// Collision shapes, the collision object base, character bodies and areas.
#include <cmath>

#include "engine/core/SceneTree.h"
#include "engine/physics/Area2D.h"
#include "engine/physics/CharacterBody2D.h"
#include "engine/physics/CollisionShape2D.h"
#include "engine/physics/PhysicsWorld2D.h"

namespace eng {

// ---------------------------------------------------------------- CollisionShape2D

void CollisionShape2D::set_shape(Shape2D shape) {
    shape_ = std::move(shape);
    notify_owner();
}

void CollisionShape2D::set_disabled(bool d) {
    if (disabled_ == d) return;
    disabled_ = d;
    notify_owner();
}

// Reaches the direct parent only; a shape elsewhere in the tree has no object to tell. The owner
// refreshes its proxy at once, so the next query sees the change.
void CollisionShape2D::notify_owner() {
    if (auto* owner = dynamic_cast<CollisionObject2D*>(get_parent())) owner->force_update_transform();
}

// ---------------------------------------------------------------- CollisionObject2D

CollisionObject2D::CollisionObject2D(std::string name, Kind kind) : Node2D(std::move(name)), kind_(kind) {
    // Registration follows the tree: the object is in the world from entering the tree until it
    // leaves.
    tree_entered.connect([this] { enter_world(); });
    tree_exiting.connect([this] { exit_world(); });
}

// The world keeps a raw pointer to the object, so it must be unregistered before the memory goes.
CollisionObject2D::~CollisionObject2D() { exit_world(); }

void CollisionObject2D::enter_world() {
    auto w = PhysicsWorld2D::shared_of(get_tree());
    if (!w) return;
    world_ = w;
    w->add_object(this);
}

void CollisionObject2D::exit_world() {
    if (auto w = world_.lock()) w->remove_object(this);
    world_.reset();
    proxy_ = -1;
}

void CollisionObject2D::force_update_transform() {
    if (auto w = world_.lock()) w->update_object(this);
}

void CollisionObject2D::_on_children_changed() {
    shapes_.clear();
    for (auto& c : children())
        if (auto* cs = dynamic_cast<CollisionShape2D*>(c.get())) shapes_.push_back(cs);
    force_update_transform();
}

void CollisionObject2D::set_collision_layer(uint32_t bits) {
    layer_ = bits;
    force_update_transform();
}

void CollisionObject2D::set_collision_mask(uint32_t bits) {
    mask_ = bits;
    force_update_transform();
}

void CollisionObject2D::set_collision_layer_value(int bit, bool on) {
    // bit counts from 0 to 31: with layer_ 5, turning on bit 1 gives 5 | 2 = 7, and turning off
    // bit 0 gives 4.
    set_collision_layer(on ? (layer_ | (1u << bit)) : (layer_ & ~(1u << bit)));
}

void CollisionObject2D::set_collision_mask_value(int bit, bool on) {
    set_collision_mask(on ? (mask_ | (1u << bit)) : (mask_ & ~(1u << bit)));
}

std::vector<CollisionShape2D*> CollisionObject2D::get_shapes() const { return shapes_; }

CollisionShape2D* CollisionObject2D::add_shape(const Shape2D& shape, Vec2 offset) {
    auto* cs = add_child_new<CollisionShape2D>("CollisionShape2D", shape);
    cs->position = offset;
    force_update_transform();  // the offset was set after the child was added
    return cs;
}

// ---------------------------------------------------------------- CharacterBody2D

Node2D* KinematicCollision::get_collider() const { return dynamic_cast<Node2D*>(object_from_id(collider_id)); }

bool CharacterBody2D::move_and_slide() {
    double delta = SceneTree::kPhysicsTickSeconds * (get_tree() ? get_tree()->time_scale() : 1.0);
    return move_and_slide(delta);
}

// Moves by velocity over delta, and at each hit spends what is left of the motion along the
// surface, for at most max_slides casts. Returns true if a cast hit something. collisions_ holds
// this call's hits only.
bool CharacterBody2D::move_and_slide(double delta) {
    collisions_.clear();
    PhysicsWorld2D* world = get_world();
    Vec2 start = get_global_position();
    if (!world || delta <= 0.0) {
        // Without a world nothing can block, so the body moves the full distance. With a world and
        // no time it stays put.
        if (!world) set_global_position(start + velocity * float(delta));
        last_motion_ = get_global_position() - start;
        real_velocity_ = delta > 0.0 ? last_motion_ / float(delta) : Vec2{};
        return false;
    }
    // Overlaps left from earlier are pushed out first. start was taken before this, so the push
    // counts in last_motion_ and real_velocity_.
    world->recover(this, safe_margin);
    Vec2 motion = velocity * float(delta);
    Vec2 prev_normal;
    bool have_prev = false;
    for (int i = 0; i < max_slides && motion.length_squared() > 1e-10f; ++i) {
        PhysicsWorld2D::Cast c = world->cast_motion(this, motion, safe_margin);
        Vec2 travel = motion * c.fraction;
        set_global_position(get_global_position() + travel);
        // The next cast reads the shapes from the proxy, which must stand at the new position by
        // then.
        world->update_object(this);
        if (!c.hit) break;
        Vec2 rest = motion - travel;
        collisions_.push_back({get_global_position(), c.normal, travel, rest, c.collider});
        // Motion (6, 8) stopped at fraction 0.25 by a floor with normal (0, -1) has travelled
        // (1.5, 2); of the remaining (4.5, 6), (4.5, 0) goes into the next cast.
        motion = rest.slide(c.normal);
        // Only the part heading into the surface is taken away; a velocity already leaving it is
        // kept.
        if (velocity.dot(c.normal) < 0.0f) velocity = velocity.slide(c.normal);
        // Pressed into a corner: sliding on the second wall would lead back into the first.
        if (have_prev && motion.dot(prev_normal) < 0.0f) motion = {};
        if (have_prev && velocity.dot(prev_normal) < 0.0f) velocity = {};
        prev_normal = c.normal;
        have_prev = true;
    }
    last_motion_ = get_global_position() - start;
    real_velocity_ = last_motion_ / float(delta);
    return !collisions_.empty();
}

// One cast, no sliding: the caller gets the unused motion back in the result. With test_only the
// reported position is where the body would stop, and the body stays.
std::optional<KinematicCollision> CharacterBody2D::move_and_collide(Vec2 motion, bool test_only) {
    PhysicsWorld2D* world = get_world();
    if (!world) {
        if (!test_only) position += motion;
        return std::nullopt;
    }
    PhysicsWorld2D::Cast c = world->cast_motion(this, motion, safe_margin);
    Vec2 travel = motion * c.fraction;
    Vec2 at = get_global_position() + travel;
    if (!test_only) {
        set_global_position(at);
        world->update_object(this);
    }
    if (!c.hit) return std::nullopt;
    return KinematicCollision{at, c.normal, travel, motion - travel, c.collider};
}

std::optional<KinematicCollision> CharacterBody2D::get_last_slide_collision() const {
    if (collisions_.empty()) return std::nullopt;
    return collisions_.back();
}

// ---------------------------------------------------------------- Area2D

void Area2D::set_monitoring_deferred(bool on) {
    if (SceneTree* t = get_tree()) {
        // The handle is asked again when the deferred call runs, so an area gone by then is
        // skipped.
        Ref<Area2D> self(this);
        t->call_deferred([self, on] { if (Area2D* a = self.get()) a->set_monitoring(on); }, this);
    } else {
        set_monitoring(on);
    }
}

void Area2D::set_monitorable_deferred(bool on) {
    if (SceneTree* t = get_tree()) {
        Ref<Area2D> self(this);
        t->call_deferred([self, on] { if (Area2D* a = self.get()) a->set_monitorable(on); }, this);
    } else {
        set_monitorable(on);
    }
}

std::vector<Node2D*> Area2D::get_overlapping_bodies() const {
    std::vector<Node2D*> out;
    // bodies_ is filled by the world's overlap pass, in order of registration, and can name
    // objects that were freed or left the tree since; both are dropped here. A tile collider's
    // node counts as a body.
    for (ObjectId id : bodies_)
        if (auto* n = dynamic_cast<Node2D*>(object_from_id(id)); n && n->is_inside_tree()) out.push_back(n);
    return out;
}

std::vector<Area2D*> Area2D::get_overlapping_areas() const {
    std::vector<Area2D*> out;
    for (ObjectId id : areas_)
        if (auto* n = dynamic_cast<Area2D*>(object_from_id(id)); n && n->is_inside_tree()) out.push_back(n);
    return out;
}

bool Area2D::has_overlapping_bodies() const { return !get_overlapping_bodies().empty(); }
bool Area2D::has_overlapping_areas() const { return !get_overlapping_areas().empty(); }

// body is read for its id, so it must be null or point to a live node.
bool Area2D::overlaps_body(const Node* body) const {
    if (!body) return false;
    for (ObjectId id : bodies_)
        if (id == body->get_instance_id()) return object_alive(id) && body->is_inside_tree();
    return false;
}

bool Area2D::overlaps_area(const Area2D* area) const {
    if (!area) return false;
    for (ObjectId id : areas_)
        if (id == area->get_instance_id()) return object_alive(id) && area->is_inside_tree();
    return false;
}

}  // namespace eng
