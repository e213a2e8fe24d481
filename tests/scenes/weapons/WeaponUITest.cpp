// The ability icon: its place and manners, the fallback pictures, the countdown with its one
// flash, and which presses ask for the ability.
#include "scenes/weapons/WeaponUI.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneTree.h"
#include "engine/io/Resources.h"
#include "engine/os/OS.h"
#include "engine/render/Node2D.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextureProgressBar.h"
#include "support/TestWorld.h"

using namespace eng;
using game::WeaponUI;

namespace {

// A test world (the game's content roots, the platform's own feature tags) with a plain scene.
class WeaponIcon : public qvtest::WorldTest {
protected:
    void SetUp() override { use_plain_scene("Game"); }
    // The layer under a weapon of the given name, made ready.
    WeaponUI* add_icon(const std::string& owner, TextureRef picture = nullptr) {
        // The weapon's node name is what picks the fallback picture, which is why each test
        // chooses its owner by name alone.
        auto weapon = std::make_unique<Node2D>(owner);
        auto* ui = weapon->add_child_new<WeaponUI>();
        // The picture goes in before the layer enters the tree, so the choice between it and a
        // fallback is made with the picture already in place.
        if (picture) ui->ability_icon()->set_under_texture(picture);
        // Each under a holder of its own, so that weapons of one name keep it.
        auto holder = std::make_unique<Node2D>("Holder");
        holder->add_child(std::move(weapon));
        // Entering the tree comes last and brings up holder, weapon and layer together. The scene
        // then owns them, so the returned pointer lives as long as the scene keeps the holder.
        tree->current_scene()->add_child(std::move(holder));
        return ui;
    }
    bool press(InputEvent ev) { return tree->push_input(ev); }
};

TEST_F(WeaponIcon, SitsInTheBottomRightCornerAndKeepsItsClicks) {
    WeaponUI* ui = add_icon("Sword");
    TextureProgressBar* icon = ui->ability_icon();
    EXPECT_EQ(ui->get_name(), "UI");
    EXPECT_EQ(icon->get_name(), "AbilityIcon");
    // The rectangle runs from 442 to 470 across and from 232 to 260 down; the press test's point
    // (455, 245) lies inside it.
    EXPECT_EQ(icon->get_screen_rect(), Rect2(442, 232, 28, 28));
    EXPECT_EQ(icon->get_mouse_filter(), MouseFilter::Stop);
    EXPECT_EQ(icon->get_focus_mode(), FocusMode::None);
    EXPECT_EQ(icon->get_tooltip_text(), "Active ability - click / right click");
    EXPECT_EQ(icon->fill_mode, FillMode::Clockwise);
    EXPECT_DOUBLE_EQ(icon->get_value(), 0.0);
    EXPECT_EQ(icon->tint_progress, WeaponUI::VEIL_TINT);
    ASSERT_NE(ui->cooldown_label(), nullptr);
    EXPECT_EQ(ui->cooldown_label()->get_text(), "");
    EXPECT_EQ(ui->cooldown_label()->get_mouse_filter(), MouseFilter::Ignore);
}

TEST_F(WeaponIcon, WithoutItsOwnPictureTheOwnersFallbackShows) {
    struct Case {
        const char* owner;
        const char* file;
    };
    for (Case c : {Case{"Crossbow", "iceB.png"}, Case{"StaffFire", "fireB.png"}, Case{"StaffWater", "iceB.png"},
                   Case{"StaffEarth", "magicB.png"}, Case{"StaffLightning", "lightningB.png"},
                   Case{"WarHammer", "swingB.png"}, Case{"Sword", "swingB.png"}}) {
        WeaponUI* ui = add_icon(c.owner);
        TextureRef shown = ui->ability_icon()->get_under_texture();
        ASSERT_NE(shown, nullptr) << c.owner;
        EXPECT_EQ(shown->resource_path(), std::string(WeaponUI::FALLBACK_FOLDER) + c.file) << c.owner;
        // The veil is drawn with the same picture as the icon below it, so both textures must be
        // one object.
        EXPECT_EQ(ui->ability_icon()->get_progress_texture(), shown) << c.owner;
    }
    // A placeholder counts as none; a real picture stays.
    auto placeholder = std::make_shared<Texture>(Image(4, 4), "assets/sprites/ui/white.png");
    // This texture and the next are both blank 4x4 images and differ only in path, so the path
    // alone marks a placeholder.
    EXPECT_EQ(add_icon("StaffFire", placeholder)->ability_icon()->get_under_texture()->resource_path(),
              std::string(WeaponUI::FALLBACK_FOLDER) + "fireB.png");
    auto own = std::make_shared<Texture>(Image(4, 4), "assets/sprites/ui/own.png");
    EXPECT_EQ(add_icon("StaffFire", own)->ability_icon()->get_under_texture(), own);
}

TEST_F(WeaponIcon, CountsDownWholeSecondsThenFlashesOnce) {
    WeaponUI* ui = add_icon("Sword");
    TextureProgressBar* icon = ui->ability_icon();
    ui->recharge_ability_animation(3.2);
    EXPECT_DOUBLE_EQ(icon->get_value(), 100.0);
    std::vector<std::string> texts{ui->cooldown_label()->get_text()};
    int flashes = 0;
    bool bright = false;
    // Starts outside the bar's range, so a sample that is never taken fails the check at the end.
    double value_at_half = -1.0;
    // 240 frames of 1/60 s make 4 s, leaving 0.8 s after the recharge for the flash to rise and
    // fade.
    for (int i = 0; i < 4 * 60; ++i) {
        frames(1);
        const std::string t = ui->cooldown_label()->get_text();
        // Only changes are kept, so the list holds the order of the texts and not one entry per
        // frame.
        if (t != texts.back()) texts.push_back(t);
        const bool now_bright = icon->modulate.r > 1.0f;
        // Counts the step from normal to bright, so a flash lasting several frames adds one.
        flashes += now_bright && !bright;
        bright = now_bright;
        // Index 95 is the 96th frame, and 96 / 60 = 1.6 s.
        if (i == 95) value_at_half = icon->get_value();
    }
    // Seconds are rounded up: 3.2 s left reads "4", "1" stays through the last second, and the
    // text is empty at zero.
    EXPECT_EQ(texts, (std::vector<std::string>{"4", "3", "2", "1", ""}));
    EXPECT_EQ(flashes, 1);
    EXPECT_NEAR(value_at_half, 50.0, 1.0);  // 1.6 s of 3.2
    EXPECT_DOUBLE_EQ(icon->get_value(), 0.0);
    EXPECT_EQ(icon->modulate, Color(1, 1, 1, 1));
}

TEST_F(WeaponIcon, AZeroCooldownShowsNothingAndDoesNotFlash) {
    WeaponUI* ui = add_icon("Sword");
    TextureProgressBar* icon = ui->ability_icon();
    ui->recharge_ability_animation(0.0);
    EXPECT_EQ(ui->cooldown_label()->get_text(), "");
    for (int i = 0; i < 30; ++i) {
        frames(1);
        // Checked on each frame, since a short flash could be over before a single check at the
        // end.
        EXPECT_LE(icon->modulate.r, 1.0f);
    }
    EXPECT_DOUBLE_EQ(icon->get_value(), 0.0);

    // The remaining time and the full length come in directly here: 3 of 6 s is half a veil, with
    // no animation to wait for.
    ui->set_cooldown_remaining(3.0, 6.0);
    EXPECT_DOUBLE_EQ(icon->get_value(), 50.0);
    EXPECT_EQ(ui->cooldown_label()->get_text(), "3");
    ui->set_cooldown_remaining(0.0, 6.0);
    EXPECT_DOUBLE_EQ(icon->get_value(), 0.0);
    EXPECT_EQ(ui->cooldown_label()->get_text(), "");
}

TEST_F(WeaponIcon, ALeftPressOrATouchAsksForTheAbilityARightClickDoesNot) {
    WeaponUI* ui = add_icon("Sword");
    int asked = 0;
    ui->ability_pressed.connect([&] { ++asked; });
    const Vec2 on_icon{455, 245};
    // The icon takes the right press, so it goes no further, yet no request for the ability
    // follows.
    EXPECT_TRUE(press(InputEvent::mouse_button(MouseButton::Right, true, on_icon)));
    press(InputEvent::mouse_button(MouseButton::Right, false, on_icon));
    EXPECT_EQ(asked, 0);
    EXPECT_TRUE(press(InputEvent::mouse_button(MouseButton::Left, true, on_icon)));
    press(InputEvent::mouse_button(MouseButton::Left, false, on_icon));
    EXPECT_EQ(asked, 1);
    press(InputEvent::touch(0, true, on_icon));
    // The touch adds exactly one request, so one tap cannot ask twice.
    press(InputEvent::touch(0, false, on_icon));
    EXPECT_EQ(asked, 2);
    // This point is outside the icon's rectangle, so the count must stay at two.
    press(InputEvent::mouse_button(MouseButton::Left, true, {20, 20}));
    EXPECT_EQ(asked, 2);
}

TEST_F(WeaponIcon, OnTouchDevicesItHidesAndLetsPressesThrough) {
    // Set before the layer is built, so its setup already sees a touch device.
    OS::get().set_feature("mobile", true);
    WeaponUI* ui = add_icon("Sword");
    EXPECT_FALSE(ui->ability_icon()->is_visible());
    EXPECT_EQ(ui->ability_icon()->get_mouse_filter(), MouseFilter::Ignore);
    ui->recharge_ability_animation(0.5);
    // 60 frames are one second, twice the recharge, so the countdown has run out before the colour
    // is read.
    for (int i = 0; i < 60; ++i) frames(1);
    EXPECT_EQ(ui->ability_icon()->modulate, Color(1, 1, 1, 1));  // no flash
}

}  // namespace
