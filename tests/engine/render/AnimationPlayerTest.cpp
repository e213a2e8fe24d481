/*
 * Drives an animation player by hand, step by step, and watches what reaches the node beside it:
 * property values, method calls and the finished signal. A fixture builds a small tree and a
 * one-second clip whose method key bumps a counter, so a test can tell how often playback crossed
 * that key. Time moves only through advance, which makes each expected value plain arithmetic on
 * the steps taken since play.
 */
#include "engine/render/AnimationPlayer.h"

#include <gtest/gtest.h>

#include "engine/render/Node2D.h"

namespace eng {
namespace {

// The body and the player are created through root, so root has to stay declared ahead of them.
struct Rig : ::testing::Test {
    Node2D root{"Root"};
    Node2D* body = root.add_child_new<Node2D>("Body");
    AnimationPlayer* player = root.add_child_new<AnimationPlayer>("AnimationPlayer");
    int calls = 0;

    AnimationRef swing(bool loop) {
        auto a = std::make_shared<Animation>();
        a->length = 1.0;
        a->loop = loop;
        int vis = a->add_property_track("Body", "visible");
        a->insert_key(vis, 0.0, true);
        a->insert_key(vis, 0.5, false);
        int pos = a->add_property_track("Body", "position", Animation::Interpolation::Linear);
        a->insert_key(pos, 0.0, Vec2{0, 0});
        a->insert_key(pos, 1.0, Vec2{10, 0});
        int m = a->add_method_track("Body");
        // The callback captures the fixture, so the clip must not be played after the fixture is
        // gone.
        a->insert_call(m, 0.25, [this](Node&) { ++calls; });
        return a;
    }
};

TEST_F(Rig, MethodKeyCallsOncePerPass) {
    player->add_animation("swing", swing(false));
    player->play("swing");
    // 100 steps of 1/60 s make about 1.67 s, so the clip ends inside the loop and the steps left
    // over must not call the key again.
    for (int i = 0; i < 100; ++i) player->advance(1.0 / 60.0);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(player->is_playing());

    auto looped = swing(true);
    player->add_animation("loop", looped);
    calls = 0;
    player->play("loop");
    player->advance(0.2);
    EXPECT_EQ(calls, 0);
    player->advance(0.1);
    EXPECT_EQ(calls, 1);
    // The clip stands at 0.3, so this step runs to 1.3 and crosses the key at 1.25; the next runs
    // to 3.3 and crosses 2.25 and 3.25.
    player->advance(1.0);  // one more pass
    EXPECT_EQ(calls, 2);
    player->advance(2.0);  // two passes in one long step
    EXPECT_EQ(calls, 4);
}

TEST_F(Rig, PropertyTracksDiscreteAndLinear) {
    player->add_animation("swing", swing(false));
    player->play("swing");
    EXPECT_TRUE(body->is_visible());
    player->advance(0.25);
    EXPECT_FLOAT_EQ(body->position.x, 2.5f);
    EXPECT_TRUE(body->is_visible());
    player->advance(0.3);
    EXPECT_FALSE(body->is_visible());
    player->advance(5.0);
    EXPECT_FLOAT_EQ(body->position.x, 10.0f);  // clamped to the end
}

TEST_F(Rig, FinishedSignalSpeedAndReplay) {
    player->add_animation("swing", swing(false));
    std::vector<std::string> finished;
    player->animation_finished.connect([&](std::string n) { finished.push_back(n); });
    player->play("swing", 2.0);
    EXPECT_EQ(player->get_current_animation(), "swing");
    // At double speed 0.49 s covers 0.98 of the clip; the 0.02 s after it brings 1.02, past the
    // length of 1.0.
    player->advance(0.49);
    EXPECT_TRUE(player->is_playing());
    player->advance(0.02);
    EXPECT_FALSE(player->is_playing());
    EXPECT_EQ(player->get_current_animation(), "");
    EXPECT_EQ(finished, (std::vector<std::string>{"swing"}));
    player->play("swing");
    player->advance(0.3);
    player->play("swing");  // playing: continues, the key is not called again
    player->advance(0.1);
    EXPECT_EQ(calls, 2);
    // An unknown name leaves the running animation in place.
    player->play("missing");
    EXPECT_EQ(player->get_current_animation(), "swing");
}

TEST_F(Rig, ResetAppliesRestValuesAndCallsMayStopThePlayer) {
    auto reset = std::make_shared<Animation>();
    int t = reset->add_property_track("Body", "position");
    reset->insert_key(t, 0.0, Vec2{1, 2});
    player->add_animation("RESET", reset);
    body->position = {50, 50};
    player->apply_reset();
    EXPECT_EQ(body->position, Vec2(1, 2));

    auto stopper = std::make_shared<Animation>();
    // With root_node set to "." below, this path leads to the player itself, which is what makes
    // the cast in the callback valid.
    int m = stopper->add_method_track(".");
    stopper->insert_call(m, 0.1, [](Node& n) { static_cast<AnimationPlayer&>(n).stop(); });
    stopper->insert_call(m, 0.2, [this](Node&) { ++calls; });
    stopper->length = 1.0;
    player->root_node = ".";
    player->add_animation("stopper", stopper);
    player->play("stopper");
    // One step spans both keys, so the stop made at 0.1 has to take effect within the step to keep
    // the key at 0.2 from running.
    player->advance(0.5);
    EXPECT_FALSE(player->is_playing());
    EXPECT_EQ(calls, 0);  // nothing after the stop runs
}

}  // namespace
}  // namespace eng
