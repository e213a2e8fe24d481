// A room's encounter entering the game: eight enemies of a first-theme room (one of them a
// champion elite) instanced from their scenes, given their metas as the room gives them, added to
// the room (each sets itself up: frames from its folders, table row, elite, floor scaling, marker,
// HP bar), and one physics tick of all eight. The frame pictures are already in the shared cache,
// as they are once the first room of a floor has spawned. Goal: under 2 ms.
//
// A fight: whole ticks of a 60 x 40-cell room with pillars, a player circling in it, 30
// enemies of mixed arms that chase, lunge, shoot, steer round the pillars and keep apart, 150
// hostile shots kept alive by turnover (five fired and five expiring every tick, so the tree
// changes shape every tick) and 40 player shots (layer 16, mask 5): the weapons' own, kept in
// flight by firing as many as ended. They hurt and push the enemies, which have HP enough to
// last the fight. The argument multiplies enemies and shots (1 or 10) in the same room, so at
// 10x a shot meets an enemy ten times as often. Ticks run on the null platform, its clock moved
// on by a tick each. Counters p50 and p99 are per tick in ms.
// Goal: p50 under 0.5 ms at 1x; 10x within 12 times 1x.
//
// A boss fight: whole ticks of the same room with one of the eleven bosses in phase II
// (half its HP) running its cycle at the circling player, with its shots, hazards, beam and
// summons. The argument picks the boss. Goal: p50 under 0.5 ms for the worst.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <random>

#include "engine/core/SceneTree.h"
#include "engine/io/Resources.h"
#include "engine/os/OS.h"
#include "engine/physics/Area2D.h"
#include "engine/physics/CharacterBody2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/Shape2D.h"
#include "engine/tiles/TileMap.h"
#include "engine/tiles/TileSet.h"
#include "null/NullPlatform.h"
#include "scenes/characters/Enemies/Base/EnemyArchetypes.h"
#include "scenes/characters/Enemies/Base/EnemyController.h"
#include "scenes/characters/Enemies/Bosses/BossPhases.h"
#include "scenes/characters/Enemies/EnemyScenes.h"
#include "scenes/characters/Enemies/Projectiles/EnemyFireball.h"
#include "scenes/rooms/DungeonRoom.h"
#include "scenes/vfx/VfxScenes.h"
#include "scenes/weapons/WeaponScenes.h"
#include "scenes/weapons/projectiles/EarthShard.h"
#include "scenes/weapons/projectiles/Fireball.h"
#include "scenes/weapons/projectiles/PlayerArrow.h"
#include "scenes/weapons/projectiles/WaterBubble.h"
#include "src/GameApp.h"
#include "src/services/SavedData.h"

namespace {

constexpr const char* kRoomKinds[8] = {"slime",  "blue_slime",    "green_slime", "acid_slime",
                                       "goblin", "goblin_bomber", "slime",       "green_slime"};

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

constexpr int kWall = 1, kFloor = 14;
constexpr int kRoomW = 60, kRoomH = 40;
constexpr const char* kFightKinds[10] = {"slime", "orc",    "archer",    "goblin",     "goblin_bomber",
                                         "ghost", "wizard", "sporeling", "blue_slime", "knight_templar"};

// The room: walls round a 60 x 40 floor with rows of pillars, walkable where there is floor.
class FightRoom : public game::DungeonRoom {
public:
    FightRoom() : DungeonRoom("FightRoom") {
        auto ts = std::make_shared<eng::TileSet>();
        ts->add_source(kWall).create_tile().add_collision_polygon(0, {{0, 0}, {16, 0}, {16, 16}, {0, 16}});
        ts->add_source(kFloor).create_tile();
        auto* map = add_child_new<eng::TileMap>("TileMap");
        map->set_tile_set(ts);
        for (int y = 0; y < kRoomH; ++y)
            for (int x = 0; x < kRoomW; ++x) {
                const bool border = x == 0 || y == 0 || x == kRoomW - 1 || y == kRoomH - 1;
                const bool pillar = (x % 12 == 6) && (y % 10 >= 4 && y % 10 <= 6);
                map->set_cell(0, {x, y}, border || pillar ? kWall : kFloor);
            }
    }

protected:
    // A bare fight room: its theme and its walkable cells, none of a floor's furnishings (the
    // variety's breakables, traps and secret alcove, whose scenes this bench never registers).
    void _setup_room() override {
        _capture_authored_minimap_rect();
        _theme_index = get_floor_theme_index(game::SavedData::get().num_floor);
        _apply_theme_tint();
    }
    void _spawn_enemies() override {}
};

struct CirclingPlayer : eng::CharacterBody2D {
    using CharacterBody2D::CharacterBody2D;
    eng::Vec2 centre;
    float angle = 0.0f;
    void _physics_process(double dt) override {
        angle += float(dt) * 0.6f;
        const eng::Vec2 target = centre + eng::Vec2::from_angle(angle) * 200.0f;
        velocity = (target - position).limit_length(1.0f) * 90.0f;
        move_and_slide();
    }
};

// Keeps the player's shots in the air: the crossbow's bolt and the fire, water and earth
// staffs' shots in turn, each from the weapons' own scenes, fired from random points in random
// directions. Whenever shots end (on a wall, an enemy or their lifetime) as many are fired the
// next tick, so `count` stay in flight.
struct PlayerVolley : eng::Node {
    using Node::Node;
    std::mt19937* rng = nullptr;
    eng::Rect2 bounds;
    int count = 40;
    int in_flight = 0;
    int fired = 0;
    int ended = 0;
    void _physics_process(double) override {
        static constexpr const char* kShots[4] = {game::PlayerArrow::SCENE_PATH, game::Fireball::SCENE_PATH,
                                                  game::WaterBubble::SCENE_PATH, game::EarthShard::SCENE_PATH};
        std::uniform_real_distribution<float> x(bounds.position.x, bounds.end().x),
            y(bounds.position.y, bounds.end().y), a(0.0f, 6.2831853f);
        eng::Node* scene = get_tree()->current_scene();
        for (; in_flight < count; ++in_flight, ++fired) {
            std::unique_ptr<eng::Node> made = eng::SceneRegistry::global().instance(kShots[fired % 4]);
            made->tree_exiting.connect([this] { --in_flight; ++ended; }, this);
            eng::Node* shot = scene->add_child(std::move(made));
            const eng::Vec2 at{x(*rng), y(*rng)};
            const eng::Vec2 d = eng::Vec2::from_angle(a(*rng));
            if (auto* bolt = dynamic_cast<game::PlayerArrow*>(shot))
                bolt->launch(at, d, 400);
            else
                static_cast<game::StaffShot*>(shot)->launch(at, d);
        }
    }
};

// Keeps the hostile shots turning over: each tick it fires `per_tick` fireballs that live
// `life_ticks` ticks, so as many expire as are fired.
struct ShotTurnover : eng::Node {
    using Node::Node;
    std::mt19937* rng = nullptr;
    eng::Rect2 bounds;
    int per_tick = 5;
    double life = 0.5;
    void _physics_process(double) override {
        std::uniform_real_distribution<float> x(bounds.position.x, bounds.end().x),
            y(bounds.position.y, bounds.end().y), a(0.0f, 6.2831853f);
        for (int i = 0; i < per_tick; ++i) {
            auto shot = std::make_unique<game::EnemyFireball>();
            shot->lifetime = life;
            const eng::Vec2 d = eng::Vec2::from_angle(a(*rng));
            auto* s =
                static_cast<game::EnemyFireball*>(get_tree()->current_scene()->add_child(std::move(shot)));
            s->launch_from_spawner({x(*rng), y(*rng)}, d, 120.0f);
        }
    }
};

// The null platform as the game's clock, moved on by one tick's time with each whole tick: what
// the game times on its clock (a character's immunity after a hit, a boss's pulse) lasts as many
// ticks as at 60 frames a second, however fast the bench runs them.
struct TickClock {
    eng::NullPlatform platform;
    TickClock() { eng::OS::get().set_platform(&platform); }
    ~TickClock() { eng::OS::get().set_platform(nullptr); }
    TickClock(const TickClock&) = delete;
    TickClock& operator=(const TickClock&) = delete;
};

// One tick as the game loop runs it at 60 frames a second, without the drawing: the physics
// step, then the frame (processing, timers, and the tweens that fade and free hit numbers).
void whole_tick(eng::SceneTree& tree, TickClock& clock) {
    tree.physics_step(eng::SceneTree::kPhysicsTickSeconds);
    tree.frame_step(eng::SceneTree::kPhysicsTickSeconds);
    clock.platform.advance_clock_usec(uint64_t(eng::SceneTree::kPhysicsTickSeconds * 1e6 + 0.5));
}

// Settles the room for two seconds, then times whole ticks; p50 and p99 in ms.
void time_whole_ticks(benchmark::State& state, eng::SceneTree& tree, TickClock& clock) {
    for (int i = 0; i < 120; ++i) whole_tick(tree, clock);  // settle

    std::vector<double> ms;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        whole_tick(tree, clock);
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    std::sort(ms.begin(), ms.end());
    if (!ms.empty()) {
        state.counters["p50_ms"] = ms[ms.size() / 2];
        state.counters["p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
    }
}

void add_circling_player(eng::Node2D& scene, eng::Vec2 centre, eng::Vec2 start) {
    auto* player = scene.add_child_new<CirclingPlayer>("Player");
    player->set_collision_layer(2);
    player->set_collision_mask(1);
    player->add_shape(eng::Shape2D::circle(4));
    player->add_to_group("player");
    player->centre = centre;
    player->position = start;
}

void BM_EnemyFightTick(benchmark::State& state) {
    const int scale = int(state.range(0));
    TickClock clock;
    eng::set_resource_roots(game::default_resource_roots());
    game::register_enemy_scenes(eng::SceneRegistry::global());
    game::register_weapon_scenes(eng::SceneRegistry::global());
    game::register_vfx_scenes(eng::SceneRegistry::global());  // the shots' impacts
    game::SavedData::reset_instance();
    game::SavedData::get().num_floor = 1;
    eng::SceneTree tree;
    eng::PhysicsWorld2D::of(&tree);
    std::mt19937 rng{4321};
    auto scene = std::make_unique<eng::Node2D>("Game");
    const eng::Rect2 inner{{24, 24}, {kRoomW * 16 - 48.0f, kRoomH * 16 - 48.0f}};
    add_circling_player(*scene, inner.center(), inner.center());
    auto* room = static_cast<FightRoom*>(scene->add_child(std::make_unique<FightRoom>()));
    tree.set_current_scene(std::move(scene));
    std::uniform_real_distribution<float> x(inner.position.x, inner.end().x),
        y(inner.position.y, inner.end().y);
    for (int i = 0; i < 30 * scale; ++i) {
        auto e = eng::SceneRegistry::global().instance(game::enemy_scene_path(kFightKinds[i % 10]));
        static_cast<eng::Node2D*>(e.get())->position = {x(rng), y(rng)};
        auto* enemy = static_cast<game::EnemyController*>(room->add_child(std::move(e)));
        // The player's shots hurt and push them, but the fight keeps its numbers.
        enemy->max_hp = 1000000;
        enemy->set_hp(enemy->max_hp);
    }
    eng::Node* root = tree.current_scene();
    auto* volley = root->add_child_new<PlayerVolley>("PlayerVolley");
    volley->rng = &rng;
    volley->bounds = inner;
    volley->count = 40 * scale;
    auto* turnover = root->add_child_new<ShotTurnover>("ShotTurnover");
    turnover->rng = &rng;
    turnover->bounds = inner;
    turnover->per_tick = 5 * scale;
    time_whole_ticks(state, tree, clock);
    int hostile = 0;
    for (eng::Node* n : tree.get_nodes_in_group("enemy_projectile"))
        hostile += n->is_queued_for_deletion() ? 0 : 1;
    state.counters["hostile_shots"] = hostile;
    state.counters["player_shots"] = volley->in_flight;
    state.counters["player_shots_ended_per_tick"] = double(volley->ended) / double(state.iterations() + 120);
    state.counters["enemies"] = double(tree.get_nodes_in_group("enemies").size());
}
BENCHMARK(BM_EnemyFightTick)->Arg(1)->Arg(10)->Unit(benchmark::kMicrosecond);

constexpr const char* kBosses[11] = {"slime_boss",          "green_slime_boss",   "minotaur_boss",
                                     "stone_golem_boss",    "forest_guardian_boss", "cyclops_boss",
                                     "goblin_warlord_boss", "dire_werewolf_boss", "grave_lich_boss",
                                     "thorn_dragon_boss",   "abyss_demon_boss"};

void BM_BossFightTick(benchmark::State& state) {
    const char* id = kBosses[state.range(0)];
    TickClock clock;
    eng::set_resource_roots(game::default_resource_roots());
    game::register_enemy_scenes(eng::SceneRegistry::global());
    game::SavedData::reset_instance();
    game::SavedData::get().num_floor = 3;
    eng::SceneTree tree;
    eng::PhysicsWorld2D::of(&tree);
    auto scene = std::make_unique<eng::Node2D>("Game");
    const eng::Rect2 inner{{24, 24}, {kRoomW * 16 - 48.0f, kRoomH * 16 - 48.0f}};
    add_circling_player(*scene, inner.center(), inner.center() + eng::Vec2{200, 0});
    auto* room = static_cast<FightRoom*>(scene->add_child(std::make_unique<FightRoom>()));
    tree.set_current_scene(std::move(scene));
    auto e = eng::SceneRegistry::global().instance(game::enemy_scene_path(id));
    static_cast<eng::Node2D*>(e.get())->position = inner.center() + eng::Vec2{0, 60};
    auto* boss = static_cast<game::EnemyController*>(room->add_child(std::move(e)));
    boss->set_hp(game::phase_two_hp(boss->max_hp));
    time_whole_ticks(state, tree, clock);
    state.counters["enemies"] = double(tree.get_nodes_in_group("enemies").size());
    state.counters["boss_shots"] = double(tree.get_nodes_in_group("enemy_projectile").size());
    state.SetLabel(id);
}
BENCHMARK(BM_BossFightTick)->DenseRange(0, 10)->Unit(benchmark::kMicrosecond);

}  // namespace
