/*
 * Gives a test a world of its own: a fresh user folder, reset process state, a clock set by hand
 * and a scene tree made on first use. The destructor takes this down again and puts the previous
 * user folder back. Physics ticks and drawn frames are separate calls on the tree, and step()
 * pairs them. Input goes to the Input state and then to the tree.
 */
#include "support/TestWorld.h"

#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/io/UserDir.h"
#include "engine/math/Random.h"
#include "engine/os/OS.h"
#include "engine/physics/CharacterBody2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/Shape2D.h"
#include "engine/render/Node2D.h"
#include "scenes/Game.h"
#include "scenes/GameScene.h"
#include "scenes/characters/Player/PlayerScene.h"
#include "scenes/rooms/RoomScenes.h"
#include "src/GameApp.h"
#include "src/services/SavedData.h"

namespace qvtest {

namespace {
int next_world_number() {
    static int n = 0;
    return n++;
}
}  // namespace

// Tries seeds in rising order on a probe generator, then gives the first that fits to the global
// one. Wanting value 0 of modulo 2 and then value 1 of modulo 3 suits about one seed in six. The
// script holds for the very next draws, so an extra draw before them shifts it.
void script_draws(const std::vector<WantedDraw>& draws) {
    for (uint64_t seed = 1; seed < 50'000'000; ++seed) {
        eng::Pcg32 probe(seed);
        bool fits = true;
        for (const WantedDraw& d : draws)
            if (probe.next_u32() % d.modulo != d.value) {
                fits = false;
                break;
            }
        if (fits) {
            eng::global_rng().set_seed(seed);
            return;
        }
    }
    ADD_FAILURE() << "no seed gives the wanted draws";
}

TestWorld::TestWorld() {
    previous_user_dir_ = eng::user_data_dir();
    // The process id keeps test programs running side by side apart, and the number keeps worlds
    // within one process apart.
    dir_ = std::filesystem::temp_directory_path() /
           ("qv_world_" + std::to_string(::getpid()) + "_" + std::to_string(next_world_number()));
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
    std::filesystem::create_directories(dir_);
    eng::set_user_data_dir(dir_.string());
    game::reset_process_state();
    eng::set_log_echo(false);
    set_now(START_UNIX_TIME);
}

TestWorld::~TestWorld() {
    // The tree goes first, so its nodes are destroyed while the process state and the user folder
    // still exist.
    tree.reset();
    game::reset_process_state();
    eng::set_log_echo(true);
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
    eng::set_user_data_dir(previous_user_dir_);
}

eng::SceneTree& TestWorld::use_tree() {
    if (!tree) {
        tree = std::make_unique<eng::SceneTree>();
        eng::PhysicsWorld2D::of(tree.get());
    }
    return *tree;
}

eng::Node2D* TestWorld::use_plain_scene(const std::string& name) {
    auto scene = std::make_unique<eng::Node2D>(name);
    eng::Node2D* raw = scene.get();
    use_tree().set_current_scene(std::move(scene));
    return raw;
}

void TestWorld::use_in_run_scenes() {
    game::register_in_run_scenes(eng::SceneRegistry::global());
}
void TestWorld::use_room_scenes() {
    game::register_room_scenes(eng::SceneRegistry::global());
}
void TestWorld::use_character_scenes() {
    game::register_character_scenes(eng::SceneRegistry::global());
}

game::Game* TestWorld::start(std::unique_ptr<eng::Node> scene) {
    // A null scene means the game's own scene. One frame runs before the current Game is read.
    use_tree().set_current_scene(scene ? std::move(scene) : game::make_game_scene());
    frames(1);
    return game::Game::current();
}

eng::CharacterBody2D* TestWorld::add_player_body(eng::Vec2 global) {
    auto* p = use_tree().current_scene()->add_child_new<eng::CharacterBody2D>("Player");
    p->set_collision_layer(2);
    p->set_collision_mask(1);
    p->add_shape(eng::Shape2D::circle(5.0f));
    p->add_to_group("player");
    p->set_global_position(global);
    return p;
}

void TestWorld::tick(int n) {
    for (int i = 0; i < n; ++i) use_tree().physics_step(eng::SceneTree::kPhysicsTickSeconds);
}

void TestWorld::frame(double dt) {
    use_tree().frame_step(dt);
}

void TestWorld::frames(int n, double dt) {
    for (int i = 0; i < n; ++i) use_tree().frame_step(dt);
}

void TestWorld::step(int n) {
    for (int i = 0; i < n; ++i) {
        // Physics moves first, so the frame that follows sees the new positions; both advance by
        // one physics tick.
        tick();
        frame(eng::SceneTree::kPhysicsTickSeconds);
    }
}

void TestWorld::run_for(double seconds, double dt) {
    // The 1e-9 stops rounding from adding a frame: ten steps of 0.1 sum to just under 1.0 and
    // would otherwise start an eleventh. A part frame counts as a whole one, so 0.25 s at 0.1 runs
    // three.
    for (double t = 0; t + 1e-9 < seconds; t += dt) use_tree().frame_step(dt);
}

void TestWorld::run_seconds(double seconds) {
    // Rounds to the nearest whole step: 0.26 s is 15.6 steps and runs as 16.
    step(int(seconds * 60.0 + 0.5));
}

bool TestWorld::send(eng::InputEvent ev) {
    eng::Input::get().parse_event(ev);
    return use_tree().push_input(ev);
}

bool TestWorld::key(eng::Key k) {
    // The answer is the press's; whether the release was handled is dropped.
    const bool handled = send(eng::InputEvent::key(k, true));
    send(eng::InputEvent::key(k, false));
    return handled;
}

game::SavedData& TestWorld::sd() {
    return game::SavedData::get();
}

void TestWorld::set_now(int64_t unix_seconds) {
    now_ = unix_seconds;
    // The clock reads now_ at each call, so time stands still however many frames run.
    eng::OS::get().set_unix_clock([this] { return now_; });
}

std::string TestWorld::last_log_line() {
    auto log = sd().get_run_log();
    return log.empty() ? "" : log.back();
}

}  // namespace qvtest
