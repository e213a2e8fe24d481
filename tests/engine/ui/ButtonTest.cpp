/*
 * Drives buttons through direct calls and through events pushed into a scene tree, then checks the
 * state, signals and focus that result. Tests that need a pointer or a key go through Fixture,
 * whose tree holds one canvas layer for the controls. Style copying and toggle groups need
 * neither, so those tests use buttons on the stack outside a tree. Signal handlers write to local
 * counters and logs by reference, and later steps build on the state that earlier ones left, so
 * the order of the steps matters.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneTree.h"
#include "engine/render/CanvasLayer.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckButton.h"

namespace eng {
namespace {

// Members are initialised in declaration order, and layer is built from tree.root(), so tree has
// to stay above layer.
struct Fixture {
    SceneTree tree;
    CanvasLayer* layer = tree.root()->add_child_new<CanvasLayer>("Layer");
    Button* make(const std::string& name, Rect2 r) {
        auto* b = layer->add_child_new<Button>(name, name);
        // Rect2 holds a position and a size while set_offsets takes the four edges: {10, 10, 40,
        // 12} becomes 10, 10, 50, 22. That is why the tests click at (20, 15).
        b->set_offsets(r.position.x, r.position.y, r.end().x, r.end().y);
        return b;
    }
    // The motion comes first so the pointer is already over the target when the press arrives. No
    // motion is sent between press and release, so release_at alone tells where the button was let
    // go.
    void click(Vec2 at, Vec2 release_at) {
        InputEvent move = InputEvent::mouse_motion(at);
        tree.push_input(move);
        InputEvent down = InputEvent::mouse_button(MouseButton::Left, true, at);
        tree.push_input(down);
        InputEvent up = InputEvent::mouse_button(MouseButton::Left, false, release_at);
        tree.push_input(up);
    }
};

TEST(Button, DrawStateFollowsDisabledPressedHoverFocusOrder) {
    Fixture f;
    Button* b = f.make("B", {10, 10, 40, 12});
    EXPECT_EQ(b->get_draw_state(), ButtonState::Normal);
    b->grab_focus();
    EXPECT_EQ(b->get_draw_state(), ButtonState::Focus);
    InputEvent hover = InputEvent::mouse_motion({20, 15});
    f.tree.push_input(hover);
    EXPECT_EQ(b->get_draw_state(), ButtonState::Hover);
    // Focus and hover stay in place from here on; each step adds a stronger condition on top of
    // the earlier ones, which is what proves the precedence.
    b->set_toggle_mode(true);
    b->set_pressed_no_signal(true);
    EXPECT_EQ(b->get_draw_state(), ButtonState::Pressed);
    b->set_disabled(true);
    EXPECT_EQ(b->get_draw_state(), ButtonState::Disabled);
    EXPECT_FALSE(b->has_focus());  // a disabled button gives its focus up
}

TEST(Button, LooksAndFontColoursCopyFromOneButtonToAnother) {
    Button a, b;
    StyleBox hover = StyleBox::flat({0.12f, 0.16f, 0.14f, 1}, 1, {0.4f, 0.58f, 0.46f, 1}, 4);
    a.set_style(ButtonState::Hover, hover);
    a.set_style(ButtonState::Focus, hover);
    a.set_font_color(ButtonState::Disabled, {0.3f, 0.3f, 0.3f, 1});
    a.set_font_size(9);
    b.copy_looks_from(a);
    // The cast needs the ButtonState values to run from 0 to kButtonStateCount - 1. States that
    // were not set above are compared too.
    for (int s = 0; s < kButtonStateCount; ++s) {
        EXPECT_EQ(b.get_style(ButtonState(s)), a.get_style(ButtonState(s))) << s;
        EXPECT_EQ(b.get_font_color(ButtonState(s)), a.get_font_color(ButtonState(s))) << s;
    }
    EXPECT_EQ(b.get_font_size(), 9);
    // Copies, not shared: changing one leaves the other.
    a.set_style(ButtonState::Hover, StyleBox::empty());
    EXPECT_EQ(b.get_style(ButtonState::Hover), hover);
}

TEST(Button, FiresOnReleaseOverItOrOnPressAsSet) {
    Fixture f;
    Button* b = f.make("B", {10, 10, 40, 12});
    int presses = 0;
    b->pressed.connect([&] { ++presses; });
    f.click({20, 15}, {20, 15});
    EXPECT_EQ(presses, 1);
    f.click({20, 15}, {200, 150});  // released elsewhere: nothing
    EXPECT_EQ(presses, 1);
    EXPECT_FALSE(b->is_pressing());
    b->set_action_mode(ActionMode::Press);
    InputEvent down = InputEvent::mouse_button(MouseButton::Left, true, {20, 15});
    f.tree.push_input(down);
    EXPECT_EQ(presses, 2);
    EXPECT_TRUE(down.handled);
    // In Press mode the press has already counted, so its release must not add a second one.
    InputEvent up = InputEvent::mouse_button(MouseButton::Left, false, {20, 15});
    f.tree.push_input(up);
    EXPECT_EQ(presses, 2);
    // Touch acts like the left button; the right button does nothing.
    InputEvent touch = InputEvent::touch(0, true, {20, 15});
    // The action mode is still Press, so the touch going down is enough to count.
    f.tree.push_input(touch);
    EXPECT_EQ(presses, 3);
    InputEvent right = InputEvent::mouse_button(MouseButton::Right, true, {20, 15});
    f.tree.push_input(right);
    EXPECT_EQ(presses, 3);
    b->set_disabled(true);
    f.click({20, 15}, {20, 15});
    EXPECT_EQ(presses, 3);
}

TEST(Button, ToggleGroupsAreExclusive) {
    auto group = std::make_shared<ButtonGroup>();
    Button a, b, c;
    std::vector<std::string> log;
    for (auto [btn, name] : {std::pair{&a, "a"}, std::pair{&b, "b"}, std::pair{&c, "c"}}) {
        btn->set_toggle_mode(true);
        btn->set_button_group(group);
        // n is the handler's own copy of the name, while log is shared by all three handlers, so
        // the entries show the order across buttons.
        btn->toggled.connect([&log, n = std::string(name)](bool on) { log.push_back(n + (on ? "+" : "-")); });
    }
    a.press();
    b.press();
    EXPECT_EQ(group->get_pressed_button(), &b);
    EXPECT_FALSE(a.is_pressed());
    // The old button reports its release before the new one reports its press.
    EXPECT_EQ(log, (std::vector<std::string>{"a+", "a-", "b+"}));
    // Pressing the pressed one keeps it pressed, unless the group allows unpressing.
    int pressed = 0;
    b.pressed.connect([&] { ++pressed; });
    b.press();
    EXPECT_TRUE(b.is_pressed());
    EXPECT_EQ(pressed, 1);
    group->allow_unpress = true;
    b.press();
    EXPECT_EQ(group->get_pressed_button(), nullptr);
    // Setting without a signal changes the state and tells nobody.
    log.clear();
    // Exclusiveness holds for silent changes too: pressing a releases c, although neither is
    // reported.
    c.set_pressed_no_signal(true);
    a.set_pressed_no_signal(true);
    EXPECT_TRUE(a.is_pressed());
    EXPECT_FALSE(c.is_pressed());
    EXPECT_TRUE(log.empty());
    a.set_pressed(false);
    EXPECT_EQ(log, (std::vector<std::string>{"a-"}));
}

TEST(Button, CheckButtonsToggleAndAcceptFromTheKeyboard) {
    Fixture f;
    auto* check = f.layer->add_child_new<CheckButton>("Fullscreen", "Fullscreen");
    check->set_offsets(10, 40, 90, 50);
    std::vector<bool> seen;
    check->toggled.connect([&](bool on) { seen.push_back(on); });
    // The click switches the check on and Enter switches it off again, hence {true, false} below.
    // Enter goes to the focused control, so the focus is taken before the key is pushed.
    f.click({20, 45}, {20, 45});
    check->grab_focus();
    InputEvent enter = InputEvent::key(Key::Enter, true);
    f.tree.push_input(enter);
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
    EXPECT_GT(check->get_combined_minimum_size().x, CheckButton::kBoxSize);
}

}  // namespace
}  // namespace eng
