// A room's encounter entering the game: eight enemies of a first-theme room (one of them a
// champion elite) instanced from their scenes, given their metas as the room gives them, added to
// the room (each sets itself up: frames from its folders, table row, elite, floor scaling, marker,
// HP bar), and one physics tick of all eight. The frame pictures are already in the shared cache,
// as they are once the first room of a floor has spawned. Goal: under 2 ms.
#include <benchmark/benchmark.h>

#include "engine/core/SceneTree.h"
#include "engine/io/Resources.h"
#include "engine/physics/CharacterBody2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "scenes/characters/Enemies/Base/EnemyArchetypes.h"
#include "scenes/characters/Enemies/EnemyScenes.h"
#include "src/GameApp.h"
#include "src/services/SavedData.h"

namespace {

constexpr const char* kRoomKinds[8] = {"slime",      "blue_slime", "green_slime", "acid_slime",
                                       "goblin",     "goblin_bomber", "slime",   "green_slime"};

void BM_RoomOfEightEnemiesSetUp(benchmark::State& state) {
    eng::set_resource_roots(game::default_resource_roots());
    game::register_enemy_scenes(eng::SceneRegistry::global());
    game::SavedData::reset_instance();
    game::SavedData::get().num_floor = 2;
    eng::SceneTree tree;
    eng::PhysicsWorld2D::of(&tree);
    auto scene = std::make_unique<eng::Node2D>("Game");
    auto* player = scene->add_child_new<eng::CharacterBody2D>("Player");
    player->add_to_group("player");
    player->position = {200, 0};
    auto* room = scene->add_child_new<eng::Node2D>("Room");
    tree.set_current_scene(std::move(scene));
    std::vector<std::string> paths;
    for (const char* k : kRoomKinds) paths.push_back(game::enemy_scene_path(k));

    auto spawn_all = [&] {
        for (size_t i = 0; i < paths.size(); ++i) {
            auto e = eng::SceneRegistry::global().instance(paths[i]);
            auto* body = static_cast<eng::Node2D*>(e.get());
            body->position = {float(i % 4) * 24.0f - 36.0f, float(i / 4) * 24.0f};
            body->z_index = 10;
            if (i == 7) {
                e->set_meta("elite_modifier", "swift");
                e->set_meta("champion", true);
                e->add_to_group("elite_enemy");
            }
            room->add_child(std::move(e));
        }
    };
    auto clear = [&] {
        while (room->get_child_count() > 0) room->remove_child(room->get_child(room->get_child_count() - 1));
    };
    spawn_all();  // warms the picture cache
    tree.physics_step(eng::SceneTree::kPhysicsTickSeconds);
    clear();

    for (auto _ : state) {
        spawn_all();
        tree.physics_step(eng::SceneTree::kPhysicsTickSeconds);
        state.PauseTiming();
        clear();
        state.ResumeTiming();
    }
    state.SetLabel("8 enemies, cache warm");
}
BENCHMARK(BM_RoomOfEightEnemiesSetUp)->Unit(benchmark::kMicrosecond);

}  // namespace
