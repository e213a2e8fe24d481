// The run event node: its set-up and look, the 26 px nearness and its prompt, what opens it, and
// how it is used up. The first tests stand it in a plain scene with a stand-in player body (no
// dialog can open there); the rest in the in-run scene with its real player.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/physics/CollisionShape2D.h"
#include "engine/physics/Shape2D.h"
#include "engine/physics/StaticBody2D.h"
#include "engine/render/Canvas.h"
#include "engine/render/Sprite2D.h"
#include "engine/ui/Label.h"
#include "scenes/GameDialogsTestSupport.h"
#include "scenes/rooms/variety/RunInteractable.h"
#include "scenes/rooms/variety/RunInteractableController.h"
#include "scenes/ui/Theme.h"
#include "tests/scenes/rooms/RoomTestWorld.h"

using game::RunInteractable;

namespace {

constexpr eng::Color kAccent{0.48f, 0.78f, 0.62f, 1.0f};

// Adds the event to its parent first, then places it, then calls setup, which builds the child
// nodes. Without a controller it is the bare event that most tests need.
RunInteractable* add_event(eng::Node* parent, const std::string& kind, eng::Vec2 at,
                           eng::Node* controller = nullptr) {
    auto* event = parent->add_child_new<RunInteractable>("Event_" + kind);
    event->position = at;
    event->setup(kind, controller, "LABEL", kAccent);
    return event;
}

// Keeps the order of the children, so comparing the result checks the order in which pieces were
// added as well as which ones exist.
std::vector<std::string> child_names(const eng::Node* n) {
    std::vector<std::string> names;
    for (const auto& c : n->children()) names.push_back(c->get_name());
    return names;
}

// A press of the physical E key. With echo set it is the repeat sent while a key is held down,
// which must not open anything.
eng::InputEvent key_e(bool echo = false) {
    return eng::InputEvent::key(eng::Key::E, true, echo);
}

// ---------------------------------------------------------------- a plain scene

class RunEventNode : public ::testing::Test {
protected:
    qvtest::RoomTestWorld w;
    // Features live in the one global OS object, so a "mobile" flag set by one test would
    // otherwise turn the next test's prompts into TAP.
    void TearDown() override { eng::OS::get().reset_features(); }
};

// Blood shrine is used because it has nearly every optional piece: side prop, runes, ring and
// footprint. Its look has no marker, so no Marker child may appear in the list.
TEST_F(RunEventNode, SetUpBuildsTheAreaTheLookTheFootprintAndAHiddenPrompt) {
    RunInteractable* e = add_event(w.game_scene, "blood_shrine", {40, 40});
    EXPECT_EQ(e->event_kind(), "blood_shrine");
    EXPECT_EQ(e->get_collision_layer(), 32u);
    EXPECT_EQ(e->get_collision_mask(), 2u);
    EXPECT_TRUE(e->is_monitoring());
    EXPECT_TRUE(e->is_monitorable());
    EXPECT_EQ(e->z_index, 30);
    // The pieces in the order they are added: circle, side prop, runes, ring, body, shadow,
    // footprint, prompt.
    EXPECT_EQ(child_names(e),
              (std::vector<std::string>{"CollisionShape2D", "SideProp", "EtchedRunes", "RitualRing", "Body",
                                        "Shadow", "SolidFootprint", "Prompt"}));
    auto* circle = e->get_node_as<eng::CollisionShape2D>("CollisionShape2D");
    // The checks below go through this pointer, so a missing circle must end the test instead of
    // crashing it.
    ASSERT_NE(circle, nullptr);
    EXPECT_EQ(circle->get_shape().kind, eng::ShapeKind::Circle);
    // This radius is the area a tap must hit. It is separate from the 26 px within which the
    // player counts as near.
    EXPECT_FLOAT_EQ(circle->get_shape().radius, 13.0f);
    auto* body = e->get_node_as<eng::Sprite2D>("Body");
    EXPECT_EQ(body->position, eng::Vec2(0, -2));
    EXPECT_FLOAT_EQ(body->scale.x, 0.58f);
    EXPECT_EQ(body->modulate, eng::Color(1.0f, 0.66f, 0.66f, 1.0f));
    EXPECT_NE(body->get_texture(), nullptr) << "the winged shrine is drawn";
    auto* goblet = e->get_node_as<eng::Sprite2D>("SideProp");
    EXPECT_EQ(goblet->position, eng::Vec2(10, 6));
    EXPECT_EQ(goblet->z_index, 1);
    // The runes lie at -2 and the shadow at -1, so the shadow falls over the runes.
    EXPECT_EQ(e->get_node_as<eng::Node2D>("EtchedRunes")->z_index, -2);
    EXPECT_EQ(e->get_node_as<eng::Node2D>("Shadow")->z_index, -1);

    auto* solid = e->get_node_as<eng::StaticBody2D>("SolidFootprint");
    ASSERT_NE(solid, nullptr);
    EXPECT_EQ(solid->position, eng::Vec2(0, 5));
    EXPECT_EQ(solid->get_collision_layer(), 1u);
    EXPECT_EQ(solid->get_collision_mask(), 0u);
    // Guards the access to the first shape on the next line.
    ASSERT_EQ(solid->get_shapes().size(), 1u);
    // The same 10 by 8 that the table gives for blood_shrine, so setup has to take the size from
    // the kind's row.
    EXPECT_EQ(solid->get_shapes()[0]->get_shape().size, eng::Vec2(10, 8));

    eng::Label* prompt = e->prompt();
    EXPECT_FALSE(prompt->is_visible());
    // Centred under the event: the left edge at -34 plus half the width of 68 gives 0. A change to
    // one number needs a change to the other.
    EXPECT_EQ(prompt->get_position(), eng::Vec2(-34, 18));
    EXPECT_EQ(prompt->get_size(), eng::Vec2(68, 10));
    EXPECT_EQ(prompt->get_horizontal_alignment(), eng::HAlign::Center);
    EXPECT_EQ(prompt->get_font_size(), 6);
    EXPECT_EQ(prompt->get_font_color(), eng::Color(0.94f, 0.92f, 0.74f, 1.0f));
    EXPECT_EQ(prompt->get_shadow_color(), eng::Color(0, 0, 0, 0.95f));
    // A label that took the mouse could swallow clicks meant for what lies beneath it.
    EXPECT_EQ(prompt->get_mouse_filter(), eng::MouseFilter::Ignore);
}

// Covers kinds whose row has an empty footprint and also mystery_well, which has no row, so setup
// must cope with a failed lookup.
TEST_F(RunEventNode, CorridorEventsAndRewardsHaveNoFootprint) {
    for (const char* kind : {"floor_event", "corridor_corpse", "reward_choice", "mystery_well"}) {
        RunInteractable* e = add_event(w.game_scene, kind, {40, 40});
        EXPECT_EQ(e->get_node("SolidFootprint"), nullptr) << kind;
    }
    RunInteractable* wanderer = add_event(w.game_scene, "floor_event", {0, 0});
    // The optional pieces are left out altogether instead of being added and hidden. What remains
    // is the circle, the body, this kind's marker, the shadow and the prompt.
    EXPECT_EQ(child_names(wanderer),
              (std::vector<std::string>{"CollisionShape2D", "Body", "Marker", "Shadow", "Prompt"}));
    EXPECT_EQ(wanderer->get_node_as<eng::Sprite2D>("Body")->position, eng::Vec2(0, 0));
    EXPECT_EQ(wanderer->get_node_as<eng::Sprite2D>("Marker")->position, eng::Vec2(8, -16));
    RunInteractable* corpse = add_event(w.game_scene, "corridor_corpse", {0, 0});
    EXPECT_FLOAT_EQ(corpse->get_node_as<eng::Sprite2D>("Body")->rotation, -1.25f);
}

// 26 px shows the prompt and 27 px hides it, even for a body so large that it still overlaps the
// event's circle at 27 px.
TEST_F(RunEventNode, ThePromptShowsAt26PxNotAt27WhateverTheOverlap) {
    RunInteractable* e = add_event(w.game_scene, "corridor_merchant", {100, 100});
    eng::CharacterBody2D* body = w.add_player({100, 126});
    // The event's circle of 13 and this one of 20 touch up to 33 px apart. Both 26 and 27
    // therefore overlap, and only the measured distance can tell them apart.
    body->add_shape(eng::Shape2D::circle(20.0f));
    w.step(2);
    EXPECT_TRUE(e->is_prompt_visible());
    EXPECT_EQ(e->prompt()->get_text(), "E - TALK");
    body->set_global_position({100, 127});
    w.step(2);
    EXPECT_FALSE(e->is_prompt_visible());
    EXPECT_FALSE(e->is_player_nearby());
    // 18.38 on both axes is about 25.99 px in a straight line. Adding the two axes would give
    // 36.76 and wrongly hide the prompt, so this pins the straight-line distance.
    body->set_global_position({100 - 18.38f, 100 + 18.38f});  // just under 26 px on the diagonal
    w.step(2);
    EXPECT_TRUE(e->is_prompt_visible());
}

TEST_F(RunEventNode, ATouchDeviceReadsTap) {
    eng::OS::get().set_feature("mobile", true);
    RunInteractable* e = add_event(w.game_scene, "fortune_shrine", {100, 100});
    w.add_player({100, 110});
    w.step(2);
    EXPECT_EQ(e->prompt()->get_text(), "TAP - PRAY");
}

// Without an in-run scene to show a dialog, E asks once and the event is free again at once.
TEST_F(RunEventNode, WithoutADialogTheEventIsNotLeftBusy) {
    RunInteractable* e = add_event(w.game_scene, "corridor_altar", {100, 100});
    w.add_player({100, 110});
    w.step(2);
    auto press = key_e();
    // The press counts as handled although no dialog comes of it. What matters is that the event
    // took it, and the event must then drop its busy state by itself.
    EXPECT_TRUE(w.tree->push_input(press));
    EXPECT_EQ(w.asked.count("open_run_event"), 1u);
    EXPECT_FALSE(e->is_busy());
    auto again = key_e();
    w.tree->push_input(again);
    EXPECT_EQ(w.asked.count("open_run_event"), 2u) << "and it can be asked again";
}

TEST_F(RunEventNode, EchoesClicksFarPressesAndOtherKeysOpenNothing) {
    add_event(w.game_scene, "corridor_altar", {100, 100});
    eng::CharacterBody2D* body = w.add_player({100, 110});
    w.step(2);
    // The player stands 10 px away for all of these, so distance cannot be why they are refused.
    // The click and the touch are aimed at the very centre of the event.
    std::vector<eng::InputEvent> presses = {
        key_e(true),
        eng::InputEvent::key(eng::Key::F, true),
        eng::InputEvent::key(eng::Key::E, false),
        eng::InputEvent::mouse_button(eng::MouseButton::Left, true,
                                      eng::Canvas::world_to_screen(w.tree.get(), {100, 100})),
        eng::InputEvent::touch(0, true,
                               eng::Canvas::world_to_screen(w.tree.get(), {100, 100})),  // not a touch device
    };
    // An ignored press must come back unhandled, so that other nodes can still use it.
    for (eng::InputEvent& ev : presses) EXPECT_FALSE(w.tree->push_input(ev));
    body->set_global_position({100, 127});
    w.step(2);
    auto far = key_e();
    EXPECT_FALSE(w.tree->push_input(far));
    // Counts the whole list above and the far press together.
    EXPECT_EQ(w.asked.count("open_run_event"), 0u);
    // The layout's "e" opens as well as the physical key.
    body->set_global_position({100, 110});
    w.step(2);
    // The physical key is unknown here and only the logical key says 'e', as on a layout where
    // that letter sits elsewhere. It also shows that the event was able to open all along.
    eng::InputEvent layout_e = eng::InputEvent::key(eng::Key::Unknown, true);
    layout_e.logical_key = 'e';
    EXPECT_TRUE(w.tree->push_input(layout_e));
    EXPECT_EQ(w.asked.count("open_run_event"), 1u);
}

TEST_F(RunEventNode, TheTrialStoneAsksForItsTipOnEveryEntry) {
    add_event(w.game_scene, "challenge", {100, 100});
    // A second kind 200 px away, far enough that the player is never near both.
    add_event(w.game_scene, "blood_shrine", {300, 100});
    eng::CharacterBody2D* body = w.add_player({100, 160});
    w.step(2);
    // Each pass walks in to 8 px and back out to 60 px. Without the way out, the second pass would
    // be one long stay and not a new entry.
    for (int entry = 0; entry < 2; ++entry) {
        body->set_global_position({100, 108});
        w.step(2);
        body->set_global_position({100, 160});
        w.step(2);
    }
    body->set_global_position({300, 108});
    w.step(2);
    EXPECT_EQ(w.asked.count("show_one_time_hint", "trial_stone"), 2u) << "the scene shows it once";
    // Without a second argument every hint is counted, so the same total of 2 shows that entering
    // the shrine asked for none.
    EXPECT_EQ(w.asked.count("show_one_time_hint"), 2u) << "only the stone asks";
}

TEST_F(RunEventNode, TheWholeEventPulsesInBrightness) {
    // The three values fit 0.9 + 0.08 * sin(ms * 0.005): 314 ms gives sin(1.57), close to 1, and
    // so 0.98, while 942 ms gives close to -1 and so 0.82. One full pulse takes about 1257 ms.
    EXPECT_FLOAT_EQ(RunInteractable::pulse_factor(0), 0.9f);
    EXPECT_NEAR(RunInteractable::pulse_factor(314), 0.98f, 1e-4);  // sin(1.57)
    EXPECT_NEAR(RunInteractable::pulse_factor(942), 0.82f, 1e-4);  // sin(4.71)
    uint64_t now = 314;
    // The clock holds a reference to the local variable now, so it must be taken out again before
    // this test returns. The checks in between are EXPECTs, which do not return early and skip
    // that.
    eng::OS::get().set_msec_clock([&now] { return now; });
    RunInteractable* e = add_event(w.game_scene, "chaos_shrine", {100, 100});
    w.step();
    EXPECT_NEAR(e->modulate.r, 0.98f, 1e-4);
    // Equal channels make it a change of brightness and not of tint, and the alpha stays at 1.
    EXPECT_EQ(e->modulate.r, e->modulate.b);
    EXPECT_EQ(e->modulate.a, 1.0f);
    eng::OS::get().set_msec_clock(nullptr);
}

// ---------------------------------------------------------------- the in-run scene

class RunEventInTheGame : public qvtest::GameDialogsTest {
protected:
    void SetUp() override {
        GameDialogsTest::SetUp();
        g = start_armed();
        // Taken once at the start, and every event is placed relative to it. The distances in
        // these tests hold only while the player stays where it started.
        at = player()->get_global_position();
    }
    void TearDown() override {
        eng::OS::get().reset_features();
        GameDialogsTest::TearDown();
    }
    // An event `dy` px below the player, at the scene's root.
    RunInteractable* place(const std::string& kind, float dy = 20.0f, eng::Node* controller = nullptr) {
        auto* e = g->add_child_new<RunInteractable>("Event_" + kind);
        // The default of 20 px lies within the 26 px reach, and a negative dy puts the event above
        // the player.
        e->set_global_position(at + eng::Vec2{0, dy});
        e->setup(kind, controller, "LABEL", kAccent);
        return e;
    }
    bool press_e() {
        // A new event for each press, because handling one marks it as handled.
        auto ev = key_e();
        return send(ev);
    }
    // Run after placing or moving an event, so that nearness and the prompt are up to date before
    // a key is sent.
    void step_on() {
        tick();
        frame();
    }
    game::Game* g = nullptr;
    eng::Vec2 at;
};

TEST_F(RunEventInTheGame, EOpensTheDialogAndMoveOnKeepsTheEvent) {
    RunInteractable* e = place("floor_event");
    step_on();
    ASSERT_TRUE(e->is_prompt_visible());
    EXPECT_TRUE(press_e());
    ASSERT_TRUE(g->is_modal_open());
    EXPECT_TRUE(e->is_busy());
    EXPECT_EQ(dialog_title(g), "Wounded Wanderer");
    EXPECT_EQ(button_texts(g), (std::vector<std::string>{"Give 5 Gold  -  receive a potion",
                                                         "Trade 10 HP  -  take 15 Gold", "Move on"}));
    // The buttons are named "Choice_" plus the choice's id, so this is the one that reads "Move
    // on".
    click(g, "Choice_leave");
    EXPECT_FALSE(g->is_modal_open());
    EXPECT_FALSE(e->is_busy());
    EXPECT_FALSE(e->is_consumed());
    step_on();
    EXPECT_TRUE(e->is_prompt_visible());
    EXPECT_TRUE(press_e());
    EXPECT_TRUE(g->is_modal_open()) << "the same dialog again";
}

// Two presses before the step ends ask for the dialog once: the second finds the event busy.
TEST_F(RunEventInTheGame, TwoPressesInOneStepOpenOneDialog) {
    RunInteractable* e = place("blood_shrine");
    step_on();
    auto first = key_e(), second = key_e();
    // Calls the node directly and not through the tree, so that nothing runs the deferred opening
    // between the two presses.
    e->_input(first);
    e->_input(second);
    // The second press is swallowed as well, although it opens nothing.
    EXPECT_TRUE(first.handled && second.handled);
    EXPECT_EQ(asked.count("open_run_event"), 0u) << "the opening waits for the end of the step";
    tree->flush_deferred();
    EXPECT_EQ(asked.count("open_run_event"), 1u);
    EXPECT_TRUE(g->is_modal_open());
}

TEST_F(RunEventInTheGame, TwoEventsInReachOpenOne) {
    // 18 px below and 18 px above are both within reach and equally far, so the test leaves open
    // which of the two wins.
    RunInteractable* a = place("corridor_backpack", 18.0f);
    RunInteractable* b = place("corridor_corpse", -18.0f);
    step_on();
    ASSERT_TRUE(a->is_prompt_visible() && b->is_prompt_visible());
    EXPECT_TRUE(press_e());
    EXPECT_EQ(asked.count("open_run_event"), 1u);
    // Exactly one of the two is busy. The first to take the press marks it handled, and the other
    // must not open too.
    EXPECT_NE(a->is_busy(), b->is_busy());
}

TEST_F(RunEventInTheGame, ARefusedPriceKeepsTheEventAndTellsWhyInRed) {
    RunInteractable* e = place("floor_event");
    // One short of the 5 gold that this choice costs.
    sd().gold = 4;
    step_on();
    press_e();
    click(g, "Choice_help");
    EXPECT_EQ(asked.count("show_pickup_toast", "Not enough gold."), 1u);
    EXPECT_EQ(g->overlay()->toast_text(), "Not enough gold.");
    EXPECT_EQ(sd().gold, 4);
    EXPECT_FALSE(e->is_consumed());
    EXPECT_FALSE(e->is_busy());
}

// A used-up event swells and fades and is gone 0.18 s after the choice; E meanwhile does nothing.
TEST_F(RunEventInTheGame, AUsedUpEventSwellsFadesAndIsFreed) {
    // The event is freed during the test. The NodeRef then reads as null, where a plain pointer
    // would be left dangling.
    eng::NodeRef<RunInteractable> e(place("corridor_corpse"));
    step_on();
    press_e();
    click(g, "Choice_search");
    ASSERT_TRUE(e.get() && e->is_consumed());
    // The reward is paid at the choice itself and does not wait for the fade to end.
    EXPECT_EQ(sd().keys, 1);
    EXPECT_FALSE(e->is_prompt_visible());
    step_on();
    EXPECT_FALSE(press_e());
    EXPECT_FALSE(g->is_modal_open());
    // The first 0.1 s ends inside the 0.18 s fade, with the node larger and partly transparent.
    // The second goes past it, and the node must be gone.
    run_seconds(0.1);
    ASSERT_NE(e.get(), nullptr);
    EXPECT_GT(e->scale.x, 1.0f);
    EXPECT_LT(e->modulate.a, 1.0f);
    run_seconds(0.1);
    EXPECT_EQ(e.get(), nullptr);
}

TEST_F(RunEventInTheGame, ChestsAreCountedForTheTwoChestKindsOnly) {
    // The cursed chest takes 20 HP, so the player needs health to spare for the choice to go
    // through.
    player()->set_hp(80);
    struct Case {
        const char* kind;
        const char* choice;
        // A running total over the rows, so their order matters: 1, then 2, then no change. The
        // last two kinds are drawn with the treasure chest sprite as well, so the count goes by
        // kind and not by look.
        int chests;
    } cases[] = {{"cursed_chest", "accept", 1},
                 {"treasure_choice", "gold", 2},
                 {"reward_choice", "gold", 2},
                 {"corridor_backpack", "search", 2}};
    for (const Case& c : cases) {
        RunInteractable* e = place(c.kind);
        // Goes straight to the outcome without opening a dialog.
        e->resolve_choice(c.choice);
        EXPECT_TRUE(e->is_consumed()) << c.kind;
        EXPECT_EQ(sd().run_chests, c.chests) << c.kind;
    }
}

TEST_F(RunEventInTheGame, ATapWithinReachOpensOnATouchDevice) {
    eng::OS::get().set_feature("mobile", true);
    RunInteractable* e = place("chaos_shrine", 30.0f);
    step_on();
    // Sends the press and the release, so that no finger is still down when the next tap begins.
    auto tap = [&](eng::Vec2 world) {
        send(eng::InputEvent::touch(0, true, eng::Canvas::world_to_screen(tree.get(), world)));
        send(eng::InputEvent::touch(0, false, eng::Canvas::world_to_screen(tree.get(), world)));
    };
    tap(e->get_global_position());
    EXPECT_FALSE(g->is_modal_open()) << "the player stands 30 px away";
    e->set_global_position(at + eng::Vec2{0, 20});
    step_on();
    ASSERT_EQ(e->prompt()->get_text(), "TAP - PRAY");
    // 14 px to the side is just outside the circle of 13, and the 12 px used below is just inside.
    // That second point is 32 px from the player, so reach is measured to the event and not to the
    // spot tapped.
    tap(e->get_global_position() + eng::Vec2{14, 0});
    EXPECT_FALSE(g->is_modal_open()) << "beside the circle";
    tap(e->get_global_position() + eng::Vec2{0, 12});
    EXPECT_TRUE(g->is_modal_open());
    EXPECT_EQ(dialog_title(g), "Chaos Shrine");
}

// A node that is also a RunEventController. It is handed to setup as a plain node, so the event
// has to find the interface on it. This one always reports that the challenge started.
struct StartingController : eng::Node, game::RunEventController {
    StartingController() : eng::Node("RunVariety") {}
    bool start_challenge() override { return true; }
};

TEST_F(RunEventInTheGame, TheTrialStoneWithAndWithoutAController) {
    RunInteractable* idle = place("challenge");
    idle->resolve_choice("accept");
    // Accepting without a controller must not use up the stone, or the player would lose the trial
    // without getting one.
    EXPECT_FALSE(idle->is_consumed()) << "no controller: nothing, and it stays";
    EXPECT_EQ(asked.count("show_pickup_toast"), 0u);

    auto* controller = g->add_child_new<StartingController>();
    // The stone is used up and the toast shown when start_challenge returns true.
    RunInteractable* stone = place("challenge", -20.0f, controller);
    stone->resolve_choice("accept");
    EXPECT_EQ(asked.count("show_pickup_toast", "Elite Rechallenge started"), 1u);
    EXPECT_TRUE(stone->is_consumed());
    // Using up a trial stone does not count as opening a chest.
    EXPECT_EQ(sd().run_chests, 0);
}

}  // namespace
