// Golden pictures of the in-run overlay and of an open dialog. QV_UPDATE_GOLDEN=1 rewrites them;
// a mismatch leaves the capture in the build folder for a look.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/render/ImageCompare.h"
#include "engine/ui/BoxContainer.h"
#include "engine/ui/Button.h"
#include "scenes/GameTestSupport.h"
#include "sdl/SdlFonts.h"
#include "sdl/SdlRenderer.h"
#include "support/GoldenPicture.h"

namespace {

// QV_SOURCE_DIR has to be defined by the build; it ties the pictures to the source tree, whatever
// folder the tests run from.
const std::string kGoldenDir = std::string(QV_SOURCE_DIR) + "/tests/scenes/golden/";

void expect_matches_golden(const eng::Image& shot, const std::string& name) {
    qvtest::expect_matches_golden(shot, kGoldenDir, name);
}

class GameGoldenTest : public qvtest::GameSceneTest {
protected:
    // The base fixture is set up first. A failed ASSERT here keeps the test body from running, so
    // a missing font is reported as such and not as a picture mismatch.
    void SetUp() override {
        GameSceneTest::SetUp();
        ASSERT_TRUE(eng::install_sdl_fonts()) << "DejaVu Sans is needed for the overlay's text";
    }
};

// Time is stepped by a fixed 0.3 s, so the toast, the banner and the opened log are caught at the
// same moment on each run.
TEST_F(GameGoldenTest, OverlayWithFloorBannerToastAndOpenRunLog) {
    game::Game* g = start();
    sd().gold = 14;
    g->log_event("Room cleared");
    g->show_pickup_toast("+3 Gold", {1.0f, 0.86f, 0.42f, 1.0f});
    g->get_node_as<eng::Button>("FeedbackOverlay/RunLogButton")->press();
    run_for(0.3);
    expect_matches_golden(eng::capture_frame(*tree, 2), "game_overlay.png");
}

TEST_F(GameGoldenTest, OpenDialogFrameWithTwoChoices) {
    game::Game* g = start();
    run_for(2.0);  // the floor banner has faded
    eng::VBoxContainer* column =
        g->dialogs()->begin("Blood Shrine", "Offer your blood for power. The shrine asks 15 HP.");
    // begin() returns the column under the title and subtitle; the buttons are added by hand, and
    // two frames pass before the capture so they are laid out.
    column->add_child(
        g->dialogs()->make_button("Offer blood  -  +1 damage this floor", {0.86f, 0.36f, 0.34f, 1.0f}, 30));
    column->add_child(g->dialogs()->make_button("Leave", game::theme::ACCENT, 30));
    frames(2);
    expect_matches_golden(eng::capture_frame(*tree, 2), "game_dialog.png");
}

}  // namespace
