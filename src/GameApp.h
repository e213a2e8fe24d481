#pragma once
// Builds the running game on a platform: the tree, the scene registry, the process-wide
// services, and the first scene. Shared by the game executable and the headless runner.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneTree.h"
#include "engine/os/MainLoop.h"
#include "engine/os/Platform.h"

namespace game {

// Path of the scene the game opens on.
inline constexpr const char* kFirstScenePath = "scenes/MainMenu";

// Where content is looked up: the source and build trees, or the installed share folder.
std::vector<std::string> default_resource_roots();

// The project's own input actions (ui_cancel), made before the bindings service starts.
void configure_project_input();

// Registers every scene factory of the game.
void register_game_scenes(eng::SceneRegistry& registry);

// Puts the process-wide state the game keeps back to how a fresh game process has it before
// its services start: an empty input map, the platform's own feature tags, the system clocks,
// no quit request, the build's debug flag and the engine's version text, a window (not full
// screen), no write failure hook, the game's content roots, a fresh audio mixer, the
// process-wide generator as at start-up, no scene factories, an empty log, a fresh run record
// (made in the current per-user folder) and no settings write tried. Tests start and end every
// world with it; the headless runner starts its session with it. The room maps read so far stay.
void reset_process_state();

class GameApp {
public:
    explicit GameApp(eng::Platform& platform);
    ~GameApp();

    // Starts the process-wide services (run record, input bindings, sounds, scene transition)
    // and opens the first scene.
    void start();
    eng::SceneTree& tree() { return *tree_; }
    eng::MainLoop& loop() { return *loop_; }

private:
    void start_services();

    eng::Platform& platform_;
    std::unique_ptr<eng::SceneTree> tree_;
    std::unique_ptr<eng::MainLoop> loop_;
};

}  // namespace game
