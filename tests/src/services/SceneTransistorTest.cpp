/*
 * Drives scene transitions frame by frame on a scene tree built for each test. A request names a
 * registered scene path; the screen is covered, the scene is swapped under the full cover, and the
 * cover fades out again. The tests step the tree in frames of 1/60 second and look at the current
 * scene, the cover and the transition flag between steps. Factories in the global scene registry
 * count how often they run, which shows whether a refused request still built a scene.
 */
#include <gtest/gtest.h>

#include "ShellTestSupport.h"
#include "engine/core/SceneTree.h"
#include "engine/render/AnimationPlayer.h"
#include "engine/render/CanvasItem.h"
#include "src/services/SceneTransistor.h"

namespace {

// These counters live outside the fixture because the factories stay in a global registry; a
// factory that captured a fixture member could outlast it. SetUp sets both back to 0.
int g_built_a = 0;
int g_built_b = 0;

class SceneTransistorTest : public qvtest::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        auto& reg = eng::SceneRegistry::global();
        reg.add("test/transistor/A", [] {
            ++g_built_a;
            return std::make_unique<eng::Node>("SceneA");
        });
        reg.add("test/transistor/B", [] {
            ++g_built_b;
            return std::make_unique<eng::Node>("SceneB");
        });
        // A registered factory that yields no node fails differently from an unknown path:
        // build_failed instead of not_registered. The return type is spelled out because a bare
        // nullptr would not deduce to a unique_ptr.
        reg.add("test/transistor/Broken", []() -> std::unique_ptr<eng::Node> { return nullptr; });
        g_built_a = g_built_b = 0;
        tree_ = std::make_unique<eng::SceneTree>();
        // The tree owns the node and st_ only borrows it, so st_ is valid no longer than tree_.
        // Under the root, it is not part of the current scene and outlives a scene change.
        st_ = static_cast<game::SceneTransistor*>(
            tree_->root()->add_child(std::make_unique<game::SceneTransistor>()));
        tree_->set_current_scene(std::make_unique<eng::Node>("Title"));
    }
    void TearDown() override {
        // The tree and its nodes go first, while the world set up by the base class still exists.
        tree_.reset();
        ShellTest::TearDown();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) tree_->frame_step(1.0 / 60.0);
    }
    // Runs frames until the transition has ended (at most two seconds of them).
    void run_out() {
        // The frame limit keeps a stuck transition from hanging the test. Reaching it is no
        // failure in itself, so callers check the end state themselves.
        for (int i = 0; i < 120 && st_->is_transitioning(); ++i) frames(1);
    }
    std::string scene_name() { return tree_->current_scene() ? tree_->current_scene()->get_name() : ""; }

    std::unique_ptr<eng::SceneTree> tree_;
    game::SceneTransistor* st_ = nullptr;
};

TEST_F(SceneTransistorTest, IsTheProcessWideServiceAndRunsAlways) {
    EXPECT_EQ(game::SceneTransistor::get(), st_);
    EXPECT_EQ(st_->get_process_mode(), eng::ProcessMode::Always);
    EXPECT_TRUE(st_->animation_player()->has_animation(game::SceneTransistor::ANIMATION));
    EXPECT_EQ(st_->target_path(), "");
}

TEST_F(SceneTransistorTest, ChangesTheSceneOnceTheScreenIsCovered) {
    auto* cover = dynamic_cast<eng::CanvasItem*>(st_->get_node("Cover"));
    ASSERT_TRUE(cover);
    // No real alpha is -1, so the check for 1.0 below also fails if the signal never fires.
    float alpha_at_change = -1;
    std::string scene_at_change;
    // Watch the moment the current scene goes away.
    tree_->current_scene()->tree_exiting.connect([&] {
        alpha_at_change = cover->modulate.a;
        scene_at_change = scene_name();
    });
    EXPECT_TRUE(st_->start_transition_to("test/transistor/A"));
    EXPECT_TRUE(st_->is_transitioning());
    // Five frames are about 0.08 seconds, too early for the change: the cover already shows but
    // Title is still current.
    frames(5);
    EXPECT_EQ(scene_name(), "Title");
    EXPECT_TRUE(cover->is_visible());
    run_out();
    EXPECT_EQ(scene_name(), "SceneA");
    EXPECT_FLOAT_EQ(alpha_at_change, 1.0f);
    EXPECT_FALSE(st_->is_transitioning());
    EXPECT_FALSE(cover->is_visible());
    EXPECT_EQ(st_->target_path(), "test/transistor/A");  // not cleared after the change
}

TEST_F(SceneTransistorTest, AnEmptyPathDoesNothing) {
    EXPECT_FALSE(st_->start_transition_to(""));
    EXPECT_FALSE(st_->is_transitioning());
    frames(60);
    EXPECT_EQ(scene_name(), "Title");
}

TEST_F(SceneTransistorTest, TwoRequestsBeforeTheChangeChangeOnceToTheFirstPath) {
    st_->start_transition_to("test/transistor/A");
    frames(2);
    EXPECT_FALSE(st_->start_transition_to("test/transistor/B"));
    EXPECT_FALSE(st_->start_transition_to("test/transistor/A"));
    run_out();
    // A wrongly kept request would need time to show itself, so another second passes before the
    // build counts are read.
    frames(60);
    EXPECT_EQ(scene_name(), "SceneA");
    EXPECT_EQ(g_built_a, 1);
    EXPECT_EQ(g_built_b, 0);
}

TEST_F(SceneTransistorTest, ARequestFromTheNewSceneDuringTheFadeOutIsServedAfterIt) {
    st_->start_transition_to("test/transistor/A");
    // Stops at the first frame with SceneA current, when the cover is still fading out. run_out
    // would go past that moment.
    for (int i = 0; i < 120 && scene_name() != "SceneA"; ++i) frames(1);
    ASSERT_EQ(scene_name(), "SceneA");
    ASSERT_TRUE(st_->is_transitioning());
    EXPECT_TRUE(st_->start_transition_to("test/transistor/B"));
    EXPECT_FALSE(st_->start_transition_to("test/transistor/A"));  // one kept request at most
    run_out();
    // The first call may stop where the first transition ends, so a second one carries the kept
    // request through.
    run_out();
    EXPECT_EQ(scene_name(), "SceneB");
    EXPECT_EQ(g_built_a, 1);
    EXPECT_EQ(g_built_b, 1);
}

TEST_F(SceneTransistorTest, AFailedChangeLogsAndKeepsTheCurrentScene) {
    struct Case {
        const char* path;
        const char* message;
    };
    const Case cases[] = {
        {"scenes/NoSuchScene",
         "[SceneTransistor] Failed to change scene to scenes/NoSuchScene (error not_registered)"},
        {"test/transistor/Broken",
         "[SceneTransistor] Failed to change scene to test/transistor/Broken (error build_failed)"},
    };
    for (const Case& c : cases) {
        eng::log_clear();
        std::vector<std::string> failed;
        auto id = st_->change_failed.connect([&](const std::string& p) { failed.push_back(p); });
        st_->start_transition_to(c.path);
        run_out();
        // The handler refers to a vector local to this pass of the loop, so it must be
        // disconnected before that vector goes away.
        st_->change_failed.disconnect(id);
        EXPECT_TRUE(eng::log_contains(c.message)) << c.path;
        EXPECT_EQ(failed, std::vector<std::string>{c.path});
        EXPECT_EQ(scene_name(), "Title");
        EXPECT_FALSE(st_->is_transitioning());
    }
    // And the next request works.
    st_->start_transition_to("test/transistor/A");
    run_out();
    EXPECT_EQ(scene_name(), "SceneA");
}

TEST_F(SceneTransistorTest, RunsToItsEndWhilePausedAndUnderAStoppedTimeScale) {
    tree_->set_paused(true);
    // At time scale 0 scaled time stands still, so the transition can only end if it advances on
    // unscaled time. If it stalled, run_out would give up after 120 frames with the flag still
    // set.
    tree_->set_time_scale(0.0);
    st_->start_transition_to("test/transistor/A");
    run_out();
    EXPECT_FALSE(st_->is_transitioning());
    EXPECT_EQ(scene_name(), "SceneA");
}

}  // namespace
