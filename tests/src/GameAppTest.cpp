/*
 * Starts the whole application on a platform without a real window and checks what exists while it
 * runs and after it is destroyed. A second test dirties the state that outlives any one
 * application object, calls the reset once and reads each piece back. Both rest on process-wide
 * objects such as the input map, the OS layer and the saved data, so a value left behind by one
 * session would reach the next.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/io/Resources.h"
#include "engine/math/Random.h"
#include "null/NullPlatform.h"
#include "scenes/MainMenu.h"
#include "src/GameApp.h"
#include "src/services/InputBindings.h"
#include "src/services/SavedData.h"
#include "src/services/SceneTransistor.h"
#include "src/services/SettingsFile.h"
#include "src/services/ShellTestSupport.h"
#include "src/services/UiAudio.h"

namespace {

class GameAppStart : public qvtest::ShellTest {};

TEST_F(GameAppStart, ServicesStartBeforeTheTitleAndLiveOutsideIt) {
    eng::NullPlatform platform;
    platform.open_window({});
    {
        // The inner block destroys the app before the last two checks, which look at what its end
        // leaves behind.
        game::GameApp app(platform);
        app.start();
        eng::Node* root = app.tree().root();
        // Two services and the title make three; stopping here keeps the indexed reads below in
        // range.
        ASSERT_GE(root->get_child_count(), 3u);
        EXPECT_EQ(root->get_child(0), game::UiAudio::get());
        EXPECT_EQ(root->get_child(1), game::SceneTransistor::get());
        auto* title = dynamic_cast<game::MainMenu*>(app.tree().current_scene());
        ASSERT_TRUE(title);
        // A service below the title would be freed along with it at the first change of scene.
        EXPECT_FALSE(title->is_ancestor_of(game::UiAudio::get()));
        EXPECT_TRUE(std::filesystem::is_directory(game::SavedData::save_dir()));
        for (const std::string& a : game::InputBindings::get().get_actions())
            EXPECT_FALSE(eng::Input::get().action_get_events(a).empty()) << a;
        EXPECT_TRUE(eng::Input::get().event_is_action_pressed(eng::InputEvent::key(eng::Key::Escape, true),
                                                              "ui_cancel"));
    }
    // The accessors must give null once the app has gone, not a pointer to a freed node.
    EXPECT_EQ(game::UiAudio::get(), nullptr);
    EXPECT_EQ(game::SceneTransistor::get(), nullptr);
}

}  // namespace

namespace {

class ResetProcessState : public qvtest::ShellTest {};

TEST_F(ResetProcessState, PutsBackEveryPieceOfStateTheGameKeepsForTheProcess) {
    eng::OS& os = eng::OS::get();
    // A copy, not a reference: the draw further down moves the global generator on, and the reset
    // must bring it back to this state.
    const eng::Pcg32 start = eng::global_rng();
    // The default depends on how the tests were built, so it is remembered and flipped instead of
    // assumed.
    const bool debug = os.is_debug_build();
    // Dirty every piece, as a test or an earlier session could have left it.
    eng::Input::get().add_action("jump");
    os.set_feature("mobile", true);
    os.set_unix_clock([] { return int64_t{5}; });
    os.set_msec_clock([] { return uint64_t{7}; });
    os.request_quit();
    os.set_debug_build(!debug);
    os.set_version_text("9.9.9");
    os.set_window_mode(eng::WindowMode::Fullscreen);
    // The hook must be in place before the settings are written, so that the failed write leaves a
    // bad status for the reset to clear.
    eng::set_write_failure_hook([](eng::WriteStep, const std::string&) { return std::string("disk full"); });
    EXPECT_FALSE(game::settings::write(game::settings::Values{}));
    eng::set_resource_roots({"/nowhere"});
    eng::SceneRegistry::global().add("tests/Leftover", [] { return std::make_unique<eng::Node>("Leftover"); });
    eng::global_rng().next_u32();
    eng::log_warning("left over");
    game::SavedData::get().gold = 99;

    game::reset_process_state();

    EXPECT_FALSE(eng::Input::get().has_action("jump"));
    EXPECT_FALSE(os.has_feature("mobile"));
    EXPECT_TRUE(os.has_feature("pc"));
    EXPECT_NE(os.unix_time(), 5);
    EXPECT_NE(os.ticks_msec(), 7u);
    EXPECT_FALSE(os.quit_requested());
    EXPECT_EQ(os.is_debug_build(), debug);
    EXPECT_EQ(os.version_text(), "0.0.4");
    EXPECT_EQ(os.window_mode(), eng::WindowMode::Windowed);
    EXPECT_TRUE(game::settings::write_status().ok());
    EXPECT_EQ(eng::resource_roots(), game::default_resource_roots());
    EXPECT_FALSE(eng::SceneRegistry::global().has("tests/Leftover"));
    EXPECT_EQ(eng::global_rng().get_state(), start.get_state());
    EXPECT_TRUE(eng::log_lines().empty());
    EXPECT_EQ(game::SavedData::get().gold, 0);
    EXPECT_TRUE(eng::write_file_atomic(user_file("probe.txt"), "written")) << "no write failure hook";
}

}  // namespace
