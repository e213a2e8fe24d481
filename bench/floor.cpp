// Building a floor, from the seed to the first drawn frame: a fresh scene tree with the player
// (and its camera), the floor generator choosing, instancing, carving and placing five rooms, one
// physics tick (the rooms' deferred set-up and the detector pass), one frame and the first
// picture through the off-screen software renderer. The room maps are read once before timing,
// as the generator does when the in-run scene first loads.
#include <benchmark/benchmark.h>

#include "engine/core/SceneTree.h"
#include "engine/io/Resources.h"
#include "engine/os/OS.h"
#include "engine/physics/CharacterBody2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/render/Camera2D.h"
#include "engine/render/Canvas.h"
#include "scenes/items/ItemScenes.h"
#include "scenes/rooms/DungeonRoom.h"
#include "scenes/rooms/RoomScenes.h"
#include "scenes/rooms/decor/RoomDecor.h"
#include "sdl/SdlRenderer.h"
#include "src/GameApp.h"
#include "src/misc/Rooms.h"
#include "src/services/SavedData.h"

namespace {

void BM_FloorFromSeedToFirstFrame(benchmark::State& state) {
    eng::set_resource_roots(game::default_resource_roots());
    game::register_room_scenes(eng::SceneRegistry::global());
    game::register_item_scenes(eng::SceneRegistry::global());  // the special room's key and chest
    game::preload_room_maps();
    eng::OS::get().set_debug_build(false);  // the development report is not part of a floor
    auto renderer = eng::SdlRenderer::offscreen({480, 270});
    eng::Canvas canvas;
    int64_t seed = 1;
    for (auto _ : state) {
        game::SavedData::reset_instance();
        game::SavedData::get().floor_seed = seed++;
        game::SavedData::get().num_floor = int(state.range(0));
        eng::SceneTree tree;
        eng::PhysicsWorld2D::of(&tree);
        auto scene = std::make_unique<eng::Node2D>("Game");
        auto* player = scene->add_child_new<eng::CharacterBody2D>("Player");
        player->add_to_group("player");
        player->add_child_new<eng::Camera2D>("Camera2D");
        scene->add_child(std::make_unique<game::Rooms>());
        tree.set_current_scene(std::move(scene));
        tree.physics_step(eng::SceneTree::kPhysicsTickSeconds);
        tree.frame_step(eng::SceneTree::kPhysicsTickSeconds);
        canvas.render(tree, *renderer);
        benchmark::DoNotOptimize(renderer.get());
    }
    state.SetLabel(state.range(0) % 3 == 2 ? "boss floor (3 rooms)" : "floor of 5 rooms");
}
BENCHMARK(BM_FloorFromSeedToFirstFrame)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// The decoration of a floor of five rooms alone: the floor is built untimed, then every room is
// dressed once more as its deferred build dresses it (the same map, markers and bodies).
void BM_FloorDecoration(benchmark::State& state) {
    eng::set_resource_roots(game::default_resource_roots());
    game::register_room_scenes(eng::SceneRegistry::global());
    game::register_item_scenes(eng::SceneRegistry::global());  // the special room's key and chest
    game::preload_room_maps();
    eng::OS::get().set_debug_build(false);
    int64_t seed = 1;
    std::unique_ptr<eng::SceneTree> tree;  // freed untimed, at the next floor
    for (auto _ : state) {
        state.PauseTiming();
        tree.reset();
        game::SavedData::reset_instance();
        game::SavedData::get().floor_seed = seed++;
        tree = std::make_unique<eng::SceneTree>();
        eng::PhysicsWorld2D::of(tree.get());
        auto scene = std::make_unique<eng::Node2D>("Game");
        auto* player = scene->add_child_new<eng::CharacterBody2D>("Player");
        player->add_to_group("player");
        auto* rooms = scene->add_child(std::make_unique<game::Rooms>());
        tree->set_current_scene(std::move(scene));
        std::vector<game::DungeonRoom*> floor;
        for (auto& c : rooms->children())
            if (auto* r = dynamic_cast<game::DungeonRoom*>(c.get())) floor.push_back(r);
        state.ResumeTiming();
        for (game::DungeonRoom* r : floor) {
            game::RoomDecor decor;
            decor.build(r, r->tilemap, r->scene_path.find("SpecialRoom") != std::string::npos);
        }
        benchmark::DoNotOptimize(floor.data());
    }
    tree.reset();
    state.SetLabel("decoration of a floor of 5 rooms");
}
BENCHMARK(BM_FloorDecoration)->Unit(benchmark::kMillisecond);

}  // namespace
