// Golden pictures of the in-run dialogs: a run event with icons, the boss reward, the merchant
// after a purchase, and the run-over statistics. QV_UPDATE_GOLDEN=1 rewrites them; a mismatch
// leaves the capture in the build folder for a look.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/math/Random.h"
#include "engine/render/ImageCompare.h"
#include "scenes/GameDialogsTestSupport.h"
#include "sdl/SdlFonts.h"
#include "sdl/SdlRenderer.h"

using nlohmann::json;

namespace {

// Built from the source folder's path, so updated pictures land beside the tests whatever the
// working directory is.
const std::string kGoldenDir = std::string(QV_SOURCE_DIR) + "/tests/scenes/golden/";

// Returns void because the ASSERT macros leave a function with a bare return. A failure in here
// ends this helper but not the test that called it.
void expect_matches_golden(const eng::Image& shot, const std::string& name) {
    ASSERT_FALSE(shot.empty());
    const std::string golden = kGoldenDir + name;
    // Other values than "1" are ignored. In update mode the function returns before comparing, so
    // such a run accepts whatever was drawn.
    if (const char* up = std::getenv("QV_UPDATE_GOLDEN"); up && std::string(up) == "1") {
        ASSERT_TRUE(shot.save_png(golden));
        return;
    }
    eng::Image want = eng::Image::load_png_file(golden);
    ASSERT_FALSE(want.empty()) << "no golden picture " << golden << " (run with QV_UPDATE_GOLDEN=1)";
    eng::ImageDiff d = eng::compare_images(shot, want, 6);
    if (!d.within(0.002)) {
        const std::string actual = std::string(QV_BINARY_DIR) + "/" + name;
        shot.save_png(actual);
        ADD_FAILURE() << name << ": " << d.pixels_over << " of " << d.pixel_count << " pixels differ (worst "
                      << d.max_delta << "); capture left at " << actual;
    }
}

class DialogGolden : public qvtest::GameDialogsTest {
protected:
    void SetUp() override {
        // The base fixture is prepared first. A fatal failure in SetUp keeps the test body from
        // running, so no picture is compared or rewritten without the fonts.
        GameDialogsTest::SetUp();
        ASSERT_TRUE(eng::install_sdl_fonts()) << "DejaVu Sans is needed for the dialogs' text";
    }
    game::Game* quiet_start() {
        game::Game* g = start_armed(eng::load_texture("assets/sprites/weapons/melee/sword.png"));
        run_for(4.0);  // the floor banner and the first hint are gone
        return g;
    }
    eng::Image shot() {
        // Gives a dialog opened just before two frames to settle before the picture is taken.
        frames(2);
        return eng::capture_frame(*tree, 2);
    }
};

TEST_F(DialogGolden, RunEventWithIcons) {
    game::Game* g = quiet_start();
    // The scene owns the event node. Its kind and the ids "gold" and "potions" select the icons,
    // and "leave" alone brings its own accent.
    auto* chest = g->add_child_new<qvtest::TestRunEvent>(
        json{{"title", "Treasure Cache"},
             {"subtitle", "Three rewards sit on the old pedestal. Take one."},
             {"choices",
              json::array({{{"id", "gold"}, {"text", "Take the gold  -  +18 Gold"}},
                           {{"id", "potions"}, {"text", "Take the potions  -  2 potions"}},
                           {{"id", "leave"}, {"text", "Leave it"}, {"accent", {0.4, 0.42, 0.42}}}})}},
        "treasure_choice");
    g->open_run_event(chest);
    expect_matches_golden(shot(), "dialog_run_event.png");
}

TEST_F(DialogGolden, BossReward) {
    game::Game* g = quiet_start();
    // Seeded after the start and right before the defeat, so draws made from the global generator
    // from here on repeat on every run.
    eng::global_rng().set_seed(11);
    g->handle_boss_defeated("minotaur_boss", "Minotaur");
    // The reward dialog is not awaited on the same frame; the assertion below makes sure that it
    // is open before the capture.
    run_for(1.0);
    ASSERT_TRUE(g->is_modal_open());
    expect_matches_golden(shot(), "dialog_boss_reward.png");
}

TEST_F(DialogGolden, MerchantAfterAPurchase) {
    sd().gold = 31;
    game::Game* g = quiet_start();
    // The heal is refused at full health, so the player is hurt first. At 6 gold it leaves 25 of
    // the 31.
    player()->set_hp(60);
    g->open_shop();
    click(g, "Offer_heal");
    expect_matches_golden(shot(), "dialog_shop.png");
}

TEST_F(DialogGolden, RunOver) {
    sd().run_started_unix = now_ - (62 * 60 + 5);
    sd().num_floor = 3;  // the floor start makes it 4
    sd().run_kills = 31;
    sd().run_elites = 3;
    sd().run_bosses = 1;
    sd().run_rooms = 14;
    sd().run_damage = 2480;
    sd().run_gold_gained = 96;
    // No hit is dealt in this test, so the cause of death is written by hand.
    sd().last_death_cause = "Minotaur";
    game::Game* g = quiet_start();
    g->on_player_defeated();
    expect_matches_golden(shot(), "dialog_run_over.png");
}

}  // namespace
