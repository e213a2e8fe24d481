/*
 * Adjusts the velocity the enemy already has, and tests sight of the player. Walkable steering
 * turns the velocity toward floor the room accepts, keeping its speed, and shares the owner's
 * avoidance lock with the code that runs it down. Separation adds a small push on top, using the
 * shared crowd for a coarse search and an exact distance test for what it finds. The sight test is
 * a physics ray and changes nothing.
 */
#include "scenes/characters/Enemies/Base/EnemySteering.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "engine/core/SceneTree.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/tiles/TileMap.h"
#include "scenes/characters/Enemies/Base/EnemyController.h"
#include "scenes/characters/Enemies/Base/EnemyCrowd.h"
#include "scenes/links/Room.h"
#include "scenes/rooms/DungeonRoom.h"

namespace game {

void EnemySteering::apply_walkable_steering() {
    EnemyController& e = owner_;
    if (e.flying || e.get_meta("secret_guardian").to_bool(false) || e.get_meta("secret_mimic").to_bool(false))
        return;
    if (e.velocity.length_squared() <= 0.01f) return;
    const DungeonRoom* room = links::parent_room(&e);
    if (!room || !room->tilemap) return;
    const eng::Vec2 d = e.velocity.normalized();
    if (direction_is_walkable(*room, *room->tilemap, d)) return;
    const float speed = e.velocity.length();
    std::optional<eng::Vec2> taken;
    // Smallest turn first, so the enemy leaves its course as little as possible. This side is
    // tried even while the lock runs.
    for (float turn : TURNS) {
        const eng::Vec2 way = d.rotated(turn * turn_sign);
        if (direction_is_walkable(*room, *room->tilemap, way)) {
            taken = way;
            break;
        }
    }
    // Without the lock, an enemy in a corner could change sides on every tick and jitter in place.
    // Success here flips turn_sign, so the next search starts on the side that worked.
    if (!taken && e._avoidance_lock_left <= 0.0) {
        for (float turn : TURNS) {
            const eng::Vec2 way = d.rotated(-turn * turn_sign);
            if (direction_is_walkable(*room, *room->tilemap, way)) {
                taken = way;
                turn_sign = -turn_sign;
                break;
            }
        }
    }
    if (!taken) {
        e.velocity = {};
        return;
    }
    // The way is a unit vector, so the old speed is restored. Every turn taken, on either side,
    // restarts the lock.
    e.velocity = *taken * speed;
    e._avoidance_lock_left = TURN_LOCK;
}

bool EnemySteering::direction_is_walkable(const DungeonRoom& room, const eng::TileMap& tilemap,
                                          eng::Vec2 direction) const {
    if (direction.length_squared() == 0.0f) return true;
    const eng::Vec2 from = owner_.get_global_position();
    // All three points must lie on walkable cells; one blocked cell rejects the direction, even if
    // a farther one is free.
    for (float ahead : PROBES) {
        const eng::Vec2i cell = tilemap.local_to_map(tilemap.to_local(from + direction * ahead));
        if (!room._is_walkable_cell(cell)) return false;
    }
    return true;
}

void EnemySteering::apply_separation() {
    EnemyController& e = owner_;
    if (e._is_boss_kind() || e.velocity.length_squared() <= 0.01f) return;
    eng::SceneTree* tree = e.get_tree();
    if (!tree) return;
    // First the crowd's quick look for those that may lie within reach, then the exact test, in
    // the group's order, for the few found, at the places the look read for them.
    EnemyCrowd& crowd = EnemyCrowd::shared();
    const eng::Vec2 here = e.get_global_position();
    // Static, so the buffer's storage is reused between calls; its contents belong to the current
    // call alone.
    static std::vector<uint32_t> near;
    crowd.look(*tree, e, here, near);
    if (near.empty()) return;
    eng::Vec2 push;
    for (uint32_t place : near) {
        const eng::Vec2 away = here - crowd.global_position(place);
        const float dist = away.length();
        // The lower limit avoids dividing by almost zero when two enemies stand on the same spot,
        // where there is no direction to push.
        if (dist <= 0.01f || dist >= SEPARATION_RADIUS) continue;
        if (crowd.member(place)->is_queued_for_deletion()) continue;
        // Nearer neighbours weigh more: one at 6 px counts 0.75, one at 18 px counts 0.25.
        push += away * (1.0f / dist) * ((SEPARATION_RADIUS - dist) / SEPARATION_RADIUS);
    }
    // Normalising makes the push 18 px/s however many neighbours there are; when they balance out,
    // the sum is near zero and nothing is added.
    if (push.length_squared() > 0.001f) e.velocity += push.normalized() * SEPARATION_SPEED;
}

bool EnemySteering::has_line_of_sight() const {
    const EnemyController& e = owner_;
    const eng::Node2D* player = e.cached_player();
    if (!player || !player->is_inside_tree()) return false;
    eng::PhysicsWorld2D* world = eng::PhysicsWorld2D::of(e.get_tree());
    if (!world) return false;
    eng::RayQuery q(e.get_global_position(), player->get_global_position(), SIGHT_MASK);
    // The ray starts inside the enemy's own body, which must not count as an obstacle.
    q.exclude.push_back(e.get_instance_id());
    q.collide_with_bodies = true;
    q.collide_with_areas = false;
    return !world->intersect_ray(q).has_value();
}

}  // namespace game
