// The HUD: the health bar's values and tween, the HP text, the low-health pulse.
#include "src/ui/UI.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "../../scenes/characters/CombatTestSupport.h"
#include "engine/ui/ColorRect.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextureProgressBar.h"

using game::UI;

namespace {

TEST(UIRules, BarValueRunsFrom23At0HpTo100AtFull) {
    struct Case {
        int hp, max_hp, bar;
    };
    const Case cases[] = {
        {0, 100, 23}, {1, 100, 23}, {25, 100, 42}, {50, 100, 61}, {100, 100, 100},
        {1, 0, 100},   // a maximum of 0 is read as 1
        {0, -5, 23},   // and so is a negative one
        {37, 120, 46}, // 23 + int(77 x 37 / 120) = 23 + 23
    };
    for (const Case& c : cases) EXPECT_EQ(UI::bar_value_for(c.hp, c.max_hp), c.bar) << c.hp << " / " << c.max_hp;
}

TEST(UIRules, PulseOnlyAboveZeroUpToAQuarter) {
    const uint64_t peak = 196;  // sin(0.008 x 196) is within 1e-4 of 1
    EXPECT_EQ(UI::pulse_alpha(0.0, peak), 0.0);
    EXPECT_EQ(UI::pulse_alpha(0.2501, peak), 0.0);
    EXPECT_EQ(UI::pulse_alpha(1.0, peak), 0.0);
    EXPECT_NEAR(UI::pulse_alpha(0.25, peak), 0.07, 1e-5);
    EXPECT_NEAR(UI::pulse_alpha(0.01, peak), 0.07, 1e-5);
    // The trough, half a period on, and the middle at the clock's start.
    EXPECT_NEAR(UI::pulse_alpha(0.2, 589), 0.025, 1e-5);
    EXPECT_NEAR(UI::pulse_alpha(0.2, 0), 0.0475, 1e-9);
}

class UITest : public qvtest::CombatTest {
protected:
    // The HUD, then the player, wired as the in-run scene wires them.
    game::Player* start_hud_and_player(int hp_in_record = 100) {
        sd().start_new_slot(0);
        sd().hp = hp_in_record;
        sd().run_rooms = 1;  // a run under way: the player takes its HP from the record
        hud = static_cast<UI*>(scene()->add_child(std::make_unique<UI>()));
        auto p = game::make_player_scene();
        hud->connect_player(*p);
        return static_cast<game::Player*>(scene()->add_child(std::move(p)));
    }
    double bar() const { return hud->health_bar()->get_value(); }

    UI* hud = nullptr;
};

TEST_F(UITest, SetUpAddsTheVeilFirstAndTheTextOnTheBar) {
    start_hud_and_player();
    eng::ColorRect* veil = hud->low_hp_feedback();
    ASSERT_NE(veil, nullptr);
    EXPECT_EQ(veil->get_index(), 0);
    EXPECT_EQ(veil->get_name(), "LowHPFeedback");
    EXPECT_EQ(veil->get_mouse_filter(), eng::MouseFilter::Ignore);
    EXPECT_EQ(veil->get_size(), eng::Vec2(480, 270));
    EXPECT_EQ(veil->modulate.a, 0.0f);

    eng::Label* text = hud->hp_text();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->get_parent(), hud->health_bar());
    EXPECT_EQ(text->get_text(), "100 / 100");
    EXPECT_EQ(text->get_font_size(), 7);
    EXPECT_EQ(text->get_mouse_filter(), eng::MouseFilter::Ignore);
    EXPECT_EQ(text->get_size(), hud->health_bar()->get_size());
    EXPECT_EQ(hud->max_hp(), 100);
}

TEST_F(UITest, RestoredHpShowsAtOnceAndAChangeTweensInAFifthOfASecond) {
    game::Player* p = start_hud_and_player(20);
    EXPECT_EQ(hud->hp_text()->get_text(), "20 / 100");
    run_for(0.3);
    EXPECT_DOUBLE_EQ(bar(), 38.0);

    p->set_hp(50);
    EXPECT_TRUE(hud->bar_tween_running());
    EXPECT_EQ(hud->hp_text()->get_text(), "50 / 100");
    frame();
    EXPECT_GT(bar(), 38.0);
    EXPECT_LT(bar(), 61.0);
    run_for(0.25);
    EXPECT_DOUBLE_EQ(bar(), 61.0);
    EXPECT_FALSE(hud->bar_tween_running());

    // A second change stops the running tween and starts from where the bar stands.
    p->set_hp(100);
    frame();
    p->set_hp(0);
    run_for(0.25);
    EXPECT_DOUBLE_EQ(bar(), 23.0);
}

TEST_F(UITest, WhilePausedTheBarTakesItsValueAtOnce) {
    game::Player* p = start_hud_and_player();
    run_for(0.3);
    tree->set_paused(true);
    p->set_hp(25);
    EXPECT_DOUBLE_EQ(bar(), 42.0);
    EXPECT_FALSE(hud->bar_tween_running());
    EXPECT_EQ(hud->hp_text()->get_text(), "25 / 100");
    tree->set_paused(false);
}

TEST_F(UITest, MaximumIsReadAfreshOnEveryChange) {
    game::Player* p = start_hud_and_player();
    p->max_hp = 200;
    p->set_hp(100);
    EXPECT_EQ(hud->max_hp(), 200);
    EXPECT_EQ(hud->hp_text()->get_text(), "100 / 200");
    EXPECT_DOUBLE_EQ(hud->low_hp_ratio(), 0.5);
}

TEST_F(UITest, VeilPulsesWithTheClockWhileHealthIsLow) {
    game::Player* p = start_hud_and_player();
    now_msec = 196;
    frame();
    EXPECT_EQ(hud->low_hp_feedback()->modulate.a, 0.0f);

    p->set_hp(25);  // exactly a quarter
    frame();
    EXPECT_NEAR(hud->low_hp_feedback()->modulate.a, 0.07, 1e-5);
    now_msec = 589;
    frame();
    EXPECT_NEAR(hud->low_hp_feedback()->modulate.a, 0.025, 1e-5);

    p->set_hp(0);  // the run is over: no pulse
    frame();
    EXPECT_EQ(hud->low_hp_feedback()->modulate.a, 0.0f);
}

}  // namespace
