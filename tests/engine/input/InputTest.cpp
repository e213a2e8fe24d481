/*
 * Checks how Input, one object shared by the whole program, turns key, mouse, touch and code
 * presses into actions. Events come in straight through parse_event, or are queued on a
 * NullPlatform and delivered by MainLoop::step, which also runs the ticks and frames due. Watcher
 * nodes sit in the tree and note in which tick and frame they saw a press or release, and the
 * tests compare those numbers. Actions must exist before events are bound to them or presses
 * count. The fixture resets Input around each test, because bindings and held keys would otherwise
 * carry over.
 */
#include "engine/input/Input.h"

#include <gtest/gtest.h>

#include "engine/core/SceneTree.h"
#include "engine/os/MainLoop.h"
#include "engine/os/OS.h"
#include "null/NullPlatform.h"

using namespace eng;

namespace {

struct InputTest : ::testing::Test {
    Input& in = Input::get();
    void SetUp() override { in.reset(); }
    void TearDown() override { in.reset(); }

    // Bindings are given as not pressed, yet presses match them too: pressed plays no part in
    // matching. move_up has two keys so that a test can hold one and let go of the other.
    void bind_defaults() {
        in.add_action("move_up");
        in.action_add_event("move_up", InputEvent::key(Key::W, false));
        in.action_add_event("move_up", InputEvent::key(Key::Up, false));
        in.add_action("ui_attack");
        in.action_add_event("ui_attack", InputEvent::mouse_button(MouseButton::Left, false));
        in.add_action("ui_next_weapon");
        in.action_add_event("ui_next_weapon", InputEvent::mouse_button(MouseButton::WheelDown, false));
        in.add_action("ui_previous_weapon");
        in.action_add_event("ui_previous_weapon", InputEvent::mouse_button(MouseButton::WheelUp, false));
    }
};

// The physical key stays Unknown, so such an event can match a binding only by its layout code.
InputEvent logical_key(int code, bool pressed) {
    InputEvent e = InputEvent::key(Key::Unknown, pressed);
    e.logical_key = code;
    return e;
}

// Records, per physics tick and per frame, whether an action was just pressed / released.
struct Watcher : Node {
    std::string action;
    std::vector<int> ticks_pressed, frames_pressed, ticks_released, frames_released;
    // Both count the node's own calls from 0 and go up after the checks, so the first tick and the
    // first frame are 0.
    int tick = 0, frame = 0;
    explicit Watcher(std::string a) : Node("Watcher"), action(std::move(a)) {}
    void _physics_process(double) override {
        if (Input::get().is_action_just_pressed(action)) ticks_pressed.push_back(tick);
        if (Input::get().is_action_just_released(action)) ticks_released.push_back(tick);
        ++tick;
    }
    void _process(double) override {
        if (Input::get().is_action_just_pressed(action)) frames_pressed.push_back(frame);
        if (Input::get().is_action_just_released(action)) frames_released.push_back(frame);
        ++frame;
    }
};

}  // namespace

TEST_F(InputTest, EventsMatchActionsByPhysicalKeyButtonAndWheel) {
    bind_defaults();
    struct Case {
        InputEvent ev;
        std::vector<std::string> actions;
    };
    InputEvent w_other_layout = InputEvent::key(Key::W, true);
    w_other_layout.logical_key = 'z';  // the same key on another layout
    InputEvent z_key = InputEvent::key(Key::Z, true);
    z_key.logical_key = 'w';  // the letter w, elsewhere on the keyboard
    // The physical key decides: W matches though its layout code is z, and Z does not match though
    // its code is w. The release of Up is listed with move_up as well, since the lookup takes
    // presses and releases alike.
    std::vector<Case> cases = {
        {w_other_layout, {"move_up"}},
        {z_key, {}},
        {InputEvent::key(Key::Up, false), {"move_up"}},
        {InputEvent::mouse_button(MouseButton::Left, true), {"ui_attack"}},
        {InputEvent::mouse_button(MouseButton::Right, true), {}},
        {InputEvent::mouse_button(MouseButton::WheelDown, true), {"ui_next_weapon"}},
        {InputEvent::mouse_button(MouseButton::WheelUp, true), {"ui_previous_weapon"}},
        {InputEvent::mouse_motion({3, 4}), {}},
        {InputEvent::touch(0, true, {1, 1}), {}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(in.event_text(c.ev));
        EXPECT_EQ(in.actions_for_event(c.ev), c.actions);
    }
    EXPECT_TRUE(in.event_is_action_pressed(InputEvent::key(Key::W, true), "move_up"));
    // An echo, the repeat of a held key, is no press unless the last argument allows it.
    EXPECT_FALSE(in.event_is_action_pressed(InputEvent::key(Key::W, true, /*echo=*/true), "move_up"));
    EXPECT_TRUE(in.event_is_action_pressed(InputEvent::key(Key::W, true, true), "move_up", true));
    EXPECT_TRUE(in.event_is_action_released(InputEvent::key(Key::W, false), "move_up"));
    // An event of type Action carries the action's name, so it matches without any binding and
    // only under that name.
    InputEvent act;
    act.type = InputEventType::Action;
    act.action = "ui_attack";
    act.pressed = true;
    EXPECT_TRUE(in.event_is_action_pressed(act, "ui_attack"));
    EXPECT_FALSE(in.event_is_action(act, "move_up"));

    // A binding with only a layout code matches by that code.
    in.add_action("legacy");
    in.action_add_event("legacy", logical_key('e', false));
    EXPECT_TRUE(in.event_is_action(logical_key('e', true), "legacy"));
    EXPECT_FALSE(in.event_is_action(logical_key('q', true), "legacy"));
}

TEST_F(InputTest, AddEraseAndHasAction) {
    EXPECT_FALSE(in.has_action("dash"));
    in.action_add_event("dash", InputEvent::key(Key::Space, false));  // no such action: ignored
    in.add_action("dash");
    in.add_action("dash");
    EXPECT_EQ(in.get_actions(), std::vector<std::string>{"dash"});
    // Given as pressed, yet the binding ends up with pressed false, and the release form on the
    // next line counts as the same one. So one key takes one place in the list, however it was
    // passed.
    in.action_add_event("dash", InputEvent::key(Key::Space, true));
    in.action_add_event("dash", InputEvent::key(Key::Space, false));  // the same key again
    in.action_add_event("dash", InputEvent::mouse_motion({}));       // not bindable
    ASSERT_EQ(in.action_get_events("dash").size(), 1u);
    EXPECT_FALSE(in.action_get_events("dash")[0].pressed);
    EXPECT_TRUE(in.action_has_event("dash", InputEvent::key(Key::Space, false)));
    in.action_add_event("dash", InputEvent::mouse_button(MouseButton::Right, false));
    in.action_erase_event("dash", InputEvent::key(Key::Space, false));
    ASSERT_EQ(in.action_get_events("dash").size(), 1u);
    EXPECT_EQ(in.action_get_events("dash")[0].button, MouseButton::Right);
    in.action_erase_events("dash");
    EXPECT_TRUE(in.action_get_events("dash").empty());
    EXPECT_TRUE(in.has_action("dash"));
    in.erase_action("dash");
    EXPECT_FALSE(in.has_action("dash"));
    EXPECT_TRUE(in.get_actions().empty());
}

TEST_F(InputTest, ActionHeldWhileAnyOfItsInputsIs) {
    bind_defaults();
    // W and Up both hold move_up, so letting go of W leaves it held by Up. The echo of Up adds no
    // second hold, and one release is enough to end it.
    in.parse_event(InputEvent::key(Key::W, true));
    in.parse_event(InputEvent::key(Key::Up, true));
    in.parse_event(InputEvent::key(Key::W, false));
    EXPECT_TRUE(in.is_action_pressed("move_up"));
    in.parse_event(InputEvent::key(Key::Up, true, /*echo=*/true));
    in.parse_event(InputEvent::key(Key::Up, false));
    EXPECT_FALSE(in.is_action_pressed("move_up"));
    EXPECT_FALSE(in.is_key_pressed(Key::Up));

    // Rebinding while held lets go of the input that no longer belongs to the action.
    in.parse_event(InputEvent::key(Key::W, true));
    in.action_erase_events("move_up");
    in.action_add_event("move_up", InputEvent::key(Key::I, false));
    EXPECT_FALSE(in.is_action_pressed("move_up"));
    // The late release of W belongs to no binding now and must change nothing.
    in.parse_event(InputEvent::key(Key::W, false));
    EXPECT_FALSE(in.is_action_pressed("move_up"));
}

// The wheel's press and release arrive together; the step still counts once per tick and once
// per frame, and a frame with several ticks sees it in the first tick only.
TEST_F(InputTest, JustPressedCountsOncePerTickAndOncePerFrame) {
    bind_defaults();
    NullPlatform platform;
    SceneTree tree;
    MainLoop loop(platform, tree);
    auto* wheel = static_cast<Watcher*>(tree.root()->add_child(std::make_unique<Watcher>("ui_next_weapon")));
    auto* up = static_cast<Watcher*>(tree.root()->add_child(std::make_unique<Watcher>("move_up")));
    const double tick = SceneTree::kPhysicsTickSeconds;

    platform.queue_event(InputEvent::mouse_button(MouseButton::WheelDown, true));
    platform.queue_event(InputEvent::mouse_button(MouseButton::WheelDown, false));
    platform.queue_event(InputEvent::key(Key::W, true));
    // MainLoop saves up time and runs a tick for each whole tick saved. The steps here are 2, 1/2,
    // 1/2 and 1 ticks long, so they run 2, 0, 1 and 1 ticks while each runs one frame.
    loop.step(2 * tick);  // frame 0: ticks 0 and 1
    // Press and release both came in before frame 0, so the wheel action is no longer held, yet
    // its watcher still sees both edges.
    EXPECT_FALSE(Input::get().is_action_pressed("ui_next_weapon"));
    loop.step(tick / 2);  // frame 1: no tick
    platform.queue_event(InputEvent::key(Key::W, false));
    loop.step(tick / 2);  // frame 2: tick 2
    loop.step(tick);      // frame 3: tick 3

    EXPECT_EQ(wheel->ticks_pressed, std::vector<int>{0});
    EXPECT_EQ(wheel->frames_pressed, std::vector<int>{0});
    EXPECT_EQ(wheel->ticks_released, std::vector<int>{0});
    EXPECT_EQ(wheel->frames_released, std::vector<int>{0});
    EXPECT_EQ(up->ticks_pressed, std::vector<int>{0});
    EXPECT_EQ(up->frames_pressed, std::vector<int>{0});
    EXPECT_EQ(up->ticks_released, std::vector<int>{2});
    EXPECT_EQ(up->frames_released, std::vector<int>{2});

    // A press that arrives with a frame that runs no tick waits for the next tick.
    platform.queue_event(InputEvent::mouse_button(MouseButton::WheelDown, true));
    platform.queue_event(InputEvent::mouse_button(MouseButton::WheelDown, false));
    loop.step(tick / 3);  // frame 4: no tick (the accumulator holds 1/3 tick)
    // 1/3 + 1 leaves room for one tick. The two fours below are different things: frame 4 sees the
    // press at once, and tick 4 sees it one step later, in frame 5, which does not report it
    // again.
    loop.step(tick);      // frame 5: tick 4
    EXPECT_EQ(wheel->frames_pressed, (std::vector<int>{0, 4}));
    EXPECT_EQ(wheel->ticks_pressed, (std::vector<int>{0, 4}));
}

// Presses made from code, including from inside a tick or a frame callback, count once.
TEST_F(InputTest, CodePressesCountOnceWhereverTheyAreMade) {
    in.add_action("dash");
    SceneTree tree;
    struct Presser : Node {
        bool in_tick;
        explicit Presser(bool t) : Node("Presser"), in_tick(t) {}
        void _physics_process(double) override {
            // physics_ticks counts finished ticks, so 1 means the press is made in the second
            // tick, the watchers' tick 1.
            if (in_tick && get_tree()->step_info().physics_ticks == 1) Input::get().action_press("dash");
        }
        void _process(double) override {
            if (!in_tick && get_tree()->step_info().frames == 1) Input::get().action_press("dash");
        }
    };
    // Watchers before and after the presser in tree order.
    auto* before = static_cast<Watcher*>(tree.root()->add_child(std::make_unique<Watcher>("dash")));
    tree.root()->add_child(std::make_unique<Presser>(true));
    auto* after = static_cast<Watcher*>(tree.root()->add_child(std::make_unique<Watcher>("dash")));
    for (int i = 0; i < 4; ++i) {
        tree.physics_step(SceneTree::kPhysicsTickSeconds);
        tree.frame_step(SceneTree::kPhysicsTickSeconds);
    }
    // A press made inside a tick shows from the next tick on, to both watchers alike; otherwise
    // only the one after the presser could see it in tick 1. The frame that follows tick 1 has not
    // run yet, so frame 1 sees it.
    EXPECT_EQ(before->ticks_pressed, std::vector<int>{2});
    EXPECT_EQ(after->ticks_pressed, std::vector<int>{2});
    EXPECT_EQ(before->frames_pressed, std::vector<int>{1});
    EXPECT_EQ(after->frames_pressed, std::vector<int>{1});

    in.action_release("dash");
    in.reset();
    in.add_action("dash");
    SceneTree tree2;
    auto* b2 = static_cast<Watcher*>(tree2.root()->add_child(std::make_unique<Watcher>("dash")));
    tree2.root()->add_child(std::make_unique<Presser>(false));
    auto* a2 = static_cast<Watcher*>(tree2.root()->add_child(std::make_unique<Watcher>("dash")));
    for (int i = 0; i < 4; ++i) {
        tree2.physics_step(SceneTree::kPhysicsTickSeconds);
        tree2.frame_step(SceneTree::kPhysicsTickSeconds);
    }
    // Made inside frame 1, the press shows in frame 2. Tick 2 runs between those two frames and
    // sees it as well.
    EXPECT_EQ(b2->frames_pressed, std::vector<int>{2});
    EXPECT_EQ(a2->frames_pressed, std::vector<int>{2});
    EXPECT_EQ(b2->ticks_pressed, std::vector<int>{2});
    EXPECT_EQ(a2->ticks_pressed, std::vector<int>{2});
}

TEST_F(InputTest, CodeHoldsAndScriptedActionEvents) {
    bind_defaults();
    // A hold by code and a hold by a button are kept apart: the click comes and goes, and the
    // action stays held until action_release.
    in.action_press("ui_attack");
    in.parse_event(InputEvent::mouse_button(MouseButton::Left, true));
    in.parse_event(InputEvent::mouse_button(MouseButton::Left, false));
    EXPECT_TRUE(in.is_action_pressed("ui_attack"));  // the code's hold remains
    in.action_release("ui_attack");
    EXPECT_FALSE(in.is_action_pressed("ui_attack"));
    in.action_press("not_an_action");
    EXPECT_FALSE(in.is_action_pressed("not_an_action"));

    InputEvent ev;
    ev.type = InputEventType::Action;
    ev.action = "move_up";
    ev.pressed = true;
    in.parse_event(ev);
    EXPECT_TRUE(in.is_action_pressed("move_up"));
    EXPECT_TRUE(in.is_action_just_pressed("move_up"));
    ev.pressed = false;
    in.parse_event(ev);
    EXPECT_FALSE(in.is_action_pressed("move_up"));

    in.parse_event(InputEvent::key(Key::W, true));
    in.action_press("ui_attack");
    // Lets go of holds from keys and from code alike, and clears the state of the key itself.
    in.release_all();
    EXPECT_FALSE(in.is_action_pressed("move_up"));
    EXPECT_FALSE(in.is_action_pressed("ui_attack"));
    EXPECT_FALSE(in.is_key_pressed(Key::W));
}

TEST_F(InputTest, VectorOfFourActionsIsCappedAtOne) {
    for (const char* a : {"move_left", "move_right", "move_up", "move_down"}) in.add_action(a);
    struct Case {
        std::vector<std::pair<std::string, float>> held;
        Vec2 expect;
    };
    // Up and left are negative. A vector longer than 1 is scaled down to length 1: (1, 1) has
    // length 1.414 and becomes (0.707, 0.707). Shorter ones keep their length, as (0.5, -0.25) at
    // 0.56 does, and opposite sides cancel.
    std::vector<Case> cases = {
        {{}, {0, 0}},
        {{{"move_right", 1.0f}}, {1, 0}},
        {{{"move_left", 1.0f}, {"move_right", 1.0f}}, {0, 0}},
        {{{"move_right", 1.0f}, {"move_down", 1.0f}}, {0.70710678f, 0.70710678f}},
        {{{"move_left", 1.0f}, {"move_up", 1.0f}}, {-0.70710678f, -0.70710678f}},
        {{{"move_right", 0.5f}, {"move_up", 0.25f}}, {0.5f, -0.25f}},
    };
    for (auto& c : cases) {
        in.release_all();
        for (auto& [a, s] : c.held) in.action_press(a, s);
        Vec2 v = in.get_vector("move_left", "move_right", "move_up", "move_down");
        EXPECT_NEAR(v.x, c.expect.x, 1e-5);
        EXPECT_NEAR(v.y, c.expect.y, 1e-5);
    }
}

TEST_F(InputTest, PointerButtonsAndWorldPosition) {
    in.parse_event(InputEvent::mouse_motion({100, 50}, {}, 0));
    EXPECT_EQ(in.pointer_position(), (Vec2{100, 50}));
    EXPECT_EQ(in.pointer_world_position(), (Vec2{100, 50}));
    // Applied when the position is asked for, not when the event came in: the pointer was already
    // at (100, 50), which gives (1100, 30).
    in.set_canvas_to_world([](Vec2 p) { return Vec2{p.x + 1000, p.y - 20}; });
    EXPECT_EQ(in.pointer_world_position(), (Vec2{1100, 30}));
    // A button event carries a position too and moves the pointer there.
    in.parse_event(InputEvent::mouse_button(MouseButton::Right, true, {10, 20}));
    EXPECT_TRUE(in.is_mouse_button_pressed(MouseButton::Right));
    EXPECT_EQ(in.mouse_button_mask(), 2);
    EXPECT_EQ(in.pointer_position(), (Vec2{10, 20}));
    in.parse_event(InputEvent::mouse_button(MouseButton::Right, false, {10, 20}));
    EXPECT_FALSE(in.is_mouse_button_pressed(MouseButton::Right));
    in.parse_event(InputEvent::drag(0, {5, 6}));
    EXPECT_EQ(in.pointer_position(), (Vec2{5, 6}));
}

TEST_F(InputTest, CursorAndKeyNamesGoThroughThePlatform) {
    NullPlatform platform;
    // OS is given a pointer to this local object, so it has to be set back to null before the test
    // ends and platform goes away. The checks between are EXPECT, which go on after a failure, so
    // that line is reached.
    OS::get().set_platform(&platform);
    in.set_cursor_visible(false);
    EXPECT_FALSE(in.is_cursor_visible());
    EXPECT_EQ(in.key_display_name(Key::W), "W");
    // With no physical key the name is made from the layout code, in upper case; with code 0 as
    // well there is nothing to name.
    EXPECT_EQ(in.key_display_name(Key::Unknown, 'q'), "Q");
    EXPECT_EQ(in.key_display_name(Key::Unknown, 0), "");
    EXPECT_EQ(in.event_text(InputEvent::touch(2, true, {})), "Screen touch 2");
    EXPECT_EQ(in.event_text(InputEvent::key(Key::Unknown, true)), "Key");
    OS::get().set_platform(nullptr);
    EXPECT_EQ(in.key_display_name(Key::Space), "Space");
}

namespace {
// A button covering the left half of the view, as a strip cell or a dialog button would.
struct ClickTaker : Node {
    bool take = true;
    ClickTaker() : Node("ClickTaker") {}
    // Takes both the press and the release, and the wheel too, as long as they lie left of 100.
    // Other events, such as keys, pass by.
    void _input(InputEvent& ev) override {
        if (take && ev.type == InputEventType::MouseButton && ev.position.x < 100) ev.handled = true;
    }
};
}  // namespace

// A click some node takes does not also press the action bound to its button, and no release
// follows for it; a click nobody takes does.
TEST_F(InputTest, AClickANodeTakesIsNotAlsoItsAction) {
    bind_defaults();
    NullPlatform platform;
    SceneTree tree;
    MainLoop loop(platform, tree);
    auto* attack = static_cast<Watcher*>(tree.root()->add_child(std::make_unique<Watcher>("ui_attack")));
    auto* wheel = static_cast<Watcher*>(tree.root()->add_child(std::make_unique<Watcher>("ui_next_weapon")));
    tree.root()->add_child(std::make_unique<ClickTaker>());
    const double tick = SceneTree::kPhysicsTickSeconds;

    struct Case {
        const char* name;
        MouseButton button;
        Vec2 at;
        bool acts;
    } cases[] = {
        {"a left click on the button", MouseButton::Left, {40, 20}, false},
        {"a left click beside it", MouseButton::Left, {140, 20}, true},
        {"a wheel step on the button", MouseButton::WheelDown, {40, 20}, false},
        {"a wheel step beside it", MouseButton::WheelDown, {140, 20}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Watcher* w = c.button == MouseButton::Left ? attack : wheel;
        // The watchers serve all four cases, so what an earlier case noted is cleared first.
        w->ticks_pressed.clear();
        w->ticks_released.clear();
        platform.queue_event(InputEvent::mouse_button(c.button, true, c.at));
        loop.step(tick);
        EXPECT_EQ(!w->ticks_pressed.empty(), c.acts);
        EXPECT_EQ(Input::get().is_action_pressed("ui_attack"), c.acts && c.button == MouseButton::Left);
        platform.queue_event(InputEvent::mouse_button(c.button, false, c.at));
        loop.step(tick);
        // When the press was taken, the action was not pressed by it, so the release must report
        // nothing either.
        EXPECT_EQ(!w->ticks_released.empty(), c.acts);
        EXPECT_FALSE(Input::get().is_action_pressed("ui_attack"));
    }

    // A key held on the same action keeps it held when a click on the button is taken.
    Input::get().action_add_event("ui_attack", InputEvent::key(Key::J, false));
    platform.queue_event(InputEvent::key(Key::J, true));
    loop.step(tick);
    // At x = 40 the click is taken, as in the first case. That keeps out only what the button
    // would add; J's own hold is counted apart.
    platform.queue_event(InputEvent::mouse_button(MouseButton::Left, true, {40, 20}));
    loop.step(tick);
    EXPECT_TRUE(Input::get().is_action_pressed("ui_attack"));
}
