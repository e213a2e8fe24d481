// The merchant and the end of a run in the real game, as a new player meets them: the title
// screen, a fresh slot, the stairs to the second floor, the merchant's shop with too little and
// then enough gold, a lethal hit, RUN OVER, and the title screen again with the slot gone. The game runs on
// the null platform, driven by pointer presses on what the screen shows.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/input/Input.h"
#include "engine/input/InputEvent.h"
#include "engine/io/Resources.h"
#include "engine/render/Canvas.h"
#include "engine/ui/Gui.h"
#include "null/NullPlatform.h"
#include "scenes/Game.h"
#include "scenes/characters/Player/Player.h"
#include "sdl/SdlFonts.h"
#include "src/GameApp.h"
#include "src/services/SaveTestSupport.h"
#include "src/services/SavedData.h"

namespace {

class DialogsInTheGame : public qvtest::SaveTest {
protected:
    void SetUp() override {
        eng::install_sdl_fonts();
        platform_.open_window({});
        app_ = std::make_unique<game::GameApp>(platform_);
        app_->start();
        frames(10);
    }
    void TearDown() override { app_.reset(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            platform_.advance_clock_msec(i % 3 == 2 ? 16 : 17);
            app_->loop().step(1.0 / 60.0);
        }
    }
    bool shows(const std::string& text) {
        return eng::topmost_control_with_text(app_->tree(), text).control != nullptr;
    }
    // A left click on the topmost control showing exactly this text.
    void click_text(const std::string& text) {
        eng::ShownText t = eng::topmost_control_with_text(app_->tree(), text);
        ASSERT_NE(t.control, nullptr) << "nothing shows '" << text << "'";
        click_at(t.visible_rect.center());
    }
    void click_at(eng::Vec2 p) {
        platform_.queue_event(eng::InputEvent::mouse_motion(p, {}));
        platform_.queue_event(eng::InputEvent::mouse_button(eng::MouseButton::Left, true, p));
        frames(1);
        platform_.queue_event(eng::InputEvent::mouse_button(eng::MouseButton::Left, false, p));
        frames(1);
    }
    game::Game* in_run() { return dynamic_cast<game::Game*>(app_->tree().current_scene()); }

    eng::NullPlatform platform_;
    std::unique_ptr<game::GameApp> app_;
};

TEST_F(DialogsInTheGame, ShoppingThenDyingEndsTheRunAndFreesTheSlot) {
    click_text("Start");
    click_text("Slot 1   New Run");
    click_text("Start");
    frames(90);
    game::Game* g = in_run();
    ASSERT_NE(g, nullptr) << "the run started";
    ASSERT_TRUE(sd().slot_exists(0));
    auto* player = g->get_node_as<game::Player>("Player");
    ASSERT_NE(player, nullptr);

    // Down the stairs of the first floor to the second, which holds the shop.
    auto* rooms = g->get_node("Rooms");
    ASSERT_NE(rooms, nullptr);
    auto* stairs =
        dynamic_cast<eng::Node2D*>(rooms->get_child(rooms->get_child_count() - 1)->get_node("Stairs"));
    ASSERT_NE(stairs, nullptr);
    player->set_global_position(stairs->get_global_position());
    for (int i = 0; i < 240 && (in_run() == g || !in_run()); ++i) frames(1);
    g = in_run();
    ASSERT_NE(g, nullptr);
    ASSERT_EQ(sd().num_floor, 2);
    frames(60);
    player = g->get_node_as<game::Player>("Player");
    eng::Node* merchant = g->find_child("Merchant");
    ASSERT_NE(merchant, nullptr) << "the second floor's shop room";
    auto* merchant_2d = dynamic_cast<eng::Node2D*>(merchant);
    player->set_global_position(merchant_2d->get_global_position() + eng::Vec2{20, 0});
    frames(2);

    // A click on the merchant opens the shop; a new run has no gold.
    click_at(eng::Canvas::world_to_screen(&app_->tree(), merchant_2d->get_global_position()));
    ASSERT_TRUE(shows("Wandering Merchant"));
    EXPECT_TRUE(shows("Gold  0"));
    click_text("Heal +25 HP  -  6g");
    EXPECT_TRUE(shows("Already at full HP."));
    // The starter sword is in hand, so the upgrade too waits for gold.
    for (const char* offer :
         {"Mystery Potion  -  9g", "Weapon Upgrade  -  14g", "Silver Key  -  12g", "Random Relic  -  24g"}) {
        click_text(offer);
        EXPECT_TRUE(shows("Not enough gold.")) << offer;
    }

    // With gold: each offer in turn.
    sd().add_gold(60);
    player->take_enemy_damage(2);  // 20 HP
    click_text("Heal +25 HP  -  6g");
    EXPECT_TRUE(shows("Bought: +25 HP"));
    EXPECT_EQ(player->get_hp(), player->max_hp);
    click_text("Mystery Potion  -  9g");
    EXPECT_EQ(
        sd().get_potion_count("health") + sd().get_potion_count("haste") + sd().get_potion_count("power"), 1);
    click_text("Silver Key  -  12g");
    EXPECT_TRUE(shows("Bought: Silver Key"));
    click_text("Random Relic  -  24g");
    ASSERT_EQ(sd().relic_ids.size(), 1u);
    EXPECT_TRUE(shows("Bought: " + sd().get_relic_name(sd().relic_ids[0])));
    EXPECT_TRUE(shows("Gold  " + std::to_string(sd().gold)));
    click_text("Leave merchant");
    EXPECT_FALSE(g->is_modal_open());
    EXPECT_FALSE(app_->tree().is_paused());

    // A lethal hit ends the run.
    frames(30);
    player->take_enemy_damage(100, {}, 0, 1.0, "Falling Rock");
    frames(2);
    ASSERT_TRUE(shows("RUN OVER"));
    EXPECT_TRUE(shows("Falling Rock"));
    EXPECT_TRUE(shows("Relics"));
    EXPECT_FALSE(sd().slot_exists(0)) << "a run has a single life";
    click_text("Back to Main Menu");
    frames(5);
    EXPECT_EQ(in_run(), nullptr);
    click_text("Start");
    EXPECT_TRUE(shows("Slot 1   New Run"));
}

}  // namespace
