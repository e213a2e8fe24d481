// The HUD: the health bar's values and tween, the HP text, the low-health pulse, the weapon strip
// and the name flash.
#include "src/ui/UI.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "../../scenes/characters/CombatTestSupport.h"
#include "engine/core/SceneRegistry.h"
#include "engine/ui/BoxContainer.h"
#include "engine/ui/ColorRect.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextureProgressBar.h"
#include "scenes/characters/HeldWeapon.h"
#include "scenes/items/InventoryItem.h"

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

// --- the weapon strip ---

// A carried weapon with a picture of its own and a display name.
struct StripWeapon : eng::Node2D, game::HeldWeapon {
    StripWeapon(std::string name, std::string shown)
        : eng::Node2D(std::move(name)), picture(eng::texture_from_image(eng::Image(2, 2))), display(std::move(shown)) {}
    void get_input() override {}
    void move(eng::Vec2) override {}
    void set_held_state(bool) override {}
    void cancel_attack() override {}
    bool is_busy() const override { return false; }
    void drop_at_global(eng::Vec2) override {}
    eng::TextureRef get_texture() const override { return picture; }
    std::string get_display_name() const override { return display; }
    std::string get_ability_name() const override { return ""; }
    eng::TextureRef get_ability_icon_texture() const override { return picture; }
    eng::TextureRef picture;
    std::string display;
};

class UIStripTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        use_in_run_scenes();  // the cell scene
    }
    // The HUD and a player carrying three weapons (the first equipped), as a floor starts.
    game::Player* start_with_three() {
        sd().start_new_slot(0);
        sd().run_rooms = 1;
        hud = static_cast<UI*>(scene()->add_child(std::make_unique<UI>()));
        auto p = game::make_player_scene();
        eng::Node2D* box = p->weapons();
        while (box->get_child_count() > 0) box->remove_child(box->get_child(0));
        for (const char* name : {"Sword", "BattleAxe", "Crossbow"})
            box->add_child(std::make_unique<StripWeapon>(name, std::string(name) + " shown"));
        hud->connect_player(*p);
        auto* player = static_cast<game::Player*>(scene()->add_child(std::move(p)));
        frame();
        return player;
    }
    std::vector<bool> selected() const {
        std::vector<bool> out;
        for (int i = 0; i < hud->cell_count(); ++i) out.push_back(hud->cell(i)->is_selected());
        return out;
    }
    void click_cell(int i) {
        const eng::Vec2 at = hud->cell(i)->get_screen_rect().center();
        send(eng::InputEvent::mouse_button(eng::MouseButton::Left, true, at));
        send(eng::InputEvent::mouse_button(eng::MouseButton::Left, false, at));
    }
    float name_alpha() const { return hud->weapon_name()->modulate.a; }
};

TEST_F(UIStripTest, CellsFollowTheAnnouncementsInContainerOrder) {
    game::Player* p = start_with_three();
    ASSERT_EQ(hud->cell_count(), 3);
    EXPECT_TRUE(hud->strip_panel()->is_visible());
    EXPECT_EQ(selected(), (std::vector<bool>{true, false, false}));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(hud->cell(i)->get_texture(),
                  dynamic_cast<game::HeldWeapon*>(p->weapons()->get_child(size_t(i)))->get_texture());
    EXPECT_EQ(hud->cell(1)->modulate, game::InventoryItem::DESELECTED_TINT);
    EXPECT_EQ(hud->cell(0)->modulate, eng::Color(1, 1, 1, 1));

    p->weapon_switched.emit(0, -1);  // nothing equipped
    EXPECT_EQ(selected(), (std::vector<bool>{false, false, false}));

    // A drop frees its cell and the ones behind move up; a place outside the strip is ignored.
    eng::TextureRef last = hud->cell(2)->get_texture();
    hud->_on_Player_weapon_dropped(1);
    ASSERT_EQ(hud->cell_count(), 2);
    EXPECT_EQ(hud->cell(1)->get_texture(), last);
    hud->_on_Player_weapon_dropped(2);
    hud->_on_Player_weapon_dropped(-1);
    EXPECT_EQ(hud->cell_count(), 2);
    hud->_on_Player_weapon_dropped(0);
    hud->_on_Player_weapon_dropped(0);
    EXPECT_EQ(hud->cell_count(), 0);
    EXPECT_FALSE(hud->strip_panel()->is_visible());
}

TEST_F(UIStripTest, AClickOnACellEquipsItsWeaponAndFlashesTheName) {
    game::Player* p = start_with_three();
    // The floor's start announces the equipped weapon: its name flashes.
    EXPECT_EQ(hud->weapon_name()->get_text(), "Sword shown");
    EXPECT_EQ(name_alpha(), 1.0f);
    run_for(1.5);
    EXPECT_EQ(name_alpha(), 0.0f);

    click_cell(2);
    EXPECT_EQ(p->get_equipped_weapon_index(), 2);
    EXPECT_EQ(selected(), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(hud->weapon_name()->get_text(), "Crossbow shown");
    EXPECT_EQ(name_alpha(), 1.0f);

    // A second click inside the switch's debounce is refused: the highlight stays.
    click_cell(0);
    EXPECT_EQ(p->get_equipped_weapon_index(), 2);
    EXPECT_EQ(selected(), (std::vector<bool>{false, false, true}));

    run_for(0.8);
    EXPECT_EQ(name_alpha(), 1.0f);  // still held
    run_for(0.25);
    EXPECT_GT(name_alpha(), 0.0f);
    EXPECT_LT(name_alpha(), 1.0f);
    run_for(0.2);
    EXPECT_EQ(name_alpha(), 0.0f);
    EXPECT_FALSE(hud->name_flash_running());
}

TEST_F(UIStripTest, EquippingWhilePausedMovesTheHighlightAndCutsTheFlash) {
    game::Player* p = start_with_three();
    run_for(0.2);
    click_cell(1);
    EXPECT_TRUE(hud->name_flash_running());
    tree->set_paused(true);
    p->equip_weapon_index_from_pause(2);
    EXPECT_EQ(selected(), (std::vector<bool>{false, false, true}));
    EXPECT_FALSE(hud->name_flash_running());
    EXPECT_EQ(name_alpha(), 0.0f);
    tree->set_paused(false);
}

TEST_F(UIStripTest, ACellSceneThatIsNoPictureControlAddsNothing) {
    start_with_three();
    eng::SceneRegistry::global().add(game::InventoryItem::SCENE_PATH, [] { return std::make_unique<eng::Node>("Odd"); });
    hud->_on_Player_weapon_picked_up(eng::texture_from_image(eng::Image(2, 2)));
    EXPECT_EQ(hud->cell_count(), 3);
    use_in_run_scenes();  // the real cell again for the tests after this one
}

}  // namespace
