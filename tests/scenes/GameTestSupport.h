#pragma once
// A running in-run scene for tests: its own tree and per-user folder, what it asks of its partners,
// and helpers to step frames and send input.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/SceneTree.h"
#include "engine/input/Input.h"
#include "engine/io/Resources.h"
#include "engine/os/OS.h"
#include "scenes/DialogHost.h"
#include "scenes/FeedbackOverlay.h"
#include "scenes/Game.h"
#include "scenes/GameScene.h"
#include "scenes/links/Recorder.h"
#include "src/GameApp.h"
#include "src/services/SaveTestSupport.h"

namespace qvtest {

class GameSceneTest : public SaveTest {
protected:
    void SetUp() override {
        SaveTest::SetUp();
        eng::Input::get().reset();
        eng::OS::get().reset_features();
        saved_roots_ = eng::resource_roots();
        eng::set_resource_roots(game::default_resource_roots());
        tree = std::make_unique<eng::SceneTree>();
        game::register_in_run_scenes(tree->registry());
    }
    void TearDown() override {
        tree.reset();
        eng::Input::get().reset();
        eng::OS::get().reset_features();
        eng::set_resource_roots(saved_roots_);
        SaveTest::TearDown();
    }

    // Installs a scene (the in-run scene by default) and runs its first frame.
    game::Game* start(std::unique_ptr<eng::Node> scene = nullptr) {
        tree->set_current_scene(scene ? std::move(scene) : game::make_game_scene());
        frames(1);
        return game::Game::current();
    }
    void frames(int n, double dt = 1.0 / 60.0) {
        for (int i = 0; i < n; ++i) tree->frame_step(dt);
    }
    // Runs frames until `seconds` have passed.
    void run_for(double seconds, double dt = 1.0 / 60.0) {
        for (double t = 0; t + 1e-9 < seconds; t += dt) tree->frame_step(dt);
    }
    bool send(eng::InputEvent ev) {
        eng::Input::get().parse_event(ev);
        return tree->push_input(ev);
    }
    bool key(eng::Key k) {
        bool handled = send(eng::InputEvent::key(k, true));
        send(eng::InputEvent::key(k, false));
        return handled;
    }
    size_t count_sounds(const std::string& call, const std::string& arg) const { return asked.count(call, arg); }
    std::vector<std::pair<std::string, std::string>> sounds() const { return asked.calls(game::links::SOUNDS); }
    std::string last_log_line() {
        auto log = sd().get_run_log();
        return log.empty() ? "" : log.back();
    }

    game::links::Recorder asked;
    std::unique_ptr<eng::SceneTree> tree;

private:
    std::vector<std::string> saved_roots_;
};

}  // namespace qvtest
