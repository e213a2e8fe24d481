#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "null/NullPlatform.h"
#include "scenes/MainMenu.h"
#include "src/GameApp.h"
#include "src/services/InputBindings.h"
#include "src/services/SavedData.h"
#include "src/services/SceneTransistor.h"
#include "src/services/ShellTestSupport.h"
#include "src/services/UiAudio.h"

namespace {

class GameAppStart : public qvtest::ShellTest {};

TEST_F(GameAppStart, ServicesStartBeforeTheTitleAndLiveOutsideIt) {
    game::SavedData::reset_instance();
    eng::NullPlatform platform;
    platform.open_window({});
    {
        game::GameApp app(platform);
        app.start();
        eng::Node* root = app.tree().root();
        ASSERT_GE(root->get_child_count(), 3u);
        EXPECT_EQ(root->get_child(0), game::UiAudio::get());
        EXPECT_EQ(root->get_child(1), game::SceneTransistor::get());
        auto* title = dynamic_cast<game::MainMenu*>(app.tree().current_scene());
        ASSERT_TRUE(title);
        EXPECT_FALSE(title->is_ancestor_of(game::UiAudio::get()));
        EXPECT_TRUE(std::filesystem::is_directory(game::SavedData::save_dir()));
        for (const std::string& a : game::InputBindings::get().get_actions())
            EXPECT_FALSE(eng::Input::get().action_get_events(a).empty()) << a;
        EXPECT_TRUE(eng::Input::get().event_is_action_pressed(eng::InputEvent::key(eng::Key::Escape, true),
                                                              "ui_cancel"));
    }
    EXPECT_EQ(game::UiAudio::get(), nullptr);
    EXPECT_EQ(game::SceneTransistor::get(), nullptr);
    game::SavedData::reset_instance();
}

}  // namespace
