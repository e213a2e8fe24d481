// The links: each finds its partner from the caller, answers or skips silently, and notes its
// commands for the recorder whether or not the partner was there.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "engine/render/Camera2D.h"
#include "scenes/GameTestSupport.h"
#include "scenes/characters/Player/Player.h"
#include "scenes/links/InRunScene.h"
#include "scenes/links/Player.h"
#include "scenes/links/Recorder.h"
#include "scenes/links/Room.h"
#include "scenes/links/Sounds.h"
#include "scenes/links/TouchControls.h"
#include "scenes/links/Transition.h"
#include "scenes/rooms/DungeonRoom.h"
#include "src/services/SceneTransistor.h"
#include "src/ui/MobileControls.h"

using ::testing::EndsWith;
namespace links = game::links;

namespace {

// Notes go to the innermost living recorder. While inner lives, outer hears nothing, so the click
// is in inner's list alone. When the block ends, outer takes over again with what it had, which is
// why it ends with two door sounds and no click.
TEST(LinkRecorder, NotesWhileItLivesAndNestedRecordersTakeTurns) {
    links::note(links::SOUNDS, "play_sfx", "lost", nullptr);  // nobody listens: nothing happens
    links::Recorder outer;
    eng::Node caller("Door");
    links::play_sfx(&caller, "door_open");
    {
        links::Recorder inner;
        links::click(nullptr);
        EXPECT_EQ(inner.asks().size(), 1u);
        EXPECT_EQ(inner.asks()[0].caller, "");
    }
    links::play_sfx(&caller, "door_open");
    ASSERT_EQ(outer.asks().size(), 2u);
    EXPECT_EQ(outer.asks()[0].partner, "sounds");
    EXPECT_EQ(outer.asks()[0].caller, "Door");
    EXPECT_EQ(outer.count("play_sfx", "door_open"), 2u);
    EXPECT_EQ(outer.count("click"), 0u);
    EXPECT_EQ(outer.args("play_sfx"), (std::vector<std::string>{"door_open", "door_open"}));
    outer.clear();
    EXPECT_TRUE(outer.asks().empty());
}

// The text must give back the very same double, as EXPECT_EQ allows no tolerance, and yet stay
// short. A fixed 17 digits would pass the first check but turn 2.3 into 2.2999999999999998; too
// few digits would lose 1.0 / 3.0.
TEST(LinkRecorder, NumbersReadBackExactly) {
    for (double v : {2.0, 2.3, 0.025, 1.0 / 3.0, -0.65})
        EXPECT_EQ(std::stod(links::number_arg(v)), v) << links::number_arg(v);
    EXPECT_EQ(links::number_arg(2.3), "2.3");
    EXPECT_EQ(links::number_arg(2.0), "2");
}

// --- the in-run scene ---

struct InRunCase {
    // The name the recorder files the command under. It is no unique key: show_pickup_toast stands
    // in the table twice, without and with a third argument.
    const char* op;
    std::function<void(eng::Node* from)> ask;
    // What the controller shows once it answered (after the end of the step).
    std::function<bool(game::Game* g, eng::SceneTree* t)> answered;
};

// One table of commands serves two opposite tests: with a running game each ask must show its
// answer, without one the same asks must leave nothing but their notes. A command added to cases()
// is covered both ways.
class InRunLinks : public qvtest::GameSceneTest {
protected:
    static std::vector<InRunCase> cases() {
        using game::Game;
        return {
            {"log_event", [](eng::Node* n) { links::log_event(n, "Lever pulled"); },
             [](Game*, eng::SceneTree*) { return last_line_ends_with("  Lever pulled"); }},
            {"show_pickup_toast", [](eng::Node* n) { links::show_pickup_toast(n, "+3 Gold"); },
             [](Game* g, eng::SceneTree*) { return g->overlay()->toast_text() == "+3 Gold"; }},
            {"show_pickup_toast",
             [](eng::Node* n) {
                 links::show_pickup_toast(n, "Blocked", {1, 0, 0, 1});
             },
             [](Game* g, eng::SceneTree*) { return g->overlay()->toast_text() == "Blocked"; }},
            {"show_one_time_hint",
             [](eng::Node* n) { links::show_one_time_hint(n, "merge", "Merge copies."); },
             [](Game* g, eng::SceneTree*) { return g->overlay()->toast_text() == "TIP  -  Merge copies."; }},
            {"show_room_modifier",
             [](eng::Node* n) { links::show_room_modifier(n, "DARKNESS", "Stay close"); },
             [](Game* g, eng::SceneTree*) { return g->overlay()->banner_text() == "DARKNESS\nStay close"; }},
            {"show_boss_intro", [](eng::Node* n) { links::show_boss_intro(n, "Minotaur"); },
             [](Game* g, eng::SceneTree*) {
                 // With start position 0, rfind matches at the very beginning or not at all, so
                 // this is a starts-with test: the banner may go on after the name. The name
                 // itself is shown in capitals.
                 return g->overlay()->banner_text().rfind("BOSS ENCOUNTER\nMINOTAUR", 0) == 0;
             }},
            {"show_boss_phase", [](eng::Node* n) { links::show_boss_phase(n, "PHASE II"); },
             [](Game* g, eng::SceneTree*) { return g->overlay()->banner_text() == "PHASE II"; }},
            {"show_boss_defeated", [](eng::Node* n) { links::show_boss_defeated(n, "Cyclops"); },
             [](Game* g, eng::SceneTree*) { return g->overlay()->banner_text() == "CYCLOPS DEFEATED"; }},
            {"show_codex_unlock", [](eng::Node* n) { links::show_codex_unlock(n, "Shrines"); },
             [](Game* g, eng::SceneTree*) { return g->overlay()->banner_text() == "NEW CODEX PAGE\nSHRINES"; }},
            {"impact_feedback", [](eng::Node* n) { links::impact_feedback(n, 3.0); },
             [](Game*, eng::SceneTree* t) {
                 // The size and direction of the kick are left open; an offset other than zero on
                 // the current camera is enough. Without a current camera the case fails instead
                 // of reading through null.
                 auto* cam = eng::Camera2D::current(t);
                 return cam && cam->offset != eng::Vec2{};
             }},
            {"hit_stop", [](eng::Node* n) { links::hit_stop(n, 5.0, 0.5); },
             [](Game*, eng::SceneTree* t) { return t->time_scale() == 0.5; }},
            {"show_room_clear", [](eng::Node* n) { links::show_room_clear(n); },
             [](Game*, eng::SceneTree*) { return last_line_ends_with("  Room cleared"); }},
            {"open_shop", [](eng::Node* n) { links::open_shop(n); },
             [](Game* g, eng::SceneTree*) { return g->is_modal_open(); }},
            {"defer_player_defeated", [](eng::Node* n) { links::defer_player_defeated(n); },
             [](Game* g, eng::SceneTree*) { return g->is_run_over(); }},
            {"defer_boss_defeated",
             [](eng::Node* n) { links::defer_boss_defeated(n, "cyclops_boss", "Cyclops", 0); },
             [](Game* g, eng::SceneTree*) { return g->overlay()->banner_text() == "CYCLOPS DEFEATED"; }},
        };
    }
    // Compares the end alone, so whatever a log line carries before the text does not matter. The
    // size check must come before the subtraction, which would wrap round for a line shorter than
    // the tail, and the empty check before back().
    static bool last_line_ends_with(const std::string& tail) {
        auto log = game::SavedData::get().get_run_log();
        return !log.empty() && log.back().size() >= tail.size() &&
               log.back().compare(log.back().size() - tail.size(), tail.size(), tail) == 0;
    }
};

TEST_F(InRunLinks, EachCommandReachesTheControllerFromAnyNodeOfTheScene) {
    for (const InRunCase& c : cases()) {
        SCOPED_TRACE(c.op);
        // A new game for each case, since the cases leave state behind: an open shop, a finished
        // run, a banner or a slowed clock could otherwise answer for the next one.
        game::Game* g = start();
        auto* caller = g->get_node("Rooms")->add_child_new<eng::Node2D>("Caller");
        asked.clear();
        c.ask(caller);
        // Needed before the check: a command put off to the end of the step has shown nothing yet
        // when ask returns.
        frames(1);
        EXPECT_TRUE(c.answered(g, tree.get()));
        ASSERT_EQ(asked.count(c.op), 1u);
        EXPECT_EQ(asked.of(links::SCENE).front().caller, "Caller");
    }
}

TEST_F(InRunLinks, WithoutTheControllerEveryCommandIsNotedAndSkipped) {
    auto scene = std::make_unique<eng::Node2D>("Title");
    auto* caller = scene->add_child_new<eng::Node2D>("Caller");
    start(std::move(scene));
    const size_t log_lines = sd().get_run_log().size();
    // Three callers that cannot reach a controller: a node of a plain scene, null, and a node
    // outside the tree. Each ask is still noted, so 15 cases give 45 notes. The outside node is
    // destroyed at the end of each pass, before the frame runs, so nothing put off may still need
    // it.
    for (const InRunCase& c : cases()) {
        c.ask(caller);
        c.ask(nullptr);
        eng::Node outside("Outside");  // in no tree at all
        c.ask(&outside);
    }
    frames(1);
    EXPECT_EQ(asked.of(links::SCENE).size(), cases().size() * 3);
    EXPECT_EQ(sd().get_run_log().size(), log_lines);
    EXPECT_FALSE(tree->is_paused());
    EXPECT_DOUBLE_EQ(tree->time_scale(), 1.0);
    EXPECT_EQ(links::in_run_scene(caller), nullptr);
}

TEST_F(InRunLinks, NodesGoUnderWhateverSceneIsCurrent) {
    auto scene = std::make_unique<eng::Node2D>("Plain");
    auto* caller = scene->add_child_new<eng::Node2D>("Caller");
    start(std::move(scene));
    eng::Node* root = tree->current_scene();
    // The new node becomes a child of the current scene's root, here a sibling of the caller and
    // not its child. A caller outside the tree has no current scene to offer: it gets null back,
    // and its request is noted all the same.
    eng::Node* added = links::add_to_scene(caller, std::make_unique<eng::Node2D>("Shot"));
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->get_parent(), root);
    eng::Node outside("Outside");
    EXPECT_EQ(links::add_to_scene(&outside, std::make_unique<eng::Node2D>("Lost")), nullptr);
    EXPECT_EQ(asked.args("add_to_scene"), (std::vector<std::string>{"Shot", "Lost"}));
    // A one-shot effect goes under the current scene too, whatever kind it is.
    EXPECT_TRUE(links::spawn_one_shot_effect(caller, "dash_smoke", {}));
    EXPECT_FALSE(links::spawn_one_shot_effect(&outside, "dash_smoke", {}));
    EXPECT_EQ(asked.args("spawn_one_shot_effect"), (std::vector<std::string>{"dash_smoke", "dash_smoke"}));
}

// --- the room, the player, the touch controls and the services ---

class PartnerLinks : public ::testing::Test {
protected:
    // The current scene is a plain node, so a link meets none of its partners until a test adds
    // them. The name matters: it turns up as the noted argument of bind_button.
    void SetUp() override {
        tree = std::make_unique<eng::SceneTree>();
        auto scene = std::make_unique<eng::Node2D>("Game");
        scene_ = scene.get();
        tree->set_current_scene(std::move(scene));
    }
    // Declared before the tree and therefore destroyed after it, so a link used while nodes are
    // torn down still finds this recorder.
    links::Recorder asked;
    std::unique_ptr<eng::SceneTree> tree;
    eng::Node2D* scene_ = nullptr;
};

TEST_F(PartnerLinks, AnEnemyAsksItsParentRoomAndADeeperNodeTheNearestRoom) {
    auto* room = scene_->add_child_new<game::DungeonRoom>("Room");
    auto* enemy = room->add_child_new<eng::Node2D>("Enemy");
    auto* effect = enemy->add_child_new<eng::Node2D>("Effect");
    // parent_room looks one level up and no further, so the effect, whose parent is the enemy,
    // gets null; enclosing_room climbs until it meets a room. Leaving the encounter goes by the
    // parent, which is why the effect cannot sign off an enemy below.
    EXPECT_EQ(links::parent_room(enemy), room);
    EXPECT_EQ(links::parent_room(effect), nullptr);
    EXPECT_EQ(links::enclosing_room(effect), room);
    EXPECT_EQ(links::enclosing_room(scene_), nullptr);

    auto* player = scene_->add_child_new<eng::Node2D>("Player");
    player->add_to_group("player");
    room->_on_PlayerDetector_body_entered(player);
    tree->frame_step(1.0 / 60.0);
    ASSERT_TRUE(room->is_activated());
    links::register_dynamic_enemy(enemy);
    EXPECT_EQ(room->num_enemies, 1);
    links::enemy_left_room(effect);  // not the effect's parent: skipped
    EXPECT_EQ(room->num_enemies, 1);
    links::enemy_left_room(enemy);
    EXPECT_EQ(room->num_enemies, 0);
    EXPECT_EQ(asked.count("register_dynamic_enemy"), 1u);
    EXPECT_EQ(asked.count("enemy_left_room"), 2u);

    // A room without tiles answers the position itself; a room-less caller the same, and no cell.
    EXPECT_EQ(links::nearest_walkable_position(enemy, {5, 6}), (eng::Vec2{5, 6}));
    EXPECT_EQ(links::nearest_walkable_position(scene_, {5, 6}), (eng::Vec2{5, 6}));
    EXPECT_FALSE(links::is_walkable_cell(scene_, {0, 0}));
    EXPECT_FALSE(links::is_walkable_cell(nullptr, {0, 0}));
}

TEST_F(PartnerLinks, ThePlayerIsTheFirstOfItsGroupAndACarrierCountsAsItsBody) {
    EXPECT_EQ(links::player_body(scene_), nullptr);
    EXPECT_EQ(links::player_body(nullptr), nullptr);
    auto* stand_in = scene_->add_child_new<eng::Node2D>("Body");
    stand_in->add_to_group("player");
    EXPECT_EQ(links::player_body(scene_), stand_in);
    EXPECT_EQ(links::player(scene_), nullptr) << "a body of another kind";
    EXPECT_TRUE(links::is_player_body(stand_in));
    auto* carrier = scene_->add_child_new<game::Player>();
    carrier->remove_from_group("player");
    EXPECT_TRUE(links::is_player_body(carrier));
    EXPECT_FALSE(links::is_player_body(scene_));
    EXPECT_FALSE(links::is_player_body(nullptr));
}

TEST_F(PartnerLinks, TouchReadingsAnswerNoneWithoutTheControls) {
    EXPECT_FALSE(links::has_touch_controls(scene_));
    // Without controls the two vector readings are empty, which is not the same as a zero vector:
    // further down, idle controls answer a real {0, 0} for movement and {1, 0} for aim.
    EXPECT_FALSE(links::touch_move_vector(scene_));
    EXPECT_FALSE(links::touch_aim_direction(scene_));
    EXPECT_FALSE(links::touch_aim_assist_enabled(scene_));
    EXPECT_FALSE(links::touch_attack_active(scene_));
    links::touch_vibrate_damage(scene_);
    auto* odd = scene_->add_child_new<eng::Node>("NotControls");
    odd->add_to_group(game::MobileControls::GROUP);
    EXPECT_FALSE(links::touch_move_vector(scene_)) << "a member of another kind reads as none";
    odd->remove_from_group(game::MobileControls::GROUP);
    scene_->add_child_new<game::MobileControls>();
    EXPECT_TRUE(links::has_touch_controls(scene_));
    EXPECT_EQ(links::touch_move_vector(scene_), eng::Vec2{});
    EXPECT_EQ(links::touch_aim_direction(scene_), (eng::Vec2{1, 0}));
    EXPECT_TRUE(links::touch_aim_assist_enabled(scene_));
    links::touch_vibrate_damage(scene_);
    EXPECT_EQ(asked.count("touch_vibrate_damage"), 2u);
}

TEST_F(PartnerLinks, ServicesAnswerWhenTheyAreThereAndAreSilentOtherwise) {
    links::play_sfx(scene_, "dash");
    links::play_pickup_variant(scene_, "gold");
    links::switch_page(scene_);
    links::bind_button(scene_);  // not a button: noted, nothing bound
    links::bind_button(nullptr);
    EXPECT_FALSE(links::start_transition_to(scene_, "scenes/Game"));
    links::on_transition_failed(scene_, [](const std::string&) {});
    // Five sound links were called but four are noted: binding a null button leaves no note at
    // all, while binding a node that is no button does, under the node's name.
    EXPECT_EQ(asked.calls(links::SOUNDS),
              (std::vector<std::pair<std::string, std::string>>{{"play_sfx", "dash"},
                                                                {"play_pickup_variant", "gold"},
                                                                {"switch_page", ""},
                                                                {"bind_button", "Game"}}));

    tree->root()->add_child(std::make_unique<game::SceneTransistor>());
    std::vector<std::string> failed;
    links::on_transition_failed(scene_, [&](const std::string& p) { failed.push_back(p); });
    // True means the transition was begun, not that the scene exists. The unknown path is reported
    // later through the handler, once, within the 40 frames (about 0.67 s) that follow.
    EXPECT_TRUE(links::start_transition_to(scene_, "scenes/Nowhere"));
    for (int i = 0; i < 40; ++i) tree->frame_step(1.0 / 60.0);
    EXPECT_EQ(failed, (std::vector<std::string>{"scenes/Nowhere"}));
    EXPECT_EQ(asked.args("start_transition_to"), (std::vector<std::string>{"scenes/Game", "scenes/Nowhere"}));
}

}  // namespace
