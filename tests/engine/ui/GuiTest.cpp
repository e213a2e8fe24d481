/*
 * Checks how pointer, key and action events find their way through a scene tree to controls, and
 * what they change there: hit lists, focus, scrolling, tooltips and text lookup. Each test builds
 * its own small tree, places controls at known rectangles and pushes events into it. Probe and
 * PassProbe append to a log vector owned by the test, so the order of its entries is the order of
 * delivery. Other checks ask the tree's Gui directly for the controls at a point, the focus owner
 * or the shown tooltip. Only the tooltip test steps frames; everywhere else the result must be
 * there as soon as the call or the event returns.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneTree.h"
#include "engine/input/Input.h"
#include "engine/render/CanvasLayer.h"
#include "engine/ui/BoxContainer.h"
#include "engine/ui/Button.h"
#include "engine/ui/ColorRect.h"
#include "engine/ui/GridContainer.h"
#include "engine/ui/Gui.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollContainer.h"

namespace eng {
namespace {

// Records the events it receives and, when asked, consumes them.
struct Probe : Control {
    // The log is borrowed, not owned. Tests declare it after the tree, so it is destroyed first,
    // and a probe must not write to it while the tree is torn down.
    Probe(std::string name, std::vector<std::string>* log, bool consume = false)
        : Control(std::move(name)), log_(log), consume_(consume) {}
    void _gui_input(InputEvent& ev) override {
        log_->push_back(get_name());
        // The event arrives by reference, so setting handled here is seen by the dispatcher and by
        // the test that pushed it. Without consume the probe leaves the flag alone, and the mouse
        // filter decides whether the event goes further.
        if (consume_) ev.handled = true;
    }
    std::vector<std::string>* log_;
    bool consume_;
};

// Turns a position and size into the four edges set_offsets wants: {50, 50, 10, 10} gives 50, 50,
// 60, 60. The offsets count from the parent, so a child's rectangle moves with it. Returning the
// pointer with its own type lets the call wrap add_child_new.
template <class T>
T* place(T* c, Rect2 r) {
    c->set_offsets(r.position.x, r.position.y, r.end().x, r.end().y);
    return c;
}

// Keeps the order of the list, which the hit tests compare from topmost down, and makes a failed
// comparison print names instead of addresses.
std::vector<std::string> names(const std::vector<Control*>& cs) {
    std::vector<std::string> out;
    for (Control* c : cs) out.push_back(c->get_name());
    return out;
}

TEST(HitTest, TopMostFirstThroughLayersZAndTreeOrder) {
    SceneTree tree;
    std::vector<std::string> log;
    auto* low = tree.root()->add_child_new<CanvasLayer>("Low");
    low->layer = 1;
    auto* high = tree.root()->add_child_new<CanvasLayer>("High");
    high->layer = 5;
    // Tree order puts High's layer first; its number draws it on top anyway.
    tree.root()->move_child(high, 0);
    place(low->add_child_new<Probe>("A", &log), {0, 0, 100, 100});
    place(low->add_child_new<Probe>("B", &log), {0, 0, 100, 100});
    auto* raised = place(low->add_child_new<Probe>("Raised", &log), {0, 0, 100, 100});
    // Raised would win over A and B by tree order alone; the z index is the second rule, below the
    // layer number and above the order of siblings.
    raised->z_index = 2;
    place(high->add_child_new<Probe>("Top", &log), {50, 50, 10, 10});
    Gui* gui = Gui::find(&tree);
    ASSERT_NE(gui, nullptr);
    // Top leads because its layer is 5 against 1, Raised follows with z index 2, and B comes
    // before A because the later sibling is drawn over the earlier one.
    EXPECT_EQ(names(gui->controls_at({55, 55})), (std::vector<std::string>{"Top", "Raised", "B", "A"}));
    // Top covers only 50 to 60 on both axes, so it drops out of the list here.
    EXPECT_EQ(names(gui->controls_at({5, 5})), (std::vector<std::string>{"Raised", "B", "A"}));
    EXPECT_TRUE(gui->controls_at({300, 5}).empty());
    // Scale moves the rectangle about the pivot; a control scaled to nothing is never hit.
    auto* grown = place(low->add_child_new<Probe>("Grown", &log), {200, 0, 20, 20});
    // The pivot is the centre of the 20 by 20 control, at (210, 10). Doubling the size about it
    // gives x 190 to 230 and y -10 to 30, so (195, 25) is inside only because of the scale.
    grown->set_pivot_offset({10, 10});
    grown->set_scale({2, 2});
    EXPECT_EQ(names(gui->controls_at({195, 25})), (std::vector<std::string>{"Grown"}));
    grown->set_scale({0, 0});
    // This point is the pivot itself, the one place that scaling leaves where it was, and even
    // there nothing may be hit.
    EXPECT_TRUE(gui->controls_at({210, 10}).empty());
}

TEST(HitTest, HiddenParentsClippingAndScrollingKeepControlsFromBeingHit) {
    SceneTree tree;
    std::vector<std::string> log;
    auto* layer = tree.root()->add_child_new<CanvasLayer>("Layer");
    auto* hidden = place(layer->add_child_new<Control>("Hidden"), {0, 0, 50, 50});
    // Ignore keeps the parent itself out of the hit lists, so once it is shown again the list
    // holds its child alone.
    hidden->set_mouse_filter(MouseFilter::Ignore);
    place(hidden->add_child_new<Probe>("UnderHidden", &log), {0, 0, 50, 50});
    hidden->hide();
    auto* clip = place(layer->add_child_new<Control>("Clip"), {100, 0, 50, 50});
    clip->set_clip_contents(true);
    clip->set_mouse_filter(MouseFilter::Ignore);
    // The clip spans x 100 to 150 and this child x 100 to 200. The points 120 and 170 are thus
    // both inside the child's rectangle, but only the first is inside the clip.
    place(clip->add_child_new<Probe>("Spilling", &log), {0, 0, 100, 20});  // reaches past the clip
    auto* scroll = place(layer->add_child_new<ScrollContainer>("Scroll"), {200, 0, 60, 40});
    auto* list = scroll->add_child_new<VBoxContainer>("List");
    // With no gaps the rows start at exact multiples of ten, which the scroll positions below rely
    // on.
    list->set_separation(0);
    std::vector<ColorRect*> rows;
    for (int i = 0; i < 8; ++i) {
        rows.push_back(list->add_child_new<ColorRect>("Row" + std::to_string(i)));
        rows.back()->set_custom_minimum_size({0, 10});
    }
    Gui* gui = Gui::find(&tree);
    EXPECT_TRUE(gui->controls_at({10, 10}).empty());
    EXPECT_EQ(names(gui->controls_at({120, 10})), (std::vector<std::string>{"Spilling"}));
    EXPECT_TRUE(gui->controls_at({170, 10}).empty());  // the part outside the clip is not there
    // Only the front entry is compared, so containers behind the row may be in the list as well.
    EXPECT_EQ(gui->controls_at({210, 5}).front(), rows[0]);
    // The eight rows are 80 high in a view of 40, so 30 lies within the scroll range of 40. Point
    // y 5 then falls on content y 35, which is row 3, and row 0 moves to y -30 to -20.
    scroll->set_scroll_vertical(30);  // rows 3.. now show; rows 0-2 are scrolled out
    EXPECT_EQ(gui->controls_at({210, 5}).front(), rows[3]);
    // Row 0 still has its rectangle above the view: a press there hits nothing of the list.
    EXPECT_TRUE(gui->controls_at({210, -25}).empty());
    // Routers with their own hit test ask the same question per control.
    EXPECT_FALSE(control_shows_point(rows[0], {210, -25}));
    // The answer takes the ancestors into account: row 3 is scrolled into view, whereas the
    // control under the hidden parent is refused although the point is inside its rectangle.
    EXPECT_TRUE(control_shows_point(rows[3], {210, 5}));
    EXPECT_FALSE(control_shows_point(rows[3], {300, 5}));
    EXPECT_FALSE(control_shows_point(static_cast<Control*>(hidden->get_child(0)), {10, 10}));
    hidden->show();
    EXPECT_EQ(names(gui->controls_at({10, 10})), (std::vector<std::string>{"UnderHidden"}));
}

TEST(HitTest, PointerFiltersStopPassAndIgnore) {
    SceneTree tree;
    std::vector<std::string> log;
    auto* layer = tree.root()->add_child_new<CanvasLayer>("Layer");
    place(layer->add_child_new<Probe>("Back", &log), {0, 0, 100, 100});
    auto* pass = place(layer->add_child_new<Probe>("Pass", &log), {0, 0, 100, 100});
    pass->set_mouse_filter(MouseFilter::Pass);
    auto* ignore = place(layer->add_child_new<Probe>("Ignore", &log), {0, 0, 100, 100});
    ignore->set_mouse_filter(MouseFilter::Ignore);
    // The press goes from the top down. Ignore is skipped, Pass logs it and lets it on, and Back,
    // which keeps the default filter, logs it and ends the walk.
    InputEvent press = InputEvent::mouse_button(MouseButton::Left, true, {10, 10});
    tree.push_input(press);
    EXPECT_EQ(log, (std::vector<std::string>{"Pass", "Back"}));
    EXPECT_TRUE(press.handled);  // Back stops it
    InputEvent release = InputEvent::mouse_button(MouseButton::Left, false, {10, 10});
    // The release ends the hold that the first press began, so the second press is aimed afresh.
    // Its log entry is cleared with the rest.
    tree.push_input(release);  // goes to Back, which took the press
    log.clear();
    auto* taker = place(layer->add_child_new<Probe>("Taker", &log, true), {0, 0, 100, 100});
    taker->set_mouse_filter(MouseFilter::Pass);
    InputEvent second = InputEvent::mouse_button(MouseButton::Left, true, {10, 10});
    tree.push_input(second);
    EXPECT_EQ(log, (std::vector<std::string>{"Taker"}));  // a Pass control that consumes stops it too
}

TEST(HitTest, HeldButtonKeepsTheControlThatWasPressed) {
    SceneTree tree;
    std::vector<std::string> log;
    auto* layer = tree.root()->add_child_new<CanvasLayer>("Layer");
    place(layer->add_child_new<Probe>("Left", &log), {0, 0, 50, 50});
    place(layer->add_child_new<Probe>("Right", &log), {50, 0, 50, 50});
    InputEvent down = InputEvent::mouse_button(MouseButton::Left, true, {10, 10});
    InputEvent move = InputEvent::mouse_motion({70, 10});
    InputEvent up = InputEvent::mouse_button(MouseButton::Left, false, {70, 10});
    InputEvent after = InputEvent::mouse_motion({71, 10});
    // The motion to (70, 10) and the release there are over Right but still belong to Left, which
    // took the press. The motion after the release is the first event to be aimed by position
    // again.
    for (InputEvent* e : {&down, &move, &up, &after}) tree.push_input(*e);
    EXPECT_EQ(log, (std::vector<std::string>{"Left", "Left", "Left", "Right"}));
}

// Records the passes an event goes through.
struct PassProbe : Node {
    // A plain Node and not a Control, so it takes no part in hit testing and sees events only
    // through the early and the unhandled pass.
    PassProbe(std::string name, std::vector<std::string>* log, bool take_early)
        : Node(std::move(name)), log_(log), take_early_(take_early) {}
    void _input(InputEvent& ev) override {
        log_->push_back(get_name() + ":input");
        if (take_early_) ev.handled = true;
    }
    // Logs only and leaves handled as it is, so this pass never changes what the test reads from
    // the event.
    void _unhandled_input(InputEvent&) override { log_->push_back(get_name() + ":unhandled"); }
    std::vector<std::string>* log_;
    bool take_early_;
};

TEST(InputPasses, EarlyInputThenControlsThenUnhandled) {
    SceneTree tree;
    std::vector<std::string> log;
    tree.root()->add_child_new<PassProbe>("Game", &log, false);
    auto* layer = tree.root()->add_child_new<CanvasLayer>("Layer");
    auto* open = place(layer->add_child_new<Probe>("Panel", &log), {0, 0, 100, 100});
    open->set_mouse_filter(MouseFilter::Pass);  // sees the press, does not stop it
    InputEvent a = InputEvent::mouse_button(MouseButton::Left, true, {10, 10});
    tree.push_input(a);
    EXPECT_EQ(log, (std::vector<std::string>{"Game:input", "Panel", "Game:unhandled"}));
    // A control that stops the press keeps it from the unhandled pass.
    log.clear();
    open->set_mouse_filter(MouseFilter::Stop);
    InputEvent b = InputEvent::mouse_button(MouseButton::Left, true, {10, 10});
    tree.push_input(b);
    EXPECT_EQ(log, (std::vector<std::string>{"Game:input", "Panel"}));
    // Handled early, nothing else sees it.
    log.clear();
    // Router is added after Game and yet gets the early pass first: later nodes in the tree come
    // before earlier ones. Since it marks the event handled, even Game's own early input is left
    // out of the log.
    tree.root()->add_child_new<PassProbe>("Router", &log, true);
    InputEvent c = InputEvent::mouse_button(MouseButton::Left, true, {10, 10});
    tree.push_input(c);
    EXPECT_EQ(log, (std::vector<std::string>{"Router:input"}));
}

TEST(Focus, NavigationFollowsGeometry) {
    SceneTree tree;
    auto* layer = tree.root()->add_child_new<CanvasLayer>("Layer");
    auto* col = place(layer->add_child_new<VBoxContainer>("Column"), {10, 10, 80, 0});
    auto* resume = col->add_child_new<Button>("Resume", "Resume");
    auto* inventory = col->add_child_new<Button>("Inventory", "Inventory");
    auto* hidden = col->add_child_new<Button>("Hidden", "Hidden");
    hidden->hide();
    auto* disabled = col->add_child_new<Button>("Disabled", "Disabled");
    disabled->set_disabled(true);
    auto* settings = col->add_child_new<Button>("Settings", "Settings");
    auto* grid = place(layer->add_child_new<GridContainer>("Grid"), {200, 10, 0, 0});
    // Two columns put cells 0 and 1 in the upper row and cells 2 and 3 in the lower one, to the
    // right of the column of buttons. The arrow steps below walk around that square.
    grid->set_columns(2);
    std::vector<Button*> cells;
    for (int i = 0; i < 4; ++i) {
        cells.push_back(grid->add_child_new<Button>("Cell" + std::to_string(i), "cell"));
        cells.back()->set_custom_minimum_size({30, 20});
    }
    auto* other_layer = tree.root()->add_child_new<CanvasLayer>("Other");
    // Lies over the column's area but on another layer. Neither the arrows nor Tab may reach it,
    // since navigation stays within the layer of the focused control.
    place(other_layer->add_child_new<Button>("Elsewhere", "x"), {10, 40, 80, 14});

    // Pushes one key press and returns whoever owns the focus afterwards. The focus carries over
    // between calls, so each expectation starts from the result of the one before.
    auto step = [&](Key k) {
        InputEvent e = InputEvent::key(k, true);
        tree.push_input(e);
        return tree.root() ? Gui::find(&tree)->focus_owner() : nullptr;
    };
    resume->grab_focus();
    EXPECT_EQ(step(Key::Down), inventory);
    EXPECT_EQ(step(Key::Down), settings);  // past hidden and disabled buttons
    EXPECT_EQ(step(Key::Down), settings);  // nothing further down: focus stays
    EXPECT_EQ(step(Key::Up), inventory);
    EXPECT_EQ(step(Key::Up), resume);
    // From the first column button, Right crosses into the grid at the upper left cell, and Left
    // from that cell leads back to the same button further down.
    EXPECT_EQ(step(Key::Right), cells[0]);
    EXPECT_EQ(step(Key::Right), cells[1]);
    EXPECT_EQ(step(Key::Down), cells[3]);
    EXPECT_EQ(step(Key::Left), cells[2]);
    EXPECT_EQ(step(Key::Up), cells[0]);
    EXPECT_EQ(step(Key::Left), resume);
    // Tab walks the tree order of the focused control's layer and wraps.
    EXPECT_EQ(step(Key::Tab), inventory);
    cells[3]->grab_focus();
    // Cell 3 is the last focusable control of its layer in tree order, so Tab goes round to the
    // first one, and the focus is on resume for the Enter step.
    EXPECT_EQ(step(Key::Tab), resume);
    // Accept presses the focused button.
    int pressed = 0;
    // Connected only now, so the count covers the Enter step and nothing before it.
    resume->pressed.connect([&] { ++pressed; });
    step(Key::Enter);
    EXPECT_EQ(pressed, 1);
    // Hiding the focused control drops the focus.
    resume->hide();
    EXPECT_EQ(Gui::find(&tree)->focus_owner(), nullptr);
}

TEST(Focus, NavigationKeysComeFromTheActionMap) {
    SceneTree tree;
    auto* layer = tree.root()->add_child_new<CanvasLayer>("Layer");
    auto* col = place(layer->add_child_new<VBoxContainer>("Column"), {10, 10, 80, 0});
    auto* first = col->add_child_new<Button>("First", "First");
    auto* second = col->add_child_new<Button>("Second", "Second");
    // The action map is reached through a global accessor and is not part of the tree, so what is
    // changed here outlives this test unless it is undone.
    Input& in = Input::get();
    ASSERT_TRUE(in.has_action("ui_down"));
    ASSERT_TRUE(in.has_action("ui_cancel"));
    // Adds S beside the existing keys of the action. Both ASSERT lines come before it, so a test
    // that stops there leaves no extra binding behind.
    in.action_add_event("ui_down", InputEvent::key(Key::S, true));
    first->grab_focus();
    InputEvent s = InputEvent::key(Key::S, true);
    tree.push_input(s);
    EXPECT_TRUE(second->has_focus());
    // Pressing the action from the script runner works the same way.
    InputEvent up;
    // An action event names the action itself and carries no key, so it shows that navigation
    // answers to the action and not just to the arrow keys.
    up.type = InputEventType::Action;
    up.action = "ui_up";
    up.pressed = true;
    tree.push_input(up);
    EXPECT_TRUE(first->has_focus());
    // The checks above are EXPECT, which carry on after a failure, so this line is reached and
    // later tests in the process do not find S bound to ui_down.
    in.action_erase_event("ui_down", InputEvent::key(Key::S, true));
}

TEST(Scrolling, WheelOverAButtonInAListScrollsTheList) {
    SceneTree tree;
    auto* layer = tree.root()->add_child_new<CanvasLayer>("Layer");
    auto* scroll = place(layer->add_child_new<ScrollContainer>("Scroll"), {0, 0, 80, 40});
    scroll->wheel_step = 10;
    auto* list = scroll->add_child_new<VBoxContainer>("List");
    for (int i = 0; i < 10; ++i) list->add_child_new<Button>("B" + std::to_string(i), "entry");
    InputEvent wheel = InputEvent::mouse_button(MouseButton::WheelDown, true, {20, 10});
    // The pointer is over a button, not bare list, so the button has to let the wheel through to
    // the scroll container, which moves by wheel_step and marks the event handled.
    tree.push_input(wheel);
    EXPECT_TRUE(wheel.handled);
    EXPECT_FLOAT_EQ(scroll->get_scroll_vertical(), 10);
    InputEvent up = InputEvent::mouse_button(MouseButton::WheelUp, true, {20, 10});
    tree.push_input(up);
    EXPECT_FLOAT_EQ(scroll->get_scroll_vertical(), 0);
}

TEST(Focus, PressGivesFocusToFocusableControls) {
    SceneTree tree;
    auto* layer = tree.root()->add_child_new<CanvasLayer>("Layer");
    auto* b = place(layer->add_child_new<Button>("B", "B"), {0, 0, 40, 14});
    auto* no_focus = place(layer->add_child_new<Button>("N", "N"), {50, 0, 40, 14});
    no_focus->set_focus_mode(FocusMode::None);
    InputEvent p = InputEvent::mouse_button(MouseButton::Left, true, {5, 5});
    tree.push_input(p);
    EXPECT_TRUE(b->has_focus());
    InputEvent q = InputEvent::mouse_button(MouseButton::Left, true, {55, 5});
    tree.push_input(q);
    // Pressing a control that takes no focus leaves the focus where it was; it does not clear it.
    EXPECT_TRUE(b->has_focus());
}

TEST(Tooltip, ShowsAfterRestingOnAControlAlsoWhilePaused) {
    SceneTree tree;
    auto* layer = tree.root()->add_child_new<CanvasLayer>("Menu");
    // The tree is paused before the pointer arrives, so the layer is set to keep processing during
    // a pause.
    layer->set_process_mode(ProcessMode::Always);
    auto* b = place(layer->add_child_new<Button>("Log", ""), {10, 200, 18, 18});
    b->set_tooltip_text("Run log");
    tree.set_paused(true);
    Gui* gui = Gui::find(&tree);
    InputEvent over = InputEvent::mouse_motion({15, 205});
    tree.push_input(over);
    tree.frame_step(0.2);
    EXPECT_EQ(gui->shown_tooltip(), "");
    // Brings the rest time to 0.55 seconds. After the first 0.2 the text must not be up yet, so
    // the delay has to lie between these two sums.
    tree.frame_step(0.35);
    EXPECT_EQ(gui->shown_tooltip(), "Run log");
    // The tooltip itself is a visible text now, and never takes the pointer.
    bool listed = false;
    for (auto& t : visible_text_controls(tree)) listed |= t.control->get_display_text() == "Run log";
    EXPECT_TRUE(listed);
    InputEvent away = InputEvent::mouse_motion({300, 100});
    tree.push_input(away);
    // The short step gives the tree a frame in which to react to the pointer having left.
    tree.frame_step(0.01);
    EXPECT_EQ(gui->shown_tooltip(), "");
}

TEST(Texts, TopmostVisibleControlWithATextIsFound) {
    SceneTree tree;
    auto* back = tree.root()->add_child_new<CanvasLayer>("Back");
    auto* front = tree.root()->add_child_new<CanvasLayer>("Front");
    front->layer = 3;
    auto* under = place(back->add_child_new<Button>("Under", "Start"), {0, 0, 40, 14});
    auto* over = place(front->add_child_new<Button>("Over", "Start"), {100, 0, 40, 14});
    auto* faded = place(front->add_child_new<Label>("Faded", "Gone"), {0, 50, 40, 14});
    faded->modulate.a = 0;
    // The two buttons do not overlap, so topmost here is about drawing order across layers and not
    // about a shared point: layer 3 wins.
    EXPECT_EQ(topmost_control_with_text(tree, "Start").control, over);
    // Hiding the layer takes its controls out of the search, and the lookup falls back to the
    // match on the layer behind.
    front->hide();
    EXPECT_EQ(topmost_control_with_text(tree, "Start").control, under);
    EXPECT_EQ(topmost_control_with_text(tree, "Gone").control, nullptr);
    // A text that no control has yields a result whose control is null, so callers must test it
    // before use.
    EXPECT_EQ(topmost_control_with_text(tree, "Missing").control, nullptr);
}

}  // namespace
}  // namespace eng
