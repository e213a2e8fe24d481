// The touch controls: the sticks' vectors at each touch scale, which touches they take and which
// they leave, the attack hold, the buttons' vibrations and taps, the settings, pauses and the
// end of the floor.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/io/Files.h"
#include "engine/os/OS.h"
#include "engine/render/CanvasLayer.h"
#include "engine/render/Node2D.h"
#include "engine/ui/BoxContainer.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextureRect.h"
#include "null/NullPlatform.h"
#include "src/services/SettingsFile.h"
#include "src/ui/MobileControls.h"
#include "src/ui/TouchButton.h"
#include "support/TestWorld.h"

namespace {

using eng::InputEvent;
using eng::Vec2;
using game::MobileControls;

// The centres in screen coordinates. The left one is (56, 214): its unscaled 68 px square starts
// at (22, 180), and 22 + 34 = 56.
constexpr Vec2 LEFT = MobileControls::LEFT_STICK_CENTER;
constexpr Vec2 RIGHT = MobileControls::RIGHT_STICK_CENTER;

void expect_near(Vec2 got, Vec2 want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 1e-4f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-4f) << what;
}

TEST(MobileControlsRules, FullDeflectionAndDeadzoneFollowTheTouchScale) {
    struct Case {
        float scale, full_px, deadzone_px;
    };
    // Full deflection is 34 px times the scale, and the deadzone is 0.18 of that. At scale 1.25
    // this gives 34 x 1.25 = 42.5 px and 42.5 x 0.18 = 7.65 px.
    for (const Case& c : {Case{0.8f, 27.2f, 4.896f}, Case{1.0f, 34.0f, 6.12f}, Case{1.25f, 42.5f, 7.65f}}) {
        SCOPED_TRACE(c.scale);
        const Vec2 o{100, 100};
        EXPECT_NEAR(MobileControls::stick_vector(o + Vec2{c.full_px, 0}, o, c.scale).length(), 1.0f, 1e-5f);
        EXPECT_NEAR(MobileControls::stick_vector(o + Vec2{0, c.full_px / 2}, o, c.scale).y, 0.5f, 1e-5f);
        EXPECT_EQ(MobileControls::stick_vector(o + Vec2{c.deadzone_px - 0.01f, 0}, o, c.scale), Vec2{});
        // The length is not stretched to start from 0 at the edge of the deadzone: it jumps from
        // exactly 0 to 0.18 as the finger crosses the edge.
        EXPECT_NEAR(MobileControls::stick_vector(o - Vec2{c.deadzone_px + 0.01f, 0}, o, c.scale).length(),
                    0.18f, 1e-3f);
        // Far outside the stick the vector keeps its direction, capped at 1.
        expect_near(MobileControls::stick_vector(o + Vec2{0, -300}, o, c.scale), {0, -1}, "capped");
    }
}

class MobileControlsTest : public qvtest::WorldTest {
protected:
    void SetUp() override {
        // Installed before any controls are added, so that their vibrations land in this
        // platform's list, where the tests read them.
        eng::OS::get().set_platform(&platform);
        scene = use_plain_scene();
    }
    // OS is a singleton and the platform a member of the fixture, so the pointer must be cleared
    // before the platform is destroyed.
    void TearDown() override { eng::OS::get().set_platform(nullptr); }

    // The scene owns the node. The settings are read as the node joins the tree, so a test stores
    // them first or calls reload_settings() afterwards.
    MobileControls* add_controls() {
        return static_cast<MobileControls*>(scene->add_child(std::make_unique<MobileControls>()));
    }
    void store_settings(const std::string& text) {
        ASSERT_TRUE(eng::write_file_atomic(game::settings::path(), text));
    }

    // The three finger helpers return whether the event was taken. False means that it is left for
    // whatever else listens to touches.
    bool down(int finger, Vec2 p) { return send(InputEvent::touch(finger, true, p)); }
    bool drag(int finger, Vec2 p) { return send(InputEvent::drag(finger, p)); }
    bool up(int finger, Vec2 p) { return send(InputEvent::touch(finger, false, p)); }
    // A finger's tap on a button: down and up at its centre.
    void tap(MobileControls* c, const std::string& node, int finger = 3) {
        game::TouchButton* b = c->button(node);
        ASSERT_NE(b, nullptr) << node;
        // The centre comes from the button's rectangle on screen, so the tap still hits after the
        // touch scale has resized the button or a test has moved it.
        const Vec2 at = b->get_screen_rect().center();
        down(finger, at);
        up(finger, at);
    }
    static Vec2 knob_offset(eng::TextureRect* knob) {
        // The position of the knob's corner when it sits centred in the stick. Subtracting it
        // makes a resting knob read as (0, 0). The result is in the stick's own frame, before the
        // touch scale.
        const float rest = (MobileControls::STICK_SIZE - MobileControls::KNOB_SIZE) / 2;
        return knob->get_position() - Vec2{rest, rest};
    }
    static bool attack_held() { return eng::Input::get().is_action_pressed(MobileControls::ATTACK_ACTION); }
    // The buttons press an action only if the input map has it, so tests that look at actions call
    // this first. One test leaves it out to show the other case.
    static void add_in_run_actions() {
        for (const char* a :
             {"ui_attack", "dash", "ui_active_ability", "ui_throw", "ui_previous_weapon", "ui_next_weapon"})
            eng::Input::get().add_action(a);
    }

    eng::NullPlatform platform;
    eng::Node2D* scene = nullptr;
};

TEST_F(MobileControlsTest, SetsUpOneLayerWithItsNodesAndFallbacks) {
    MobileControls* c = add_controls();
    EXPECT_EQ(c->layer, 90);
    EXPECT_EQ(c->get_process_mode(), eng::ProcessMode::Always);
    EXPECT_TRUE(c->is_in_group(MobileControls::GROUP));
    for (const char* path : {"LeftStick/Knob", "RightStick/Knob", "DashButton", "AbilityButton",
                             "AbilityName", "CenterButtons/PrevWeaponButton", "CenterButtons/ThrowButton",
                             "CenterButtons/NextWeaponButton", "PauseButton", "MapButton"})
        EXPECT_NE(c->get_node(path), nullptr) << path;
    EXPECT_EQ(c->left_stick()->get_mouse_filter(), eng::MouseFilter::Pass);
    EXPECT_EQ(c->right_knob()->get_mouse_filter(), eng::MouseFilter::Pass);
    for (const auto& spec : MobileControls::BUTTONS)
        EXPECT_EQ(c->button(spec.node)->get_focus_mode(), eng::FocusMode::None) << spec.node;
    // Without a player: the fallbacks.
    EXPECT_EQ(c->ability_name()->get_text(), "Skill");
    EXPECT_EQ(c->button("AbilityButton")->get_text(), "SKILL");
    EXPECT_EQ(c->button("AbilityButton")->get_icon(), nullptr);
    // The sticks where the layout puts them, knobs centred.
    EXPECT_EQ(c->left_stick()->get_screen_rect(), eng::Rect2(22, 180, 68, 68));
    EXPECT_EQ(c->right_stick()->get_screen_rect(), eng::Rect2(390, 180, 68, 68));
    expect_near(knob_offset(c->left_knob()), {}, "left knob");

    // A second copy frees itself.
    MobileControls* second = add_controls();
    // The second copy joins the tree and just marks itself for deletion. It is gone after the next
    // frame, which is why the group is counted after frame().
    EXPECT_TRUE(second->is_queued_for_deletion());
    frame();
    EXPECT_EQ(tree->group_size(MobileControls::GROUP), 1u);
    EXPECT_EQ(tree->get_first_node_in_group(MobileControls::GROUP), c);
}

TEST_F(MobileControlsTest, SettingsComeFromTheFileAndScaleTheSticksAndTwoButtons) {
    struct Case {
        const char* file;  // null: no file
        bool aim_assist, haptics;
        float scale;
    };
    // The scale is clamped to 0.8-1.25. A missing switch defaults to true, but one that is present
    // with another type, such as 1 or "true", reads as false.
    const Case cases[] = {
        {nullptr, true, true, 1.0f},
        {"[mobile]\ntouch_scale = 2.0\n", true, true, 1.25f},
        {"[mobile]\ntouch_scale = 0.5\naim_assist = false\n", false, true, 0.8f},
        {"[mobile]\nhaptics = 1\naim_assist = \"true\"\n", false, false, 1.0f},  // only the boolean true
        {"[mobile]\ntouch_scale = 1.1\nhaptics = true\n", true, true, 1.1f},
    };
    // One node goes through all the cases, so each scale must apply to the base size and not to
    // the last result. After 1.25, a scale of 0.8 has to give 68 x 0.8 = 54.4 px, not 85 x 0.8 =
    // 68.
    MobileControls* c = add_controls();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.file ? k.file : "no file");
        std::error_code ec;
        std::filesystem::remove(game::settings::path(), ec);
        if (k.file) store_settings(k.file);
        c->reload_settings();
        EXPECT_EQ(c->is_aim_assist_enabled(), k.aim_assist);
        EXPECT_EQ(c->haptics_enabled(), k.haptics);
        EXPECT_FLOAT_EQ(c->touch_scale(), k.scale);
        // About their centres: the left stick stays centred on its place.
        const eng::Rect2 left = c->left_stick()->get_screen_rect();
        EXPECT_NEAR(left.size.x, 68 * k.scale, 1e-3f);
        // Growing about the centre moves the edges: at 1.25 the stick is 85 px wide and its left
        // edge goes from 22 to 13.5, while the centre stays at 56. Scaling from the corner would
        // shift the point that the vectors are measured from.
        expect_near(left.center(), LEFT, "left stick centre");
        EXPECT_NEAR(c->right_stick()->get_screen_rect().size.x, 68 * k.scale, 1e-3f);
        EXPECT_NEAR(c->button("DashButton")->get_screen_rect().size.x, 28 * k.scale, 1e-3f);
        EXPECT_NEAR(c->button("AbilityButton")->get_screen_rect().size.y, 28 * k.scale, 1e-3f);
        // The throw and pause buttons keep their sizes of 24 and 18 px at each scale.
        EXPECT_NEAR(c->button("ThrowButton")->get_screen_rect().size.x, 24, 1e-3f);
        EXPECT_NEAR(c->button("PauseButton")->get_screen_rect().size.x, 18, 1e-3f);
    }
}

TEST_F(MobileControlsTest, TheLeftStickMovesFollowsADragOffTheStickAndRestsOnLift) {
    store_settings("[mobile]\ntouch_scale = 1.25\n");
    MobileControls* c = add_controls();
    // 21.25 px is half of the 42.5 px that make full deflection at this scale.
    EXPECT_TRUE(down(1, LEFT + Vec2{21.25f, 0}));
    EXPECT_EQ(c->left_finger(), 1);
    expect_near(c->get_move_vector(), {0.5f, 0}, "half way at scale 1.25");
    // The knob moves v x 34 in the stick's frame (x 1.25 on screen).
    expect_near(knob_offset(c->left_knob()), {17, 0}, "knob");
    EXPECT_FALSE(attack_held());

    EXPECT_TRUE(drag(1, LEFT + Vec2{0, 200})) << "a drag far off the stick still steers it";
    expect_near(c->get_move_vector(), {0, 1}, "capped at 1");
    expect_near(knob_offset(c->left_knob()), {0, 34}, "knob at the rim");
    // (3, 3) is about 4.2 px from the centre, inside the 7.65 px deadzone. The vector drops to
    // zero, yet the finger still holds the stick.
    EXPECT_TRUE(drag(1, LEFT + Vec2{3, 3}));
    EXPECT_EQ(c->get_move_vector(), Vec2{}) << "inside the deadzone";

    EXPECT_FALSE(drag(5, LEFT)) << "a drag of another finger is left alone";
    // What counts is the finger that holds the stick, not where it lifts: this lift is off centre
    // and still resets the vector, the knob and the finger id.
    EXPECT_TRUE(up(1, LEFT + Vec2{30, 0}));
    EXPECT_EQ(c->left_finger(), -1);
    EXPECT_EQ(c->get_move_vector(), Vec2{});
    expect_near(knob_offset(c->left_knob()), {}, "knob back at the centre");
    EXPECT_FALSE(up(1, LEFT)) << "a lift that holds no stick is not taken";
}

TEST_F(MobileControlsTest, TheRightStickAimsAndHoldsTheAttackUntilItsFingerLifts) {
    add_in_run_actions();
    MobileControls* c = add_controls();
    EXPECT_EQ(c->get_aim_direction(), (Vec2{1, 0})) << "right until the first aim";
    // Screen y grows downwards, so -20 points up. The push is about 0.59 of full deflection, but
    // the aim is kept as a direction of length 1.
    EXPECT_TRUE(down(2, RIGHT + Vec2{0, -20}));
    EXPECT_TRUE(c->is_attack_touch_active());
    EXPECT_TRUE(attack_held());
    expect_near(c->get_aim_direction(), {0, -1}, "aim up");
    // (-3, 4) is 5 px long, under the 6.12 px deadzone at scale 1. The aim is left as it was and
    // not set to zero, so an attack still has a direction.
    EXPECT_TRUE(drag(2, RIGHT + Vec2{-3, 4}));
    expect_near(c->get_aim_direction(), {0, -1}, "the deadzone keeps the last aim");
    EXPECT_TRUE(c->is_attack_touch_active()) << "resting in the deadzone still attacks";
    EXPECT_EQ(c->get_move_vector(), Vec2{}) << "the right stick never moves";
    EXPECT_TRUE(drag(2, RIGHT + Vec2{-30, 30}));
    expect_near(c->get_aim_direction(), Vec2{-1, 1}.normalized(), "aim down-left");
    EXPECT_TRUE(up(2, RIGHT));
    EXPECT_FALSE(c->is_attack_touch_active());
    EXPECT_FALSE(attack_held());
    expect_near(c->get_aim_direction(), Vec2{-1, 1}.normalized(), "the aim outlasts the lift");
    expect_near(knob_offset(c->right_knob()), {}, "knob centred");
}

TEST_F(MobileControlsTest, ButtonsOverASticksBeatItHiddenOnesDoNotAndOtherTouchesPass) {
    add_in_run_actions();
    MobileControls* c = add_controls();
    game::TouchButton* dash = c->button("DashButton");
    // The button is 28 px wide at scale 1, so stepping back 14 px each way puts its centre on the
    // stick's centre.
    dash->set_position(LEFT - Vec2{14, 14});  // moved over the left stick's centre
    EXPECT_TRUE(down(0, LEFT)) << "the button takes it";
    EXPECT_EQ(c->left_finger(), -1);
    EXPECT_TRUE(eng::Input::get().is_action_pressed("dash"));
    up(0, LEFT);
    dash->hide();
    EXPECT_TRUE(down(0, LEFT)) << "a hidden button blocks nothing";
    EXPECT_EQ(c->left_finger(), 0);

    EXPECT_TRUE(down(1, RIGHT));
    // A stick belongs to the first finger that took it. A later one must not replace it, or the
    // drags of the first would stop steering.
    EXPECT_FALSE(down(2, LEFT + Vec2{5, 5})) << "a third finger on a held stick passes on";
    EXPECT_FALSE(down(4, RIGHT + Vec2{5, 5}));
    EXPECT_EQ(c->left_finger(), 0);
    EXPECT_EQ(c->right_finger(), 1);
    // The point lies between the sticks, which cover x 22-90 and 390-458, and above them, since
    // they begin at y 180.
    EXPECT_FALSE(down(5, {240, 120})) << "a touch on nothing passes on (world taps, the HUD)";
    EXPECT_FALSE(drag(5, {250, 120}));
    EXPECT_FALSE(up(5, {250, 120}));
}

TEST_F(MobileControlsTest, EachButtonVibratesThenActsAndTheTapLetsGoAfter45Ms) {
    add_in_run_actions();
    MobileControls* c = add_controls();
    struct Case {
        const char* node;
        int ms;
        const char* action;
    };
    for (const Case& k :
         {Case{"DashButton", 16, "dash"}, Case{"AbilityButton", 20, "ui_active_ability"},
          Case{"ThrowButton", 12, "ui_throw"}, Case{"PrevWeaponButton", 10, "ui_previous_weapon"},
          Case{"NextWeaponButton", 10, "ui_next_weapon"}}) {
        SCOPED_TRACE(k.node);
        const size_t before = platform.vibrations().size();
        // Down and up arrive with no frame in between. The action still reads as pressed
        // afterwards because the tap is held on a timer instead of ending with the lift.
        tap(c, k.node);
        ASSERT_EQ(platform.vibrations().size(), before + 1);
        EXPECT_EQ(platform.vibrations().back(), k.ms);
        EXPECT_TRUE(eng::Input::get().is_action_pressed(k.action));
        EXPECT_EQ(c->held_taps(), std::vector<std::string>{k.action});
        frame(0.04);
        EXPECT_TRUE(eng::Input::get().is_action_pressed(k.action)) << "held for 0.045 s";
        // 0.04 + 0.01 = 0.05 s, which is past the 0.045 s hold, so this frame releases the action.
        frame(0.01);
        EXPECT_FALSE(eng::Input::get().is_action_pressed(k.action));
        EXPECT_TRUE(c->held_taps().empty());
    }
    // A map button with no minimap in the scene, and a pause button with no menu: only the buzz.
    tap(c, "MapButton");
    tap(c, "PauseButton");
    EXPECT_EQ(platform.vibrations().back(), 10);
    // The map was tapped first, so its 8 ms comes just before the pause button's 10 ms in the
    // list.
    EXPECT_EQ(platform.vibrations()[platform.vibrations().size() - 2], 8);
    c->vibrate_damage();
    EXPECT_EQ(platform.vibrations().back(), 32);
}

TEST_F(MobileControlsTest, AMissingActionIsNotPressedAndHapticsOffStillsEveryBuzz) {
    MobileControls* c = add_controls();  // the map holds no in-run action at all
    tap(c, "DashButton");
    EXPECT_EQ(platform.vibrations(), std::vector<int>{16}) << "the vibration comes first";
    // The tap must not create the action. With nothing pressed, no hold is recorded either, so
    // there is no later release to run.
    EXPECT_FALSE(eng::Input::get().has_action("dash"));
    EXPECT_TRUE(c->held_taps().empty());

    store_settings("[mobile]\nhaptics = false\n");
    c->reload_settings();
    add_in_run_actions();
    tap(c, "DashButton");
    tap(c, "MapButton");
    c->vibrate_damage();
    // The list still holds just the first tap's entry, so neither the two buttons nor the damage
    // buzz added one after haptics went off.
    EXPECT_EQ(platform.vibrations(), std::vector<int>{16});
    EXPECT_TRUE(eng::Input::get().is_action_pressed("dash")) << "the button still acts";
}

TEST_F(MobileControlsTest, WhilePausedTouchesAreIgnoredSticksLetGoAndTapsStillRelease) {
    add_in_run_actions();
    MobileControls* c = add_controls();
    down(1, LEFT + Vec2{20, 0});
    down(2, RIGHT + Vec2{20, 0});
    tap(c, "DashButton");
    tree->set_paused(true);  // a dialog opens mid-attack
    // The sticks let go while this frame is processed, which needs the layer's Always mode: a node
    // that stops with the tree would keep the attack pressed.
    frame(0.02);
    EXPECT_EQ(c->left_finger(), -1);
    EXPECT_EQ(c->right_finger(), -1);
    EXPECT_EQ(c->get_move_vector(), Vec2{});
    EXPECT_FALSE(attack_held()) << "no attack outlasts the dialog";
    EXPECT_FALSE(down(3, LEFT)) << "touches are ignored while paused";
    EXPECT_EQ(c->left_finger(), -1);
    EXPECT_FALSE(up(1, LEFT)) << "so are lifts";
    // 0.02 + 0.03 = 0.05 s have now passed since the tap, all of it paused, so the hold timer must
    // run during a pause as well.
    frame(0.03);
    EXPECT_FALSE(eng::Input::get().is_action_pressed("dash")) << "the tap's release runs while paused";

    tree->set_paused(false);
    c->hide();
    EXPECT_FALSE(down(3, LEFT)) << "a hidden layer takes nothing";
    c->show();
    // The earlier fingers do not get their sticks back when the pause ends. A fresh touch is
    // needed, and the one sent to the hidden layer has left no claim on the stick.
    EXPECT_TRUE(down(4, LEFT)) << "after the pause a new touch takes the stick";
}

TEST_F(MobileControlsTest, LeavingTheSceneLetsGoOfSticksAndOfATapStillHeld) {
    add_in_run_actions();
    MobileControls* c = add_controls();
    // A touch on the exact centre gives no direction but is enough to hold the attack.
    down(2, RIGHT);
    tap(c, "NextWeaponButton");
    ASSERT_TRUE(attack_held());
    ASSERT_TRUE(eng::Input::get().is_action_pressed("ui_next_weapon"));
    // Keeping the returned pointer keeps the node alive, so it can still be queried below. The
    // pressed actions live in the Input singleton, which outlasts the scene, so an action not
    // released on leaving would stay pressed in the next one.
    std::unique_ptr<eng::Node> removed = scene->remove_child(c);  // the floor ends within 0.045 s
    EXPECT_FALSE(attack_held());
    EXPECT_FALSE(c->is_attack_touch_active());
    EXPECT_FALSE(eng::Input::get().is_action_pressed("ui_next_weapon"));
    EXPECT_TRUE(c->held_taps().empty());
}

}  // namespace
