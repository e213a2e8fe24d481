/*
 * Holds and releases pause reasons on a scene's PauseOwner and checks after each step whether the
 * scene tree is paused. The owner is looked up through PauseOwner::of(), which needs a node inside
 * a tree with a current scene, so the fixture sets up a bare scene first. Tree and owner must
 * agree throughout: paused while at least one reason is held, running once the last is gone.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneTree.h"
#include "engine/render/Node2D.h"
#include "scenes/ui/PauseOwner.h"

using game::PauseOwner;
using game::PauseReason;

namespace {

class PauseOwnerTest : public ::testing::Test {
protected:
    void SetUp() override { tree.set_current_scene(std::make_unique<eng::Node2D>("Game")); }
    // Looked up anew at each call, so it follows a change of the current scene instead of keeping
    // a pointer into the old one.
    PauseOwner* owner() { return PauseOwner::of(tree.current_scene()); }
    eng::SceneTree tree;
};

TEST_F(PauseOwnerTest, TheTreeRunsAgainOnlyOnceNoReasonIsLeft) {
    constexpr PauseReason D = PauseReason::Dialog, M = PauseReason::PauseMenu;
    struct Step {
        bool hold;
        PauseReason reason;
        bool paused_after;
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
    } cases[] = {
        {"a dialog alone", {{true, D, true}, {false, D, false}}},
        {"the menu closed under a dialog",
         {{true, M, true}, {true, D, true}, {false, M, true}, {false, D, false}}},
        {"a dialog closed over the menu",
         {{true, M, true}, {true, D, true}, {false, D, true}, {false, M, false}}},
        {"a reason is held once, however often", {{true, D, true}, {true, D, true}, {false, D, false}}},
        {"letting go of what was never held", {{false, M, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The owner belongs to the scene, so replacing the scene keeps a reason left over from one
        // case out of the next.
        tree.set_current_scene(std::make_unique<eng::Node2D>("Game"));  // a fresh owner
        for (const Step& s : c.steps) {
            if (s.hold)
                owner()->hold(s.reason);
            else
                owner()->release(s.reason);
            EXPECT_EQ(tree.is_paused(), s.paused_after);
            // Reasons form a set and not a counter: after two holds of D, a single release ends
            // the pause.
            EXPECT_EQ(owner()->is_held(), s.paused_after);
        }
    }
}

TEST_F(PauseOwnerTest, OneOwnerPerSceneAndNoneOutsideATree) {
    PauseOwner* first = owner();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->get_parent(), tree.current_scene());
    auto* deep =
        tree.current_scene()->add_child_new<eng::Node2D>("Deep")->add_child_new<eng::Node2D>("Deeper");
    // A node two levels down finds the same owner as the scene itself, so callers can pass
    // whichever node they have.
    EXPECT_EQ(PauseOwner::of(deep), first);
    first->hold(PauseReason::PauseMenu);
    EXPECT_TRUE(first->is_held(PauseReason::PauseMenu));
    EXPECT_FALSE(first->is_held(PauseReason::Dialog));

    eng::Node outside("Outside");
    EXPECT_EQ(PauseOwner::of(&outside), nullptr);
    EXPECT_EQ(PauseOwner::of(nullptr), nullptr);
    eng::SceneTree empty;
    EXPECT_EQ(PauseOwner::of(empty.root()), nullptr) << "a tree without a current scene";
}

}  // namespace
