/*
 * Checks how ModalInputRouter gives a press to one button of a dialog while the tree is paused.
 * Some tests send events through the whole tree, as in play, and see which buttons fired. Others
 * call the static route_press() on a subtree to look at its return value and the event's handled
 * flag. In both ways the buttons' pressed signals append names to presses_, so an exact match of
 * that list also rules out a second press.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneTree.h"
#include "engine/input/Input.h"
#include "engine/render/CanvasLayer.h"
#include "engine/ui/Button.h"
#include "src/ui/ModalInputRouter.h"

using eng::InputEvent;
using eng::MouseButton;
using game::ModalInputRouter;

namespace {

class RouterTest : public ::testing::Test {
protected:
    void SetUp() override {
        layer_ = tree_.root()->add_child_new<eng::CanvasLayer>("DialogLayer");
        layer_->layer = 120;
        // The layer runs while the tree is paused, so the pause below is what lets the router, a
        // child of the layer, receive input.
        layer_->set_process_mode(eng::ProcessMode::WhenPaused);
        layer_->add_child_new<ModalInputRouter>();
        tree_.set_paused(true);
    }
    // A button at (x, y) of size w x h under `parent`, counting its presses.
    eng::Button* add(eng::Node* parent, const char* name, float x, float y, float w = 60, float h = 20) {
        auto* b = parent->add_child_new<eng::Button>(name, name);
        b->set_offsets(x, y, x + w, y + h);
        // The connection keeps the bare name pointer, so callers must pass text that lives as long
        // as the button, such as a literal.
        b->pressed.connect([this, name] { presses_.push_back(name); });
        return b;
    }
    bool send(InputEvent ev) {
        // Updates the global input state first and then walks the tree. The event is a copy, so a
        // caller cannot see its handled flag and has to go by the return value.
        eng::Input::get().parse_event(ev);
        return tree_.push_input(ev);
    }
    void click(eng::Vec2 p, MouseButton b = MouseButton::Left) {
        send(InputEvent::mouse_button(b, true, p));
        send(InputEvent::mouse_button(b, false, p));
    }
    void touch(eng::Vec2 p) {
        send(InputEvent::touch(0, true, p));
        send(InputEvent::touch(0, false, p));
    }

    eng::SceneTree tree_;
    eng::CanvasLayer* layer_ = nullptr;
    std::vector<std::string> presses_;
};

TEST_F(RouterTest, OfOverlappingButtonsTheLaterInTreeOrderTakesThePressOnce) {
    add(layer_, "A", 100, 100, 80, 30);
    eng::Button* b = add(layer_, "B", 140, 110, 80, 30);
    // A covers x 100-180 and y 100-130, B covers x 140-220 and y 110-140, so (150, 120) lies in
    // both.
    click({150, 120});  // in the overlap
    EXPECT_EQ(presses_, std::vector<std::string>{"B"});
    EXPECT_TRUE(b->has_focus());
    presses_.clear();
    click({110, 105});  // only A
    EXPECT_EQ(presses_, std::vector<std::string>{"A"});
}

TEST_F(RouterTest, TheEventIsHandledOnThePressNotTheRelease) {
    add(layer_, "A", 100, 100);
    InputEvent down = InputEvent::mouse_button(MouseButton::Left, true, {110, 110});
    EXPECT_TRUE(send(down));
    EXPECT_EQ(presses_.size(), 1u);
    InputEvent up = InputEvent::mouse_button(MouseButton::Left, false, {110, 110});
    send(up);
    // The count stays at 1: the press has already fired the button, and the release must not fire
    // it again.
    EXPECT_EQ(presses_.size(), 1u);
}

TEST_F(RouterTest, DisabledAndHiddenButtonsOnTopLetThePressThroughToTheOneBeneath) {
    struct Case {
        const char* what;
        void (*hide)(eng::Button* top, eng::Control* holder);
    };
    const Case cases[] = {
        {"disabled", [](eng::Button* top, eng::Control*) { top->set_disabled(true); }},
        {"hidden", [](eng::Button* top, eng::Control*) { top->hide(); }},
        {"hidden ancestor", [](eng::Button*, eng::Control* holder) { holder->hide(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        presses_.clear();
        auto* scope = layer_->add_child_new<eng::Control>("Scope");
        add(scope, "Beneath", 100, 100, 80, 30);
        auto* holder = scope->add_child_new<eng::Control>("Holder");
        eng::Button* top = add(holder, "Top", 100, 100, 80, 30);
        c.hide(top, holder);
        InputEvent ev = InputEvent::mouse_button(MouseButton::Left, true, {120, 110});
        // The search is limited to the node passed in, so the buttons of the earlier cases, still
        // under the layer, play no part.
        EXPECT_TRUE(ModalInputRouter::route_press(scope, ev));
        EXPECT_EQ(presses_, std::vector<std::string>{"Beneath"});
        scope->hide();
    }
}

TEST_F(RouterTest, TouchesActLikeLeftClicksAndNothingElseIsRouted) {
    add(layer_, "A", 100, 100);
    touch({110, 110});
    EXPECT_EQ(presses_, std::vector<std::string>{"A"});
    presses_.clear();
    InputEvent right = InputEvent::mouse_button(MouseButton::Right, true, {110, 110});
    // Called directly so that the refusal can be seen: false is returned, and the handled flag
    // checked below stays clear for other listeners.
    EXPECT_FALSE(ModalInputRouter::route_press(layer_, right));
    InputEvent wheel = InputEvent::mouse_button(MouseButton::WheelDown, true, {110, 110});
    EXPECT_FALSE(ModalInputRouter::route_press(layer_, wheel));
    InputEvent motion = InputEvent::mouse_motion({110, 110});
    EXPECT_FALSE(ModalInputRouter::route_press(layer_, motion));
    InputEvent key = InputEvent::key(eng::Key::Enter, true);
    EXPECT_FALSE(ModalInputRouter::route_press(layer_, key));
    InputEvent release = InputEvent::touch(0, false, {110, 110});
    EXPECT_FALSE(ModalInputRouter::route_press(layer_, release));
    EXPECT_FALSE(right.handled || wheel.handled || motion.handled || key.handled || release.handled);
    EXPECT_TRUE(presses_.empty());
}

TEST_F(RouterTest, APressOutsideEveryButtonDoesNothing) {
    add(layer_, "A", 100, 100);
    InputEvent ev = InputEvent::mouse_button(MouseButton::Left, true, {10, 10});
    EXPECT_FALSE(ModalInputRouter::route_press(layer_, ev));
    // A miss leaves the event unhandled even though the dialog is open, so the router alone does
    // not swallow presses beside the buttons.
    EXPECT_FALSE(ev.handled);
    EXPECT_TRUE(presses_.empty());
}

TEST_F(RouterTest, ButtonsAreCollectedParentsFirstInSiblingOrder) {
    auto* a = add(layer_, "A", 0, 0);
    auto* a1 = add(a, "A1", 0, 0);
    auto* b = add(layer_, "B", 0, 0);
    auto list = ModalInputRouter::collect_buttons(layer_);
    // A parent comes before its children, and they come before its next sibling. As the last match
    // wins a press, A1 beats A where they overlap, and B beats both.
    EXPECT_EQ(list, (std::vector<eng::BaseButton*>{a, a1, b}));
    EXPECT_EQ(ModalInputRouter::collect_buttons(nullptr).size(), 0u);
}

}  // namespace
