/*
 * Drives a SceneTree by hand with steps of chosen length and checks what ran, how often and in
 * what order: deferred calls, timers, tweens, scene changes, input passes and the walks over the
 * nodes. A test sets up nodes, asks for something, takes physics or frame steps and then reads
 * what the callbacks wrote into its local variables. The tree owns the nodes added to it, so the
 * raw pointers held here last only until their node is freed.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/core/SceneTree.h"
#include "engine/core/Timer.h"
#include "engine/core/Tween.h"
#include "engine/input/InputEvent.h"

using namespace eng;

namespace {
// A sixtieth has no exact binary form, so sums of frames may land a hair to either side of a round
// time; the timer tests use frame counts that end clear of it.
constexpr double kFrame = 1.0 / 60.0;

// Its overrides do not call Node's empty ones. A node whose hook reaches the empty one is left out
// of later walks, and would stop counting after one call.
struct Counter : Node {
    using Node::Node;
    int frames = 0, ticks = 0;
    void _process(double) override { ++frames; }
    void _physics_process(double) override { ++ticks; }
};

void run_frames(SceneTree& t, int n) {
    for (int i = 0; i < n; ++i) t.frame_step(kFrame);
}
}  // namespace

// What is queued waits for the end of the step, then runs from the front, including what the calls
// themselves add. Call 4 is queued while call 1 runs, behind 2 and 3, so it comes last.
TEST(SceneTree, DeferredCallsRunAtEndOfStepInQueueOrder) {
    SceneTree tree;
    std::vector<int> order;
    auto* owner = tree.root()->add_child(std::make_unique<Node>("Owner"));
    tree.call_deferred([&] {
        order.push_back(1);
        tree.call_deferred([&] { order.push_back(4); });  // queued during the flush: same step
    });
    owner->call_deferred([&] { order.push_back(2); });
    tree.call_deferred([&] { order.push_back(3); });
    EXPECT_TRUE(order.empty());
    tree.frame_step(kFrame);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4}));
    owner->call_deferred([&] { order.push_back(99); });
    owner->queue_free();
    auto* other = tree.root()->add_child(std::make_unique<Node>("Other"));
    // queue_free only asks for the free. The node lives on to the end of the step, so it can still
    // take a deferred call.
    other->queue_free();
    other->call_deferred([&] { order.push_back(5); });  // runs: the free comes after the flush
    tree.frame_step(kFrame);
    EXPECT_EQ(order.back(), 5);
}

// Inherit takes the mode of the nearest node above that has one of its own, and a chain of nothing
// but Inherit acts as Pausable. The child's own mode wins over its parent's, with one exception:
// Disabled above stops it whatever it asks for.
TEST(SceneTree, PauseAndProcessModes) {
    struct Case {
        ProcessMode parent, child;
        bool paused;
        bool runs;
    };
    // The seventh row shows the child's own Pausable beating the parent's Always in a paused tree;
    // the eighth shows Disabled above beating the child's Always.
    const Case cases[] = {
        {ProcessMode::Inherit, ProcessMode::Inherit, false, true},
        {ProcessMode::Inherit, ProcessMode::Inherit, true, false},
        {ProcessMode::Always, ProcessMode::Inherit, true, true},
        {ProcessMode::Inherit, ProcessMode::Always, true, true},
        {ProcessMode::Inherit, ProcessMode::WhenPaused, true, true},
        {ProcessMode::Inherit, ProcessMode::WhenPaused, false, false},
        {ProcessMode::Always, ProcessMode::Pausable, true, false},
        {ProcessMode::Disabled, ProcessMode::Always, false, false},
        {ProcessMode::Disabled, ProcessMode::Inherit, true, false},
    };
    for (const Case& c : cases) {
        SceneTree tree;
        auto* p = tree.root()->add_child(std::make_unique<Node>("P"));
        p->set_process_mode(c.parent);
        auto* n = p->add_child_new<Counter>("C");
        n->set_process_mode(c.child);
        tree.set_paused(c.paused);
        tree.physics_step(kFrame);
        tree.frame_step(kFrame);
        EXPECT_EQ(n->frames == 1 && n->ticks == 1, c.runs)
            << int(c.parent) << " " << int(c.child) << " paused " << c.paused;
        EXPECT_EQ(n->is_disabled_in_tree(), c.parent == ProcessMode::Disabled);
    }
}

TEST(SceneTree, AModeSettledFromAboveFollowsEveryLaterChangeAboveAndEveryMove) {
    SceneTree tree;
    Node* top = tree.root()->add_child_new<Node>("Top");
    Node* mid = top->add_child_new<Node>("Mid");
    Node* off = tree.root()->add_child_new<Node>("Off");
    off->set_process_mode(ProcessMode::Disabled);
    Node* n = mid->add_child_new<Node>("N");
    auto runs = [&] { return n->can_process(); };
    EXPECT_TRUE(runs());  // settled once, kept from here
    top->set_process_mode(ProcessMode::Disabled);
    EXPECT_FALSE(runs());
    EXPECT_TRUE(n->is_disabled_in_tree());
    top->set_process_mode(ProcessMode::WhenPaused);
    EXPECT_FALSE(runs());
    tree.set_paused(true);
    EXPECT_TRUE(runs());
    // Mid is nearer to N than Top, so its Pausable now hides Top's WhenPaused and N stops in the
    // paused tree.
    mid->set_process_mode(ProcessMode::Pausable);
    EXPECT_FALSE(runs());
    tree.set_paused(false);
    mid->reparent(off);  // under a disabled node
    EXPECT_FALSE(runs());
    // remove_child hands over ownership, so held must live until the subtree goes back in;
    // dropped, it would free Mid and N. With Off no longer above, N's mode comes from Mid's
    // Pausable.
    auto held = off->remove_child(mid);  // out of the tree, then back under a running one
    EXPECT_TRUE(runs());
    tree.root()->add_child(std::move(held));
    EXPECT_TRUE(runs());
    EXPECT_FALSE(n->is_disabled_in_tree());
}

TEST(SceneTree, ScaledTimersRunSlowUnscaledDoNot) {
    SceneTree tree;
    auto* owner = tree.root()->add_child(std::make_unique<Node>("Owner"));
    bool scaled = false, unscaled = false;
    owner->after(0.5, [&] { scaled = true; });
    owner->after(0.5, [&] { unscaled = true; }, {.ignore_time_scale = true});
    // Set after both timers were made, so the scale has to act on the time that passes, not on the
    // wait as first given. The first 31 frames are 0.517 s for the unscaled timer and 0.062 s for
    // the scaled one.
    tree.set_time_scale(0.12);
    run_frames(tree, 31);  // just over 0.5 s of real time
    EXPECT_TRUE(unscaled);
    EXPECT_FALSE(scaled);
    run_frames(tree, 200);  // 0.12 * 231 / 60 = 0.46 s of game time
    EXPECT_FALSE(scaled);
    run_frames(tree, 30);
    EXPECT_TRUE(scaled);
}

TEST(SceneTree, TimersPauseUnlessAskedAndDieWithTheirOwner) {
    SceneTree tree;
    auto* owner = tree.root()->add_child(std::make_unique<Node>("Owner"));
    int plain = 0, paused_ok = 0, orphaned = 0;
    owner->after(0.1, [&] { ++plain; });
    owner->after(0.1, [&] { ++paused_ok; }, {.while_paused = true});
    tree.set_paused(true);
    // Ten frames are 0.167 s, longer than both waits. The plain timer is held back, not dropped:
    // it fires in the next ten frames, once the tree runs again.
    run_frames(tree, 10);
    EXPECT_EQ(plain, 0);
    EXPECT_EQ(paused_ok, 1);
    tree.set_paused(false);
    run_frames(tree, 10);
    EXPECT_EQ(plain, 1);

    auto* doomed = tree.root()->add_child(std::make_unique<Node>("Doomed"));
    uint64_t id = doomed->after(0.05, [&] { ++orphaned; });
    EXPECT_TRUE(tree.timer_active(id));
    // The owner goes at the end of the first frame, 0.017 s in, well before the 0.05 s wait is
    // over. Its timer goes with it, so the callback does not run.
    doomed->queue_free();
    run_frames(tree, 10);
    EXPECT_EQ(orphaned, 0);
    EXPECT_FALSE(tree.timer_active(id));
}

TEST(SceneTree, TimerNodeRepeatsAndOneShotStops) {
    SceneTree tree;
    auto* t = tree.root()->add_child_new<Timer>("Recount");
    t->wait_time = 0.1;
    int fired = 0;
    t->timeout.connect([&] { ++fired; });
    t->start();
    run_frames(tree, 31);  // ~0.52 s
    EXPECT_EQ(fired, 5);
    t->one_shot = true;
    // Ten frames are 0.167 s, enough for three waits of 0.05 s; a count that goes up by just one
    // shows that one_shot ended the timer.
    t->start(0.05);
    run_frames(tree, 10);
    EXPECT_EQ(fired, 6);
    EXPECT_TRUE(t->is_stopped());
}

TEST(Tween, StepsInSequenceWithEasingAndCallbacks) {
    SceneTree tree;
    auto* owner = tree.root()->add_child(std::make_unique<Node>("Banner"));
    double alpha = 0.0;
    std::vector<std::string> j;
    Tween* tw = tree.create_tween(owner);
    // The getter gives the value to start from and the setter receives each new value. Quad out is
    // 1 - (1 - t)^2, so after half of the 0.25 s, alpha is 1 - 0.5^2 = 0.75.
    tw->tween_property<double>(owner, [&] { return alpha; }, [&](double v) { alpha = v; }, 1.0, 0.25)
        .ease(Ease::QuadOut);
    tw->tween_interval(0.5);
    tw->tween_callback([&] { j.push_back("done"); });
    bool finished = false;
    tw->finished.connect([&] { finished = true; });
    tree.frame_step(0.125);
    EXPECT_NEAR(alpha, 0.75, 1e-9);  // quad out at half time
    tree.frame_step(0.125);
    EXPECT_DOUBLE_EQ(alpha, 1.0);
    tree.frame_step(0.4);
    EXPECT_TRUE(j.empty());
    tree.frame_step(0.2);
    EXPECT_EQ(j, (std::vector<std::string>{"done"}));
    EXPECT_TRUE(finished);
    EXPECT_EQ(tree.active_tween_count(), 0u);
}

TEST(Tween, ParallelLoopsTimeScaleAndOwnerLifetime) {
    SceneTree tree;
    auto* owner = tree.root()->add_child(std::make_unique<Node>("Owner"));
    double a = 0, b = 0;
    Tween* tw = tree.create_tween(owner);
    // The steps added after this run side by side. One second at scale 0.5 is half of their 1.0 s,
    // so a is 5 and b is 10; in sequence b would still be 0.
    tw->set_parallel();
    tw->tween_property_from<double>(owner, [&](double v) { a = v; }, 0.0, 10.0, 1.0);
    tw->tween_property_from<double>(owner, [&](double v) { b = v; }, 0.0, 20.0, 1.0);
    tree.set_time_scale(0.5);
    tree.frame_step(1.0);
    EXPECT_DOUBLE_EQ(a, 5.0);
    EXPECT_DOUBLE_EQ(b, 10.0);

    double u = 0;
    Tween* real = tree.create_tween(owner);
    real->set_ignore_time_scale();
    real->tween_property_from<double>(owner, [&](double v) { u = v; }, 0.0, 1.0, 1.0);
    tree.frame_step(0.5);
    EXPECT_DOUBLE_EQ(u, 0.5);

    int loops = 0;
    Tween* looping = tree.create_tween(owner);
    looping->set_loops(3);
    looping->tween_interval(0.1);
    looping->tween_callback([&] { ++loops; });
    tree.set_time_scale(1.0);
    // One second in all, room for ten rounds of 0.1 s, so a count of 3 shows the limit holding.
    for (int i = 0; i < 20; ++i) tree.frame_step(0.05);
    EXPECT_EQ(loops, 3);

    Tween* orphan = tree.create_tween(owner);
    int calls = 0;
    orphan->tween_interval(1.0);
    orphan->tween_callback([&] { ++calls; });
    // The owner is freed at the end of the 0.1 s step, and its tween with it. The 2.0 s step would
    // otherwise pass the end of the interval and run the callback.
    owner->queue_free();
    tree.frame_step(0.1);
    tree.frame_step(2.0);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(tree.active_tween_count(), 0u);
}

TEST(Tween, AJoinedStepRunsTogetherAndEachStepOrLoopReadsItsStartWhenItBegins) {
    SceneTree tree;
    auto* owner = tree.root()->add_child(std::make_unique<Node>("Owner"));
    double x = 0, y = 0;
    Tween* tw = tree.create_tween(owner);
    tw->tween_property<double>(owner, [&] { return x; }, [&](double v) { x = v; }, 10.0, 1.0);
    // parallel() joins only the next step to the one before it; the step added after that waits
    // for both. The pair lasts as long as its longer member, 1.0 s, so y holds 4 while x goes on
    // to 10.
    tw->parallel().tween_property_from<double>(owner, [&](double v) { y = v; }, 0.0, 4.0, 0.5);
    // Starts from x as it is when this step begins, 10, and so is at 15 halfway. Had it read x
    // when it was added, it would start from 0 and be at 10 there.
    tw->tween_property<double>(owner, [&] { return x; }, [&](double v) { x = v; }, 20.0, 1.0);
    struct Expect {
        double dt, x, y;
    };
    const Expect steps[] = {
        {0.5, 5.0, 4.0},    // both of the first step run at once
        {0.5, 10.0, 4.0},   // the second begins with no time left, from x as it stands
        {0.5, 15.0, 4.0},
        {0.5, 20.0, 4.0},
    };
    for (const Expect& e : steps) {
        tree.frame_step(e.dt);
        EXPECT_DOUBLE_EQ(x, e.x);
        EXPECT_DOUBLE_EQ(y, e.y);
    }

    double z = 0;
    Tween* looping = tree.create_tween(owner);
    looping->set_loops(2);
    looping->tween_interval(0.25);
    looping->tween_property<double>(owner, [&] { return z; }, [&](double v) { z = v; }, 1.0, 0.5);
    // Time left over from one step goes to the next: 0.25 s ends the interval and the remaining
    // 0.5 s completes the move, all in one frame. That ends the first run.
    tree.frame_step(0.75);
    EXPECT_DOUBLE_EQ(z, 1.0);
    z = -1.0;  // moved while the second run waits: its step starts from here
    tree.frame_step(0.25);
    EXPECT_DOUBLE_EQ(z, -1.0);
    // Halfway from -1 to 1 is 0. Had the second run kept the first run's start of 0, z would be
    // 0.5 here.
    tree.frame_step(0.25);
    EXPECT_DOUBLE_EQ(z, 0.0);
}

TEST(Tween, ACallbackMayAddStepsToItsOwnTween) {
    SceneTree tree;
    auto* owner = tree.root()->add_child(std::make_unique<Node>("Owner"));
    Tween* tw = tree.create_tween(owner);
    int later = 0;
    // Enough steps that the tween's list must grow while the first one runs (the callback is
    // held apart from the list, so it runs on).
    tw->tween_callback([&] {
        // This callback is the tween's only step when it starts. Those added here still belong to
        // it, because it ends only when no step is left after the current one.
        for (int k = 0; k < 64; ++k) tw->tween_callback([&] { ++later; });
    });
    tree.frame_step(0.1);
    EXPECT_EQ(later, 64);  // steps of no length all run in the frame that reaches them
    EXPECT_EQ(tree.active_tween_count(), 0u);
}

TEST(Tween, PausedTreeStopsTweensOfPausableOwners) {
    SceneTree tree;
    auto* menu = tree.root()->add_child(std::make_unique<Node>("PauseMenu"));
    // A tween follows its owner's process mode. Always lets the menu's tween run in the paused
    // tree, while World inherits from the root and stops, so w stays at 0.
    menu->set_process_mode(ProcessMode::Always);
    auto* world = tree.root()->add_child(std::make_unique<Node>("World"));
    double m = 0, w = 0;
    tree.create_tween(menu)->tween_property_from<double>(menu, [&](double v) { m = v; }, 0.0, 1.0, 1.0);
    tree.create_tween(world)->tween_property_from<double>(world, [&](double v) { w = v; }, 0.0, 1.0, 1.0);
    tree.set_paused(true);
    tree.frame_step(0.5);
    EXPECT_DOUBLE_EQ(m, 0.5);
    EXPECT_DOUBLE_EQ(w, 0.0);
}

TEST(SceneTree, ChangeSceneThroughTheRegistry) {
    SceneTree tree;
    tree.registry().add("scenes/TestA", [] { return std::make_unique<Node>("A"); });
    tree.registry().add("res://scenes/TestB.tscn", [] { return std::make_unique<Node>("B"); });
    // Takes effect at once, unlike change_scene, which waits for the end of the step.
    tree.set_current_scene(tree.registry().instance("scenes/TestA"));
    ASSERT_NE(tree.current_scene(), nullptr);
    EXPECT_EQ(tree.current_scene()->get_name(), "A");
    // Each root a registry builds knows the path it was built from; other nodes know none.
    EXPECT_EQ(tree.current_scene()->get_scene_file_path(), "scenes/TestA");
    EXPECT_EQ(tree.registry().instance("res://scenes/TestB.tscn")->get_scene_file_path(), "scenes/TestB");
    EXPECT_EQ(Node("Plain").get_scene_file_path(), "");
    EXPECT_FALSE(tree.change_scene("scenes/Nowhere"));
    tree.frame_step(kFrame);
    EXPECT_EQ(tree.current_scene()->get_name(), "A");
    EXPECT_TRUE(tree.change_scene("scenes/TestB"));
    EXPECT_EQ(tree.current_scene()->get_name(), "A");  // swapped at the end of the step
    tree.frame_step(kFrame);
    EXPECT_EQ(tree.current_scene()->get_name(), "B");
    EXPECT_EQ(tree.root()->get_child_count(), 1u);
}

// push_input runs the passes at once, with no step needed: _input on the nodes, then the gui hook,
// then _unhandled_input. Within a pass the later sibling goes first. Second marks the event
// handled, so First gets no unhandled call and push_input returns true.
TEST(SceneTree, InputPassesRunInReverseTreeOrderAndStopWhenHandled) {
    struct Taker : Node {
        Taker(std::string n, std::vector<std::string>* j, bool take) : Node(std::move(n)), j(j), take(take) {}
        std::vector<std::string>* j;
        bool take;
        void _input(InputEvent& e) override { j->push_back("input " + get_name()); }
        void _unhandled_input(InputEvent& e) override {
            j->push_back("unhandled " + get_name());
            if (take) e.handled = true;
        }
    };
    SceneTree tree;
    std::vector<std::string> j;
    tree.root()->add_child(std::make_unique<Taker>("First", &j, false));
    tree.root()->add_child(std::make_unique<Taker>("Second", &j, true));
    tree.set_gui_input_hook([&](InputEvent&) { j.push_back("gui"); });
    InputEvent ev = InputEvent::key(Key::E, true);
    EXPECT_TRUE(tree.push_input(ev));
    EXPECT_EQ(j, (std::vector<std::string>{"input Second", "input First", "gui", "unhandled Second"}));
}

TEST(SceneTree, ProcessingSwitchedDuringAStepTakesEffectForNodesStillAhead) {
    // A node that switches others on or off while the walk runs: those after it follow the
    // switch in the same step, those before it from the next one.
    struct Switcher : Node {
        using Node::Node;
        std::vector<Node*> on, off;
        void _physics_process(double) override {
            for (Node* n : on) n->set_physics_process(true);
            for (Node* n : off) n->set_physics_process(false);
            on.clear();
            off.clear();
        }
    };
    SceneTree tree;
    auto* before = tree.root()->add_child_new<Counter>("Before");
    auto* sw = tree.root()->add_child_new<Switcher>("Switcher");
    auto* after_on = tree.root()->add_child_new<Counter>("AfterOn");
    auto* after_off = tree.root()->add_child_new<Counter>("AfterOff");
    after_on->set_physics_process(false);
    before->set_physics_process(false);
    tree.physics_step(kFrame);
    EXPECT_EQ(after_on->ticks, 0);
    EXPECT_EQ(after_off->ticks, 1);

    sw->on = {after_on, before};
    sw->off = {after_off};
    tree.physics_step(kFrame);
    EXPECT_EQ(after_on->ticks, 1);   // ahead of the switcher: this step
    EXPECT_EQ(before->ticks, 0);     // behind it: from the next step
    EXPECT_EQ(after_off->ticks, 1);  // switched off before its turn
    tree.physics_step(kFrame);
    EXPECT_EQ(before->ticks, 1);
    EXPECT_EQ(after_on->ticks, 2);
    EXPECT_EQ(after_off->ticks, 1);

    // Switched while outside the tree, it keeps the setting when it comes in.
    auto idle = std::make_unique<Counter>("Idle");
    idle->set_physics_process(false);
    idle->set_process(false);
    auto* in = idle.get();
    tree.root()->add_child(std::move(idle));
    tree.physics_step(kFrame);
    run_frames(tree, 1);
    EXPECT_EQ(in->ticks + in->frames, 0);
    in->set_process(true);
    run_frames(tree, 2);
    EXPECT_EQ(in->frames, 2);
}

TEST(SceneTree, AKindWithoutATickOfItsOwnIsLeftOutOfThatWalkAfterOneCall) {
    // The empty hooks are called once, then the walk leaves the node out; its processing stays
    // on and the nodes around and under it go on ticking.
    struct Handing : Node {
        using Node::Node;
        int frames = 0, ticks = 0;
        void _process(double d) override {
            ++frames;
            Node::_process(d);  // hands on to the empty hook: no frame of its own
        }
        void _physics_process(double) override { ++ticks; }
    };
    SceneTree tree;
    auto* first = tree.root()->add_child_new<Counter>("First");
    auto* plain = tree.root()->add_child_new<Node>("Plain");
    auto* under = plain->add_child_new<Counter>("Under");
    auto* handing = tree.root()->add_child_new<Handing>("Handing");
    auto* last = tree.root()->add_child_new<Counter>("Last");
    for (int i = 0; i < 3; ++i) {
        tree.physics_step(kFrame);
        tree.frame_step(kFrame);
    }
    // The two walks are judged apart: Handing drops out of the frame walk after its first call,
    // yet ticks in all three physics steps because that hook is its own.
    EXPECT_EQ(handing->frames, 1);
    EXPECT_EQ(handing->ticks, 3);
    EXPECT_TRUE(plain->is_processing());
    EXPECT_TRUE(plain->is_physics_processing());
    for (Counter* c : {first, under, last}) {
        EXPECT_EQ(c->frames, 3) << c->get_name();
        EXPECT_EQ(c->ticks, 3) << c->get_name();
    }
    // Switching its processing off and on, or taking it out and back in, changes nothing.
    handing->set_process(false);
    handing->set_process(true);
    tree.root()->add_child(tree.root()->remove_child(handing));
    run_frames(tree, 2);
    EXPECT_EQ(handing->frames, 1);
    EXPECT_EQ(last->frames, 5);
}

TEST(SceneTree, NodesAddedOrTakenOutDuringAStep) {
    // Nodes added during the walk wait for the next step; one taken out and put back, switched
    // on while it was out, takes its turn where it stood.
    struct Mover : Node {
        using Node::Node;
        std::function<void()> act;
        void _physics_process(double) override {
            if (act) act();
            // Cleared after its one run; left in place, the second step would add another node and
            // move Back again.
            act = nullptr;
        }
    };
    SceneTree tree;
    auto* mover = tree.root()->add_child_new<Mover>("Mover");
    auto* back = tree.root()->add_child_new<Counter>("Back");
    auto* later = tree.root()->add_child_new<Counter>("Later");
    back->set_physics_process(false);
    Counter* added = nullptr;
    mover->act = [&] {
        added = tree.root()->add_child_new<Counter>("Added");
        // out owns Back while it is outside the tree. Were it not moved back in, Back would be
        // freed when act returns.
        auto out = tree.root()->remove_child(back);
        out->set_physics_process(true);
        tree.root()->add_child(std::move(out));
    };
    tree.physics_step(kFrame);
    EXPECT_EQ(added->ticks, 0);
    EXPECT_EQ(back->ticks, 1);
    EXPECT_EQ(later->ticks, 1);
    tree.physics_step(kFrame);
    EXPECT_EQ(added->ticks, 1);
    EXPECT_EQ(back->ticks, 2);
}

TEST(SceneTree, EachStepWalksTheTreeAsItStandsWhateverChangedBetween) {
    // Subtrees added, taken out, put back elsewhere, moved among their siblings, switched and
    // disabled at random between steps: every step runs exactly the nodes a walk of the whole
    // tree finds, in its order.
    struct Logged : Node {
        std::vector<const Node*>* ticks = nullptr;
        std::vector<const Node*>* frames = nullptr;
        void _physics_process(double) override { ticks->push_back(this); }
        void _process(double) override { frames->push_back(this); }
    };
    std::vector<const Node*> ticks, frames;
    std::vector<std::unique_ptr<Node>> outside;  // taken out, to be put back later
    SceneTree tree;
    // A fixed seed gives the same changes on every run of one build, so a failing step can be
    // reached again. uniform_int_distribution may choose differently in another standard library.
    std::mt19937 rng(2024);
    // n must be at least 1, since n - 1 would wrap to the largest size_t at 0. The callers see to
    // it: the list of nodes always holds the root, and outside is checked for being empty first.
    auto pick = [&](size_t n) { return size_t(std::uniform_int_distribution<size_t>(0, n - 1)(rng)); };
    // depth counts nodes, not levels. Only every second node added becomes the parent of those
    // after it, so make(4) gives a top with two logged children, the second of them holding a
    // plain node.
    auto make = [&](int depth) {
        auto top = std::make_unique<Logged>();
        top->ticks = &ticks;
        top->frames = &frames;
        Node* at = top.get();
        for (int d = 1; d < depth; ++d) {
            // Every third a plain node, whose kind has no tick of its own, holding the rest.
            Node* c;
            if (d % 3 == 0) {
                c = at->add_child_new<Node>();
            } else {
                auto* logged = at->add_child_new<Logged>();
                logged->ticks = &ticks;
                logged->frames = &frames;
                c = logged;
            }
            if (d % 2 == 0) at = c;
        }
        return top;
    };
    auto in_order = [](Node* from) {
        std::vector<Node*> out;
        std::function<void(Node*)> walk = [&](Node* n) {
            out.push_back(n);
            for (auto& c : n->children()) walk(c.get());
        };
        walk(from);
        return out;
    };
    for (int i = 0; i < 6; ++i) tree.root()->add_child(make(3));
    for (int step = 0; step < 400; ++step) {
        const int changes = 1 + int(pick(4));
        for (int k = 0; k < changes; ++k) {
            // Gathered again for each change, since the one before may have freed nodes or taken
            // them out, and an old list would still point to them.
            std::vector<Node*> all = in_order(tree.root());
            Node* n = all[pick(all.size())];
            Node* other = all[pick(all.size())];
            switch (pick(8)) {
                case 0: n->add_child(make(1 + int(pick(4)))); break;
                case 1:  // many children under one parent, the oldest going first (shots)
                    for (int s = 0; s < 3; ++s) tree.root()->add_child(make(1));
                    // The returned owner is not kept, so the oldest child and all below it are
                    // freed at once; case 2 keeps its subtree in outside.
                    if (tree.root()->get_child_count() > 12) tree.root()->remove_child(tree.root()->get_child(0));
                    break;
                case 2:
                    if (n != tree.root()) outside.push_back(n->get_parent()->remove_child(n));
                    break;
                case 3:
                    if (!outside.empty()) {
                        const size_t o = pick(outside.size());
                        // other is in the tree and the subtree is not, so a node cannot end up
                        // below itself. The emptied slot is erased next, as it holds no node any
                        // more.
                        other->add_child(std::move(outside[o]));
                        outside.erase(outside.begin() + long(o));
                    }
                    break;
                case 4:
                    if (n != tree.root()) n->get_parent()->move_child(n, int(pick(n->get_parent()->get_child_count())));
                    break;
                case 5: n->set_physics_process(!n->is_physics_processing()); break;
                case 6: n->set_process(!n->is_processing()); break;
                case 7:
                    if (n != tree.root())
                        n->set_process_mode(n->get_process_mode() == ProcessMode::Disabled ? ProcessMode::Inherit
                                                                                         : ProcessMode::Disabled);
                    break;
            }
        }
        // Worked out after the changes and before the steps. Plain nodes are left out because they
        // write nothing to the lists; the rest must be allowed to run and have the matching switch
        // on.
        std::vector<const Node*> want_ticks, want_frames;
        for (Node* n : in_order(tree.root())) {
            if (!dynamic_cast<Logged*>(n) || !n->can_process()) continue;
            if (n->is_physics_processing()) want_ticks.push_back(n);
            if (n->is_processing()) want_frames.push_back(n);
        }
        ticks.clear();
        frames.clear();
        tree.physics_step(kFrame);
        tree.frame_step(kFrame);
        ASSERT_EQ(ticks, want_ticks) << "step " << step;
        ASSERT_EQ(frames, want_frames) << "step " << step;
    }
}
