#pragma once
// A running in-run scene for tests: a test world (its own tree and per-user folder, what the
// game asks of its partners) with the in-run scenes registered; start() installs the scene.
#include <gtest/gtest.h>

#include "engine/core/SceneTree.h"
#include "engine/input/Input.h"
#include "engine/io/Resources.h"
#include "engine/os/OS.h"
#include "scenes/DialogHost.h"
#include "scenes/FeedbackOverlay.h"
#include "scenes/Game.h"
#include "scenes/GameScene.h"
#include "src/GameApp.h"
#include "src/services/SaveTestSupport.h"

namespace qvtest {

class GameSceneTest : public SaveTest {
protected:
    void SetUp() override {
        use_tree();
        use_in_run_scenes();
    }
};

}  // namespace qvtest
