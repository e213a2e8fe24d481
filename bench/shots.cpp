// Staff shots in flight: 200 of the four kinds (fire, water and earth shots and lightning bolts,
// fifty each) crossing a room-sized scene walled on its four sides, each with its drawn look.
// BM_ShotsTick measures one physics tick (every shot's swept ray and overlap check);
// BM_ShotsFrame one displayed frame (every look's animation step and redraw, and the tree walked
// into the draw list; BM_ShotsFrameStepOnly is the step without the drawing). Goal: each under
// 1 ms. The shots are put back where they started every 120 ticks, outside the timing, so none
// reaches a wall or runs out (`lost` counts any that did).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneRegistry.h"
#include "engine/core/SceneTree.h"
#include "engine/io/Resources.h"
#include "engine/os/View.h"
#include "engine/physics/Shape2D.h"
#include "engine/physics/StaticBody2D.h"
#include "engine/render/Canvas.h"
#include "engine/render/DrawList.h"
#include "scenes/characters/Player/PlayerScene.h"
#include "scenes/weapons/projectiles/LightningBolt.h"
#include "src/GameApp.h"
#include "src/misc/ProjectileBase.h"

namespace {

using namespace eng;

constexpr int kShots = 200;
constexpr int kResetEvery = 120;
// Slow enough that 120 ticks (2 s, 40 px) take none from its start to a wall.
constexpr float kSpeed = 20.0f;
constexpr const char* kKinds[] = {"scenes/weapons/projectiles/Fireball", "scenes/weapons/projectiles/WaterBubble",
                                  "scenes/weapons/projectiles/EarthShard",
                                  "scenes/weapons/projectiles/LightningBolt"};

struct Flight {
    Ref<Node> node;
    Vec2 from;
    Vec2 dir;
};

struct Room {
    SceneTree tree;
    std::vector<Flight> shots;
    int ticks = 0;
    int lost = 0;  // shots gone before their reset (none should be)

    Room() {
        set_resource_roots(game::default_resource_roots());
        game::register_character_scenes(SceneRegistry::global());
        tree.set_current_scene(std::make_unique<Node2D>("Game"));
        Node* scene = tree.current_scene();
        const Vec2 size{float(kLogicalWidth), float(kLogicalHeight)};
        const struct {
            Vec2 at, extent;
        } walls[] = {{{size.x / 2, -8}, {size.x, 16}},
                     {{size.x / 2, size.y + 8}, {size.x, 16}},
                     {{-8, size.y / 2}, {16, size.y}},
                     {{size.x + 8, size.y / 2}, {16, size.y}}};
        for (const auto& w : walls) {
            auto* wall = scene->add_child_new<StaticBody2D>("Wall");
            wall->position = w.at;
            wall->add_shape(Shape2D::rectangle(w.extent));
        }
        for (int i = 0; i < kShots; ++i) {
            Node* made = scene->add_child(SceneRegistry::global().instance(kKinds[i % 4]));
            const Vec2 from{60.0f + float(i % 20) * 18.0f, 60.0f + float(i / 20) * 15.0f};
            const Vec2 dir = Vec2::from_angle(0.37f * float(i));
            if (auto* s = dynamic_cast<game::ProjectileBase*>(made)) s->lifetime = 1e9;
            if (auto* b = dynamic_cast<game::LightningBolt*>(made)) b->lifetime = 1e9;
            if (auto* n = dynamic_cast<Node2D*>(made)) n->scale = {0.58f, 0.58f};
            shots.push_back({made, from, dir});
        }
        reset();
        for (int i = 0; i < 3; ++i) tree.physics_step(1.0 / 60.0);
    }
    void reset() {
        for (const Flight& f : shots) {
            if (auto* s = dynamic_cast<game::ProjectileBase*>(f.node.get())) s->launch(f.from, f.dir, kSpeed, 1);
            if (auto* b = dynamic_cast<game::LightningBolt*>(f.node.get())) b->launch(f.from, f.dir, kSpeed, 1);
            if (!f.node) ++lost;
        }
        ticks = 0;
    }
};

void BM_ShotsTick(benchmark::State& state) {
    Room room;
    for (auto _ : state) {
        if (++room.ticks >= kResetEvery) {
            state.PauseTiming();
            room.reset();
            state.ResumeTiming();
        }
        room.tree.physics_step(1.0 / 60.0);
    }
    state.counters["shots"] = kShots;
    state.counters["lost"] = room.lost;
}
BENCHMARK(BM_ShotsTick)->Unit(benchmark::kMicrosecond);

void BM_ShotsFrame(benchmark::State& state) {
    Room room;
    Canvas canvas;
    DrawList list;
    for (auto _ : state) {
        room.tree.frame_step(1.0 / 60.0);
        canvas.build(room.tree, {kLogicalWidth, kLogicalHeight}, list);
        benchmark::DoNotOptimize(list.vertices.data());
    }
    state.counters["vertices"] = double(list.vertices.size());
}
BENCHMARK(BM_ShotsFrame)->Unit(benchmark::kMicrosecond);

// The frame's own step alone (the looks' clocks and redraw requests), without the drawing.
void BM_ShotsFrameStepOnly(benchmark::State& state) {
    Room room;
    for (auto _ : state) room.tree.frame_step(1.0 / 60.0);
}
BENCHMARK(BM_ShotsFrameStepOnly)->Unit(benchmark::kMicrosecond);

}  // namespace
