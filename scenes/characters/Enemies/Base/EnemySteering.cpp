#include "scenes/characters/Enemies/Base/EnemySteering.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <vector>

#include "engine/core/SceneTree.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/tiles/TileMap.h"
#include "scenes/characters/Enemies/Base/EnemyController.h"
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
    for (float turn : TURNS) {
        const eng::Vec2 way = d.rotated(turn * turn_sign);
        if (direction_is_walkable(*room, *room->tilemap, way)) {
            taken = way;
            break;
        }
    }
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
    e.velocity = *taken * speed;
    e._avoidance_lock_left = TURN_LOCK;
}

bool EnemySteering::direction_is_walkable(const DungeonRoom& room, const eng::TileMap& tilemap,
                                          eng::Vec2 direction) const {
    if (direction.length_squared() == 0.0f) return true;
    const eng::Vec2 from = owner_.get_global_position();
    for (float ahead : PROBES) {
        const eng::Vec2i cell = tilemap.local_to_map(tilemap.to_local(from + direction * ahead));
        if (!room._is_walkable_cell(cell)) return false;
    }
    return true;
}

namespace {
// The enemies group's 2D members in tree order, shared by every enemy's separation (each enemy
// of a crowd looks at all the others every tick) and taken again only when the group changes.
// Members with the same 2D parent form a chain: a member changes parents only by leaving the
// tree, and so the group, so the chains stand as long as the group does.
struct Crowd {
    struct Chain {
        const eng::Node2D* parent = nullptr;
        std::vector<const eng::Node2D*> members;  // in tree order
        std::vector<uint32_t> order;               // their places in the group
        // Set by each look: every 2D ancestor (at most kMaxShifts of them) only shifts, with no
        // turn and no scale, by these offsets, the parent's first.
        static constexpr size_t kMaxShifts = 4;
        bool shifts_only = false;
        size_t shift_count = 0;
        eng::Vec2 shifts[kMaxShifts];
    };
    const eng::SceneTree* tree = nullptr;
    uint64_t version = 0;
    std::vector<Chain> chains;
    std::vector<const eng::Node2D*> all;  // by group place
    std::vector<uint32_t> near;  // the group places of those found near, per look

    void take(eng::SceneTree& t) {
        const uint64_t now = t.group_version(EnemyController::GROUP);
        if (tree != &t || version != now) {
            tree = &t;
            version = now;
            chains.clear();
            all.clear();
            for (eng::Node* n : t.nodes_in_group(EnemyController::GROUP)) {
                auto* n2d = dynamic_cast<const eng::Node2D*>(n);
                if (!n2d) continue;
                Chain& c = chain_of(n2d->parent_2d());
                c.members.push_back(n2d);
                c.order.push_back(uint32_t(all.size()));
                all.push_back(n2d);
            }
        }
        for (Chain& c : chains) {
            c.shift_count = 0;
            c.shifts_only = true;
            for (const eng::Node2D* p = c.parent; p && c.shifts_only; p = p->parent_2d()) {
                const eng::Transform2D x = p->get_transform();
                c.shifts_only = c.shift_count < Chain::kMaxShifts && x.x == eng::Vec2{1.0f, 0.0f} &&
                                x.y == eng::Vec2{0.0f, 1.0f};
                if (c.shifts_only) c.shifts[c.shift_count++] = x.origin;
            }
        }
    }
    Chain& chain_of(const eng::Node2D* parent) {
        for (Chain& c : chains)
            if (c.parent == parent) return c;
        Chain& c = chains.emplace_back();
        c.parent = parent;
        return c;
    }
};
}  // namespace

void EnemySteering::apply_separation() {
    EnemyController& e = owner_;
    if (e._is_boss_kind() || e.velocity.length_squared() <= 0.01f) return;
    eng::SceneTree* tree = e.get_tree();
    if (!tree) return;
    static Crowd crowd;
    crowd.take(*tree);
    const eng::Vec2 here = e.get_global_position();
    // First a quick look for those that may lie within reach, then the exact test, in the
    // group's order, for the few found. Where the ancestors only shift, a position shifted by
    // them in turn has the same size in every part as the one Node2D works out (those differ
    // at most in the sign of a zero), so its square distance is the same: beyond 25 px none
    // can be within 24. A distance that is not a finite number is left to the exact test.
    constexpr float kReachSquared = (SEPARATION_RADIUS + 1.0f) * (SEPARATION_RADIUS + 1.0f);
    constexpr float kFinite = std::numeric_limits<float>::max();
    crowd.near.clear();
    auto look = [&]<size_t kShifts>(const Crowd::Chain& c) {
        for (size_t i = 0; i < c.members.size(); ++i) {
            const eng::Node2D* other = c.members[i];
            if (other == &e) continue;
            eng::Vec2 at;
            if constexpr (kShifts <= Crowd::Chain::kMaxShifts) {
                at = other->position;
                for (size_t k = 0; k < kShifts; ++k) at = {at.x + c.shifts[k].x, at.y + c.shifts[k].y};
            } else {
                at = other->get_global_position();
            }
            const float d2 = (here - at).length_squared();
            if (!(d2 < kReachSquared) && d2 <= kFinite) continue;
            crowd.near.push_back(c.order[i]);
        }
    };
    for (const Crowd::Chain& c : crowd.chains) {
        switch (c.shifts_only ? c.shift_count : Crowd::Chain::kMaxShifts + 1) {
            case 0: look.operator()<0>(c); break;
            case 1: look.operator()<1>(c); break;
            case 2: look.operator()<2>(c); break;
            case 3: look.operator()<3>(c); break;
            case 4: look.operator()<4>(c); break;
            default: look.operator()<Crowd::Chain::kMaxShifts + 1>(c); break;
        }
    }
    if (crowd.near.empty()) return;
    std::sort(crowd.near.begin(), crowd.near.end());
    eng::Vec2 push;
    for (uint32_t place : crowd.near) {
        const eng::Node2D* other = crowd.all[place];
        if (other->is_queued_for_deletion()) continue;
        const eng::Vec2 away = here - other->get_global_position();
        const float dist = away.length();
        if (dist <= 0.01f || dist >= SEPARATION_RADIUS) continue;
        push += away * (1.0f / dist) * ((SEPARATION_RADIUS - dist) / SEPARATION_RADIUS);
    }
    if (push.length_squared() > 0.001f) e.velocity += push.normalized() * SEPARATION_SPEED;
}

bool EnemySteering::has_line_of_sight() const {
    const EnemyController& e = owner_;
    const eng::Node2D* player = e.cached_player();
    if (!player || !player->is_inside_tree()) return false;
    eng::PhysicsWorld2D* world = eng::PhysicsWorld2D::of(e.get_tree());
    if (!world) return false;
    eng::RayQuery q(e.get_global_position(), player->get_global_position(), SIGHT_MASK);
    q.exclude.push_back(e.get_instance_id());
    q.collide_with_bodies = true;
    q.collide_with_areas = false;
    return !world->intersect_ray(q).has_value();
}

}  // namespace game
