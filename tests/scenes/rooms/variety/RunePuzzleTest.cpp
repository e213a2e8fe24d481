// The rune puzzle: its frame against each wall, the order's steps, resets and the solve.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/physics/Area2D.h"
#include "engine/physics/CollisionShape2D.h"
#include "scenes/rooms/variety/RunePuzzle.h"
#include "tests/scenes/rooms/variety/FeatureTestSupport.h"

using namespace game;
using eng::Vec2;

namespace {

constexpr Vec2 kAway{0, 400};

void expect_near(Vec2 a, Vec2 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
}

class RunePuzzleTest : public ::testing::Test {
protected:
    // A puzzle at the origin whose order is (2, 0, 1): the shuffle's draws are 1 of 3, then 0 of
    // 2; the potion draw after them picks `potion` of 3.
    RunePuzzle* add_puzzle_2_0_1(uint32_t potion = 0, Vec2 outward = {0, -1}) {
        qvtest::script_draws({{1, 3}, {0, 2}, {potion, 3}});
        return add_puzzle(outward);
    }
    RunePuzzle* add_puzzle(Vec2 outward) {
        // Each puzzle of a test stands apart from the others.
        auto* room = w.game_scene->add_child_new<eng::Node2D>("Room");
        room->position = {200.0f * float(puzzles_++), 0.0f};
        auto* p = room->add_child_new<RunePuzzle>();
        p->setup(room, outward);
        return p;
    }
    // The player steps onto pad i and off it again.
    void step_on(RunePuzzle* p, int i) {
        body->set_global_position(p->pad(i)->get_global_position());
        w.steps(2);
        body->set_global_position(kAway);
        w.steps(2);
    }
    std::vector<std::string> toasts() const { return w.asked.args("show_pickup_toast"); }

    int puzzles_ = 0;
    qvtest::FeatureWorld w;
    eng::CharacterBody2D* body = w.add_player(kAway);
};

TEST_F(RunePuzzleTest, TheSealIsLaidOutAgainstItsWall) {
    struct Case {
        Vec2 given, outward;
        Vec2 first_plate_to_last;  // the reading direction of the plates
    };
    const Case cases[] = {
        {{0, -1}, {0, -1}, {1, 0}},   // wall above: left to right
        {{0, 1}, {0, 1}, {-1, 0}},    // below: right to left
        {{-1, 0}, {-1, 0}, {0, -1}},  // to the left: bottom to top
        {{1, 0}, {1, 0}, {0, 1}},     // to the right: top to bottom
        {{0, 0}, {0, -1}, {1, 0}},    // no direction: up
        {{3, 0}, {1, 0}, {0, 1}},     // scaled to unit length
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.given.x) + "," + std::to_string(c.given.y));
        RunePuzzle* p = add_puzzle(c.given);
        expect_near(p->outward(), c.outward);
        const Vec2 in = -c.outward, across{-c.outward.y, c.outward.x};
        const Vec2 centre = in * 10.0f;
        expect_near(p->seal_centre(), centre);
        expect_near(p->pad(0)->position, centre - across * 20.0f + in);
        expect_near(p->pad(1)->position, centre + in * 15.0f);
        expect_near(p->pad(2)->position, centre + across * 20.0f + in);
        for (int s = 0; s < 3; ++s) expect_near(p->plate_centre(s), in + across * (-12.0f + 12.0f * s));
        expect_near((p->plate_centre(2) - p->plate_centre(0)).normalized(), c.first_plate_to_last);
        for (int i = 0; i < 3; ++i) {
            eng::Area2D* pad = p->pad(i);
            EXPECT_EQ(pad->get_collision_layer(), 0u);
            EXPECT_EQ(pad->get_collision_mask(), 2u);
            EXPECT_TRUE(pad->is_monitoring());
            ASSERT_EQ(pad->get_shapes().size(), 1u);
            EXPECT_EQ(pad->get_shapes()[0]->get_shape().radius, 9.0f);
        }
    }
}

TEST_F(RunePuzzleTest, TheRightOrderSolvesAndPays) {
    RunePuzzle* p = add_puzzle_2_0_1(/*potion=*/2);
    ASSERT_EQ(p->order(), (std::array<int, 3>{2, 0, 1}));
    eng::Ref<RunePuzzle> ref(p);
    step_on(p, 2);
    step_on(p, 0);
    EXPECT_EQ(p->progress(), 2);
    w.asked.clear();
    step_on(p, 1);
    EXPECT_TRUE(p->is_solved());
    EXPECT_EQ(w.asked.calls(links::SCENE),
              (std::vector<std::pair<std::string, std::string>>{{"show_pickup_toast", "Rune 3 / 3"},
                                                                {"show_pickup_toast", RunePuzzle::SOLVED_TOAST},
                                                                {"log_event", "Rune puzzle solved"}}));
    SavedData& d = SavedData::get();
    EXPECT_EQ(d.gold, 10);
    EXPECT_EQ(d.get_potion_count("power"), 1);
    EXPECT_EQ(d.get_potion_count("health") + d.get_potion_count("haste"), 0);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(p->pad(i)->is_monitoring());
        EXPECT_FALSE(p->pad(i)->is_monitorable());
    }

    // Dead to steps while it fades (the solve was 3 ticks ago); gone after 0.24 s.
    w.asked.clear();
    body->set_global_position(p->pad(2)->get_global_position());
    w.steps(2);
    EXPECT_TRUE(toasts().empty());
    w.seconds(0.1);
    EXPECT_TRUE(ref);
    EXPECT_LT(p->modulate.a, 1.0f);
    w.seconds(0.1);
    EXPECT_FALSE(ref);
}

TEST_F(RunePuzzleTest, AWrongPadResetsAndIsNotTheFirstStepOfTheNextTry) {
    struct Case {
        std::vector<int> pads;
        std::vector<std::string> toasts;
        int progress;
    };
    const Case cases[] = {
        {{2, 1}, {"Rune 1 / 3", "Rune sequence reset"}, 0},
        {{2, 1, 0}, {"Rune 1 / 3", "Rune sequence reset", "Rune sequence reset"}, 0},
        {{2, 2}, {"Rune 1 / 3", "Rune sequence reset"}, 0},  // off and on again is a new step
        {{0, 2, 0, 1}, {"Rune sequence reset", "Rune 1 / 3", "Rune 2 / 3", "Rune 3 / 3",
                        RunePuzzle::SOLVED_TOAST}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.pads));
        RunePuzzle* p = add_puzzle_2_0_1();
        w.asked.clear();
        for (int pad : c.pads) step_on(p, pad);
        EXPECT_EQ(toasts(), c.toasts);
        EXPECT_EQ(p->progress(), c.progress);
    }
}

TEST_F(RunePuzzleTest, StayingOnAPadIsOneStepAndOthersCountNothing) {
    RunePuzzle* p = add_puzzle_2_0_1();
    auto* stranger = w.game_scene->add_child_new<eng::CharacterBody2D>("Crate");
    stranger->set_collision_layer(2);
    stranger->add_shape(eng::Shape2D::circle(5.0f));
    stranger->set_global_position(p->pad(1)->get_global_position());
    body->set_global_position(p->pad(2)->get_global_position());
    w.seconds(1.0);
    EXPECT_EQ(toasts(), std::vector<std::string>{"Rune 1 / 3"});
    EXPECT_EQ(p->progress(), 1);
}

}  // namespace
