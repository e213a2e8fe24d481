// Building a floor, from the seed to the first drawn frame: a fresh scene tree with the player
// (and its camera), the floor generator choosing, instancing, carving and placing five rooms, each
// rolling its variety and laying out its features, one physics tick (the rooms' deferred set-up
// and the detector pass), one frame and the first picture through the off-screen software
// renderer. The room maps are read once before timing, as the generator does when the in-run
// scene first loads. Goal: under 20 ms.
//
// A room's encounter spawn: eight markers in a 25 x 17-cell room of 80 descendants (props with
// bodies and hit areas, spots the variety reserved), each marker's safe spawn-cell search, the
// pool draws, the instancing and the puff. The enemies are plain bodies here, so only the room's
// own work is timed (their set-up is bench_enemies'). Goal: under 1 ms.
#include <benchmark/benchmark.h>

#include "engine/core/SceneTree.h"
#include "engine/io/Resources.h"
#include "engine/os/OS.h"
#include "engine/physics/Area2D.h"
#include "engine/physics/CharacterBody2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/StaticBody2D.h"
#include "engine/render/Camera2D.h"
#include "engine/render/Canvas.h"
#include "engine/tiles/TileMap.h"
#include "engine/tiles/TileSet.h"
#include "scenes/characters/Enemies/Effects/SpawnExplosion.h"
#include "scenes/items/ItemScenes.h"
#include "scenes/rooms/DungeonRoom.h"
#include "scenes/rooms/EncounterTables.h"
#include "scenes/rooms/RoomEncounter.h"
#include "scenes/rooms/RoomScenes.h"
#include "scenes/rooms/decor/RoomDecor.h"
#include "scenes/rooms/variety/RoomVariety.h"
#include "sdl/SdlRenderer.h"
#include "src/GameApp.h"
#include "src/misc/Rooms.h"
#include "src/services/SavedData.h"

namespace {

// The room maps and scenes the floors need (the special room's key and chest, the treasure mark's
// coins), read once before timing as the in-run scene reads them when it first loads.
void load_room_content() {
    eng::set_resource_roots(game::default_resource_roots());
    game::register_room_scenes(eng::SceneRegistry::global());
    game::register_item_scenes(eng::SceneRegistry::global());
    game::preload_room_maps();
    eng::OS::get().set_debug_build(false);  // the development report is not part of a floor
}

// A fresh floor of the seed in `tree` (the previous one freed first), with the player; its rooms.
std::vector<game::DungeonRoom*> build_floor(std::unique_ptr<eng::SceneTree>& tree, int64_t seed) {
    tree.reset();
    game::SavedData::reset_instance();
    game::SavedData::get().floor_seed = seed;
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
    return floor;
}

void BM_FloorFromSeedToFirstFrame(benchmark::State& state) {
    load_room_content();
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
    load_room_content();
    int64_t seed = 1;
    std::unique_ptr<eng::SceneTree> tree;  // freed untimed, at the next floor
    for (auto _ : state) {
        state.PauseTiming();
        const std::vector<game::DungeonRoom*> floor = build_floor(tree, seed++);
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

// The variety of a floor of five rooms alone: the floor is built untimed, then every room rolls and
// lays out a second variety of its own (the same map, markers and bodies; the first one's features
// stand as any room's own props would).
void BM_FloorVariety(benchmark::State& state) {
    load_room_content();
    int64_t seed = 1;
    std::unique_ptr<eng::SceneTree> tree;  // freed untimed, at the next floor
    int features = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const std::vector<game::DungeonRoom*> floor = build_floor(tree, seed++);
        std::vector<game::RoomVariety*> varieties;
        for (game::DungeonRoom* r : floor) varieties.push_back(r->add_child_new<game::RoomVariety>("BenchVariety"));
        state.ResumeTiming();
        for (size_t i = 0; i < floor.size(); ++i) varieties[i]->build(floor[i], floor[i]->tilemap, floor[i]->boss_room);
        state.PauseTiming();
        for (game::RoomVariety* v : varieties) features += int(v->used_cells().size());
        state.ResumeTiming();
    }
    tree.reset();
    state.counters["cells_taken"] = benchmark::Counter(double(features), benchmark::Counter::kAvgIterations);
    state.SetLabel("variety of a floor of 5 rooms");
}
BENCHMARK(BM_FloorVariety)->Unit(benchmark::kMillisecond);

// A 25 x 17 room (walls round the edge) with eight markers and props, set up as a floor sets it
// up; `descendants` counts what it holds.
class EncounterBenchRoom : public game::DungeonRoom {
public:
    EncounterBenchRoom() : DungeonRoom("EncounterBenchRoom") {
        decorate_room = false;
        auto ts = std::make_shared<eng::TileSet>();
        ts->add_source(1).create_tile().add_collision_polygon(0, {{0, 0}, {16, 0}, {16, 16}, {0, 16}});
        ts->add_source(14).create_tile();
        auto* map = add_child_new<eng::TileMap>("TileMap");
        map->set_tile_set(ts);
        for (int y = 0; y < 17; ++y)
            for (int x = 0; x < 25; ++x)
                map->set_cell(0, {x, y}, (x == 0 || y == 0 || x == 24 || y == 16) ? 1 : 14);
        add_child_new<eng::Node2D>("Doors")->add_child_new<eng::StaticBody2D>("Door")->position = {200, 24};
        add_child_new<eng::Node2D>("Entrance");
        add_child_new<eng::Area2D>("PlayerDetector")->position = {200, 136};
        auto* markers = add_child_new<eng::Node2D>("EnemyPositions");
        for (int i = 0; i < 8; ++i)  // two close pairs, so the searches must step aside
            markers->add_child_new<eng::Node2D>("Marker")->position = {96.0f + 48.0f * float(i % 4),
                                                                       96.0f + 12.0f * float(i / 4)};
        for (int i = 0; i < 18; ++i) {  // props: a body with its hit area under a holder
            auto* prop = add_child_new<eng::Node2D>("Prop");
            auto* body = prop->add_child_new<eng::StaticBody2D>("Body");
            body->position = {40.0f + 19.0f * float(i), 40.0f + 37.0f * float(i % 6)};
            body->add_child_new<eng::Area2D>("Hitbox");
        }
        for (int i = 0; i < 10; ++i) {  // spots the variety keeps free
            auto* spot = add_child_new<eng::Node2D>("Reserved");
            spot->position = {60.0f + 30.0f * float(i), 230.0f};
            spot->set_meta(game::RoomEncounter::FLOOR_RESERVED, true);
        }
    }
};

int count_descendants(const eng::Node* n) {
    int total = 0;
    for (const auto& c : n->children()) total += 1 + count_descendants(c.get());
    return total;
}

void BM_RoomEncounterSpawn(benchmark::State& state) {
    eng::set_resource_roots(game::default_resource_roots());
    eng::SceneRegistry& registry = eng::SceneRegistry::global();
    registry.clear();
    auto plain_enemy = [] {
        auto e = std::make_unique<eng::CharacterBody2D>("Enemy");
        e->add_to_group("enemies");
        return std::unique_ptr<eng::Node>(std::move(e));
    };
    for (int theme = 0; theme < game::THEME_COUNT; ++theme) {
        for (std::string_view n : game::theme_enemies(theme))
            registry.add(game::encounter_scene_path(n), plain_enemy);
        for (std::string_view n : game::theme_elites(theme))
            registry.add(game::encounter_scene_path(n), plain_enemy);
    }
    registry.add(game::SpawnExplosion::SCENE_PATH,
                 [] { return std::unique_ptr<eng::Node>(new game::SpawnExplosion()); });
    game::SavedData::reset_instance();
    game::SavedData::get().num_floor = 2;
    eng::SceneTree tree;
    eng::PhysicsWorld2D::of(&tree);
    auto scene = std::make_unique<eng::Node2D>("Game");
    auto* player = scene->add_child_new<eng::CharacterBody2D>("Player");
    player->add_to_group("player");
    player->position = {200, 230};
    auto* room = static_cast<EncounterBenchRoom*>(scene->add_child(std::make_unique<EncounterBenchRoom>()));
    tree.set_current_scene(std::move(scene));
    const size_t held = room->get_child_count();
    const int descendants = count_descendants(room);
    for (auto _ : state) {
        room->encounter().spawn_enemies();
        benchmark::DoNotOptimize(room->num_enemies);
        state.PauseTiming();
        while (room->get_child_count() > held)
            room->remove_child(room->get_child(room->get_child_count() - 1));
        state.ResumeTiming();
    }
    state.counters["descendants"] = descendants;
    state.counters["spawned"] = room->num_enemies;
    state.SetLabel("8 markers, 25 x 17 cells");
}
BENCHMARK(BM_RoomEncounterSpawn)->Unit(benchmark::kMicrosecond);

}  // namespace
