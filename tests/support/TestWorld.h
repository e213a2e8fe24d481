#pragma once
// The one test world of the game's tests. Every fixture builds on it. It starts each test from
// the process state a fresh game has (game::reset_process_state), in a per-user folder of its
// own, with a quiet log, a fixed Unix clock and a recorder of what game code asks of its
// partners (`asked`), and it puts the process state back when the test ends. Worlds nest: an
// inner world (a second room world inside a test) gives the folder back to the outer one.
//
// The rest is opt-in:
//   - a tree: use_tree() (with its physics world); a plain current scene: use_plain_scene();
//   - the game's scenes: use_in_run_scenes(), use_room_scenes(), use_character_scenes();
//   - the in-run scene itself: start() installs it (or any scene) and runs its first frame;
//   - a stand-in for the player's body: add_player_body();
//   - scripted draws of the process-wide generator: script_draws() (the world sets the generator
//     back to its start-up state when it starts and ends).
// Time goes on through tick() (physics), frame() and frames() (display frames), step() (a tick
// and a frame, as the main loop runs them), run_for() (frames only) and run_seconds() (steps);
// input goes through send() and key().
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/SceneTree.h"
#include "engine/input/InputEvent.h"
#include "engine/math/Random.h"
#include "engine/math/Vec2.h"
#include "scenes/links/Recorder.h"
#include "src/services/SavedData.h"

namespace eng {
class CharacterBody2D;
class Node2D;
}  // namespace eng

namespace game {
class Game;
}  // namespace game

namespace qvtest {

// A draw a test wants of the process-wide generator: its next raw value, taken modulo `modulo`,
// is `value` (so a pick among `modulo` things picks `value`).
struct WantedDraw {
    uint32_t value;
    uint32_t modulo;
};

// Seeds the process-wide generator so that its next draws come out as wanted (a few at most: the
// seed is searched for).
void script_draws(const std::vector<WantedDraw>& draws);

class TestWorld {
public:
    static constexpr int64_t START_UNIX_TIME = 1700000000;

    TestWorld();
    virtual ~TestWorld();
    TestWorld(const TestWorld&) = delete;
    TestWorld& operator=(const TestWorld&) = delete;

    // --- the pieces ---
    // A fresh tree with its physics world (made once; later calls give the same tree).
    eng::SceneTree& use_tree();
    // A plain 2D current scene in the tree (named "Game", as the in-run scene's root is).
    eng::Node2D* use_plain_scene(const std::string& name = "Game");
    void use_in_run_scenes();
    void use_room_scenes();
    void use_character_scenes();
    // Installs a scene (the in-run scene by default) as the current one and runs its first
    // frame; gives the in-run controller, or null for another kind of scene.
    game::Game* start(std::unique_ptr<eng::Node> scene = nullptr);
    // A body on the player's layer in the group "player", under the current scene.
    eng::CharacterBody2D* add_player_body(eng::Vec2 global = {});

    // --- time ---
    void tick(int n = 1);
    void frame(double dt = 1.0 / 60.0);
    void frames(int n, double dt = 1.0 / 60.0);
    void step(int n = 1);
    void run_for(double seconds, double dt = 1.0 / 60.0);
    void run_seconds(double seconds);

    // --- input, as the platform delivers it ---
    bool send(eng::InputEvent ev);
    // A key pressed and released; true when the press was taken.
    bool key(eng::Key k);

    // --- the run record, the clock, the per-user folder ---
    game::SavedData& sd();
    void set_now(int64_t unix_seconds);
    std::string last_log_line();
    const std::filesystem::path& user_dir() const { return dir_; }

    // --- what game code asked ---
    size_t count_sounds(const std::string& call, const std::string& arg) const {
        return asked.count(call, arg);
    }
    std::vector<std::pair<std::string, std::string>> sounds() const {
        return asked.calls(game::links::SOUNDS);
    }

    game::links::Recorder asked;
    std::unique_ptr<eng::SceneTree> tree;

protected:
    std::filesystem::path dir_;
    int64_t now_ = START_UNIX_TIME;

private:
    std::string previous_user_dir_;
};

// A GoogleTest fixture that is a test world.
class WorldTest : public ::testing::Test, public TestWorld {};

}  // namespace qvtest
