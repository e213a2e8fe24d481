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
