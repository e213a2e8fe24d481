// The in-run warning that a save failed: told once per failure streak, with its reason, also
// while the game is paused; it holds, then fades.
#include "scenes/ui/SaveWarning.h"

#include <gtest/gtest.h>

#include "engine/core/SceneTree.h"
#include "src/services/SaveTestSupport.h"

using game::SaveWarning;
using game::SavedData;

namespace {

class SaveWarningTest : public qvtest::SaveTest {
protected:
    void SetUp() override {
        SaveTest::SetUp();
        tree_ = std::make_unique<eng::SceneTree>();
        auto scene = std::make_unique<eng::Node>("Game");
        warning_ = static_cast<SaveWarning*>(scene->add_child(std::make_unique<SaveWarning>()));
        tree_->set_current_scene(std::move(scene));
        sd().start_new_slot(0);
    }
    void TearDown() override {
        tree_.reset();
        SaveTest::TearDown();
    }
    void seconds(double s) {
        for (int i = 0; i < int(s * 60 + 0.5); ++i) tree_->frame_step(1.0 / 60.0);
    }
    void fail_saves(const char* reason) {
        sd().set_slot_writer([reason](const std::string&, const std::string&, std::string& error) {
            error = reason;
            return false;
        });
    }
    std::unique_ptr<eng::SceneTree> tree_;
    SaveWarning* warning_ = nullptr;
};

}  // namespace

TEST_F(SaveWarningTest, AFailureStreakIsToldOnceWithItsReason) {
    seconds(0.1);
    EXPECT_EQ(warning_->times_shown(), 0u);
    EXPECT_EQ(warning_->modulate.a, 0.0f);

    fail_saves("no space left");
    sd().add_gold(1);
    seconds(0.1);
    EXPECT_EQ(warning_->get_text(), "Could not save the run: no space left");
    EXPECT_EQ(warning_->modulate.a, 1.0f);
    for (int i = 0; i < 5; ++i) {  // the streak goes on: nothing more is said
        sd().add_gold(1);
        seconds(0.5);
    }
    EXPECT_EQ(warning_->times_shown(), 1u);
    seconds(SaveWarning::HOLD_SECONDS + SaveWarning::FADE_SECONDS);
    EXPECT_EQ(warning_->modulate.a, 0.0f);  // held, then faded

    sd().set_slot_writer(nullptr);
    sd().add_gold(1);  // a save went through: the streak is over
    seconds(0.1);
    EXPECT_EQ(warning_->times_shown(), 1u);
    fail_saves("permission denied");
    sd().add_gold(1);
    seconds(0.1);
    EXPECT_EQ(warning_->times_shown(), 2u);
    EXPECT_EQ(warning_->get_text(), "Could not save the run: permission denied");
}

TEST_F(SaveWarningTest, ASaveThatFailsWhileThePauseHoldsIsToldAtOnce) {
    tree_->set_paused(true);
    fail_saves("file too large");
    sd().add_gold(1);
    seconds(0.1);
    EXPECT_EQ(warning_->times_shown(), 1u);
    EXPECT_EQ(warning_->get_text(), "Could not save the run: file too large");
}

// A streak that began before the run (the first write of a new run, on the title screen) is
// told as soon as the run shows.
TEST_F(SaveWarningTest, AStreakFromBeforeTheRunIsToldOnEntry) {
    tree_.reset();  // no run on screen
    fail_saves("not a folder");
    sd().add_gold(1);
    tree_ = std::make_unique<eng::SceneTree>();
    auto scene = std::make_unique<eng::Node>("Game");
    auto* w = static_cast<SaveWarning*>(scene->add_child(std::make_unique<SaveWarning>()));
    tree_->set_current_scene(std::move(scene));
    seconds(0.1);
    EXPECT_EQ(w->times_shown(), 1u);
    EXPECT_EQ(w->get_text(), "Could not save the run: not a folder");
}
