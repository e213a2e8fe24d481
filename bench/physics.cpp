// One physics tick of a busy room: a 60 x 40-cell room with walls, one player, enemies sliding
// toward the player, projectiles each casting one swept ray per tick, and overlap areas.
// Arguments: the multiplier of bodies and rays (1 or 10) and the room layout (0: one room,
// 1: the multiplier also widens the floor, so density stays the same).
// The projectiles are overlap areas as hostile shots are, and like them they look at the world
// and the player (collision value 3) with both their ray and their area. Each repetition builds
// its scene anew; compare medians of several runs, as the 10x tick is bound by memory traffic
// and so by whatever else the machine is doing.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/core/SceneTree.h"
#include "engine/physics/Area2D.h"
#include "engine/physics/CharacterBody2D.h"
#include "engine/physics/CollisionShape2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/tiles/TileMap.h"

using namespace eng;

namespace {

constexpr int kWall = 1, kFloor = 14;
constexpr int kRoomW = 60, kRoomH = 40;

struct Player : CharacterBody2D {
    using CharacterBody2D::CharacterBody2D;
    Vec2 centre;
    float angle = 0.0f;
    void _physics_process(double dt) override {
        angle += float(dt) * 0.6f;
        Vec2 target = centre + Vec2::from_angle(angle) * 200.0f;
        velocity = (target - position).limit_length(1.0f) * 90.0f;
        move_and_slide();
    }
};

struct Enemy : CharacterBody2D {
    using CharacterBody2D::CharacterBody2D;
    NodeRef<Player> player;
    void _physics_process(double) override {
        if (Player* p = player.get()) velocity = (p->position - position).normalized() * 60.0f;
        move_and_slide();
    }
};

struct Shot : Area2D {
    using Area2D::Area2D;
    Vec2 dir;
    std::mt19937* rng = nullptr;
    Rect2 bounds;
    int rays = 0;
    void respawn() {
        std::uniform_real_distribution<float> x(bounds.position.x, bounds.end().x), y(bounds.position.y, bounds.end().y),
            a(0.0f, 6.2831853f);
        position = {x(*rng), y(*rng)};
        dir = Vec2::from_angle(a(*rng));
    }
    void _physics_process(double dt) override {
        Vec2 next = position + dir * (391.5f * float(dt));
        RayQuery q;
        q.from = position;
        q.to = next;
        q.collision_mask = 3;
        q.hit_from_inside = true;
        ++rays;
        if (PhysicsWorld2D::of(get_tree())->intersect_ray(q))
            respawn();
        else
            position = next;
    }
};

struct Scene {
    SceneTree tree;
    std::mt19937 rng{1234};
    std::vector<Shot*> shots;

    Scene(int scale, bool widen) {
        auto ts = std::make_shared<TileSet>();
        ts->add_source(kWall).create_tile().add_collision_polygon(0, {{0, 0}, {16, 0}, {16, 16}, {0, 16}});
        ts->add_source(kFloor).create_tile();
        const int rooms = widen ? scale : 1;
        const int per_room = widen ? 1 : scale;
        for (int r = 0; r < rooms; ++r) {
            Vec2 origin{float(r * (kRoomW + 2) * 16), 0.0f};
            auto* map = tree.root()->add_child_new<TileMap>("TileMap" + std::to_string(r));
            map->position = origin;
            map->set_tile_set(ts);
            for (int y = 0; y < kRoomH; ++y)
                for (int x = 0; x < kRoomW; ++x) {
                    bool border = x == 0 || y == 0 || x == kRoomW - 1 || y == kRoomH - 1;
                    bool pillar = (x % 12 == 6) && (y % 10 >= 4 && y % 10 <= 6);
                    map->set_cell(0, {x, y}, border || pillar ? kWall : kFloor);
                }
            Rect2 inner{origin + Vec2{24, 24}, Vec2{kRoomW * 16 - 48.0f, kRoomH * 16 - 48.0f}};
            std::uniform_real_distribution<float> x(inner.position.x, inner.end().x), y(inner.position.y, inner.end().y);
            std::vector<Player*> players;
            for (int i = 0; i < per_room; ++i) {
                auto* p = tree.root()->add_child_new<Player>("Player" + std::to_string(r) + "_" + std::to_string(i));
                p->centre = inner.center();
                p->position = inner.center() + Vec2{float(i * 10), 0};
                p->set_collision_layer(2);
                p->add_shape(Shape2D::circle(5));
                players.push_back(p);
            }
            for (int i = 0; i < 60 * per_room; ++i) {
                auto* e = tree.root()->add_child_new<Enemy>("Enemy" + std::to_string(r) + "_" + std::to_string(i));
                e->position = {x(rng), y(rng)};
                e->player = players[size_t(i) % players.size()];
                e->set_collision_layer(4);
                e->add_shape(Shape2D::circle(6));
            }
            for (int i = 0; i < 300 * per_room; ++i) {
                auto* s = tree.root()->add_child_new<Shot>("Shot" + std::to_string(r) + "_" + std::to_string(i));
                s->rng = &rng;
                s->bounds = inner;
                s->respawn();
                s->set_collision_layer(16);
                s->set_collision_mask(3);
                s->add_shape(Shape2D::circle(3));
                shots.push_back(s);
            }
            for (int i = 0; i < 30 * per_room; ++i) {
                auto* a = tree.root()->add_child_new<Area2D>("Zone" + std::to_string(r) + "_" + std::to_string(i));
                a->position = {x(rng), y(rng)};
                a->set_collision_layer(32);
                a->set_collision_mask(2);
                a->add_shape(Shape2D::circle(13));
            }
        }
        for (int i = 0; i < 120; ++i) tree.physics_step(SceneTree::kPhysicsTickSeconds);  // settle
    }
};

void BM_PhysicsTick(benchmark::State& state) {
    Scene scene(int(state.range(0)), state.range(1) != 0);
    for (auto _ : state) scene.tree.physics_step(SceneTree::kPhysicsTickSeconds);
    state.counters["objects"] = double(PhysicsWorld2D::of(&scene.tree)->object_count());
}

}  // namespace

BENCHMARK(BM_PhysicsTick)->ArgsProduct({{1, 10}, {0, 1}})->Unit(benchmark::kMicrosecond);
