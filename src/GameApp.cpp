#include "src/GameApp.h"

#include "engine/core/Log.h"
#include "engine/io/Resources.h"
#include "engine/os/OS.h"
#include "scenes/GameScene.h"

namespace game {

void register_game_scenes(eng::SceneRegistry& registry) {
    register_in_run_scenes(registry);
    // The title screen is not built yet: the game opens on an empty scene.
    if (!registry.has(kFirstScenePath))
        registry.add(kFirstScenePath, [] { return std::make_unique<eng::Node>("MainMenu"); });
}

GameApp::GameApp(eng::Platform& platform) : platform_(platform) {
    eng::OS::get().set_platform(&platform_);
    eng::OS::get().set_version_text(QV_VERSION_TEXT);
    if (eng::resource_roots().empty()) eng::set_resource_roots({QV_ASSETS_DIR, QV_GENERATED_DIR});
    tree_ = std::make_unique<eng::SceneTree>();
    loop_ = std::make_unique<eng::MainLoop>(platform_, *tree_);
}

GameApp::~GameApp() {
    loop_.reset();
    tree_.reset();
    eng::OS::get().set_platform(nullptr);
}

void GameApp::start() {
    register_game_scenes(tree_->registry());
    auto scene = tree_->registry().instance(kFirstScenePath);
    if (!scene) {
        eng::log_error("The first scene could not be built: starting on an empty scene");
        scene = std::make_unique<eng::Node>("Empty");
    }
    tree_->set_current_scene(std::move(scene));
}

}  // namespace game
