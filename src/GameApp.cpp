#include "src/GameApp.h"

#include <filesystem>

#include "engine/audio/AudioServer.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/io/Files.h"
#include "engine/io/Resources.h"
#include "engine/math/Random.h"
#include "engine/os/OS.h"
#include "scenes/GameScene.h"
#include "scenes/MainMenu.h"
#include "scenes/characters/Enemies/EnemyScenes.h"
#include "scenes/characters/Player/PlayerScene.h"
#include "scenes/rooms/RoomScenes.h"
#include "src/services/InputBindings.h"
#include "src/services/SavedData.h"
#include "src/services/SettingsFile.h"
#include "src/services/SceneTransistor.h"
#include "src/services/UiAudio.h"

namespace game {

namespace {
// The process-wide generator and the version text as the process starts them, taken before
// anything draws or sets a version.
const eng::Pcg32 kStartGenerator = eng::global_rng();
const std::string kStartVersion = eng::OS::get().version_text();
#ifdef NDEBUG
constexpr bool kDebugBuild = false;
#else
constexpr bool kDebugBuild = true;
#endif
}  // namespace

std::vector<std::string> default_resource_roots() {
    namespace fs = std::filesystem;
    std::error_code ec;
    // A build tree runs from the sources and the build's generated content.
    if (fs::is_directory(std::string(QV_CONTENT_ROOT) + "/assets", ec) &&
        fs::is_directory(QV_GENERATED_DIR, ec))
        return {QV_CONTENT_ROOT, QV_GENERATED_DIR};
    // An installed game keeps both beside its executable: <prefix>/share/quorvane/{content,generated}.
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    fs::path share = exe.parent_path().parent_path() / "share" / "quorvane";
    return {(share / "content").string(), (share / "generated").string()};
}

void register_game_scenes(eng::SceneRegistry& registry) {
    registry.add(MainMenu::SCENE_PATH, [] { return MainMenu::build_scene(); });
    register_character_scenes(registry);
    register_enemy_scenes(registry);
    register_in_run_scenes(registry);
    register_room_scenes(registry);
}

GameApp::GameApp(eng::Platform& platform) : platform_(platform) {
    eng::OS::get().set_platform(&platform_);
    eng::OS::get().set_version_text(QV_VERSION_TEXT);
    if (eng::resource_roots().empty()) eng::set_resource_roots(default_resource_roots());
    eng::AudioServer::get().start(platform_);
    tree_ = std::make_unique<eng::SceneTree>();
    loop_ = std::make_unique<eng::MainLoop>(platform_, *tree_);
}

GameApp::~GameApp() {
    loop_.reset();
    tree_.reset();
    eng::AudioServer::get().stop();
    eng::OS::get().set_platform(nullptr);
}

void configure_project_input() {
    // The fixed interface actions; the rebindable ones belong to InputBindings.
    auto& in = eng::Input::get();
    if (!in.has_action("ui_cancel")) {
        in.add_action("ui_cancel");
        in.action_add_event("ui_cancel", eng::InputEvent::key(eng::Key::Escape, false));
    }
}

void reset_process_state() {
    eng::Input::get().reset();
    eng::OS& os = eng::OS::get();
    os.reset_features();
    os.set_msec_clock(nullptr);
    os.set_unix_clock(nullptr);
    os.clear_quit();
    os.set_debug_build(kDebugBuild);
    os.set_version_text(kStartVersion);
    os.set_window_mode(eng::WindowMode::Windowed);
    eng::set_write_failure_hook(nullptr);
    eng::set_resource_roots(default_resource_roots());
    eng::AudioServer::get().reset();
    eng::global_rng() = kStartGenerator;
    eng::SceneRegistry::global().clear();
    eng::log_clear();
    SavedData::reset_instance();
    settings::reset_write_status();
}

void GameApp::start_services() {
    // The order matters: the bindings exist before anything reads an action, the sounds before
    // any scene binds a button, and the transition before any scene asks for a change.
    SavedData::get();
    configure_project_input();
    InputBindings::get().start();
    tree_->root()->add_child(std::make_unique<UiAudio>());
    tree_->root()->add_child(std::make_unique<SceneTransistor>());
}

void GameApp::start() {
    start_services();
    register_game_scenes(tree_->registry());
    auto scene = tree_->registry().instance(kFirstScenePath);
    if (!scene) {
        eng::log_error("The first scene could not be built: starting on an empty scene");
        scene = std::make_unique<eng::Node>("Empty");
    }
    tree_->set_current_scene(std::move(scene));
}

}  // namespace game
