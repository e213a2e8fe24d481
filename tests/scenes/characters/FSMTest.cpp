/*
 * Drives a state machine whose hooks append to a log, so the tests can compare the exact order of
 * calls as well as the resulting state. The fixture hangs the machine under a Character that
 * already has an AnimationPlayer, and either set_state or a physics step of the tree then moves
 * it. Until a first state is set, a tick reaches no hook. After that a tick runs the logic, then
 * the query, and changes state when the query names another one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneTree.h"
#include "engine/render/AnimationPlayer.h"
#include "scenes/characters/Character.h"
#include "scenes/characters/FSM.h"

using namespace eng;

namespace {

// Records its hooks; its transition query answers what the test asks.
struct Recorder : game::FiniteStateMachine {
    Recorder() {
        _add_state("idle");
        _add_state("walk");
        _add_state("hurt");
        _add_state("walk");  // a name registered twice keeps its first id
    }
    void _state_logic(double) override { log.push_back("logic"); }
    int _get_transition() override {
        log.push_back("query");
        return next;
    }
    void _enter_state(int prev, int s) override {
        log.push_back("enter " + std::to_string(prev) + ">" + std::to_string(s));
    }
    void _exit_state(int s) override { log.push_back("exit " + std::to_string(s)); }
    std::vector<std::string> log;
    int next = -1;
};

struct MachineTest : ::testing::Test {
    SceneTree tree;
    game::Character* owner = nullptr;
    Recorder* fsm = nullptr;
    void SetUp() override {
        owner = tree.root()->add_child_new<game::Character>("Owner");
        owner->add_child_new<AnimationPlayer>("Anims");
        fsm = owner->add_child_new<Recorder>();
    }
    void tick() { tree.physics_step(SceneTree::kPhysicsTickSeconds); }
};

TEST_F(MachineTest, StatesAreNumberedInRegistrationOrder) {
    // The second "walk" neither moves walk off 1 nor uses up an id, so the map stays at three
    // entries.
    EXPECT_EQ(fsm->states, (std::map<std::string, int>{{"idle", 0}, {"walk", 1}, {"hurt", 2}}));
    EXPECT_EQ(fsm->get_name(), "FiniteStateMachine");
    EXPECT_EQ(fsm->parent(), owner);
    EXPECT_EQ(fsm->animation_player(), owner->get_node("Anims"));
    EXPECT_EQ(owner->state_machine(), fsm);
}

TEST_F(MachineTest, InertUntilTheFirstStateIsSet) {
    tick();
    EXPECT_TRUE(fsm->log.empty());
    EXPECT_EQ(fsm->get_state(), -1);
    EXPECT_EQ(fsm->previous_state, -1);
}

TEST_F(MachineTest, SetStateRunsExitThenEnterAndRepeatsForTheSameState) {
    fsm->set_state(0);
    fsm->set_state(2);
    fsm->set_state(2);
    // The first exit carries -1, the value before any state is set, so an _exit_state override has
    // to accept it. The repeated set_state(2) still runs both hooks and leaves 2 as its own
    // previous state.
    EXPECT_EQ(fsm->log, (std::vector<std::string>{"exit -1", "enter -1>0", "exit 0", "enter 0>2", "exit 2",
                                                  "enter 2>2"}));
    EXPECT_EQ(fsm->previous_state, 2);
    EXPECT_FALSE(fsm->set_state_by_name("swim"));
    EXPECT_TRUE(fsm->is_in("hurt"));
}

TEST_F(MachineTest, EachTickRunsLogicThenTheQueryAndTakesANewState) {
    fsm->set_state(0);
    // Drops what set_state(0) logged, so that only the tick's own calls are compared.
    fsm->log.clear();
    fsm->next = 0;  // the current state: no change
    tick();
    EXPECT_EQ(fsm->log, (std::vector<std::string>{"logic", "query"}));
    fsm->log.clear();
    fsm->next = 1;
    tick();
    EXPECT_EQ(fsm->log, (std::vector<std::string>{"logic", "query", "exit 0", "enter 0>1"}));
    EXPECT_EQ(fsm->get_state(), 1);
}

}  // namespace
