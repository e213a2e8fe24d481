// The end of a run: the slot deleted before the run-over dialog shows, its fourteen values, the
// single way on to the title scene, and a second defeat ignored.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/AnimationPlayer.h"
#include "engine/physics/CollisionShape2D.h"
#include "engine/ui/GridContainer.h"
#include "scenes/GameDialogsTestSupport.h"
#include "scenes/characters/FSM.h"
#include "scenes/rooms/props/Spikes.h"
#include "src/GameApp.h"

namespace {

class RunOver : public qvtest::GameDialogsTest {
protected:
    // The title scene must be registered as well, or the button that leads back to the menu would
    // have nowhere to go. The registry belongs to the tree, so a test that builds a new tree has
    // to repeat this.
    void SetUp() override {
        GameDialogsTest::SetUp();
        game::register_game_scenes(tree->registry());
    }
    // The value texts of the statistics grid by label.
    std::map<std::string, std::string> shown_values(game::Game* g) {
        std::map<std::string, std::string> out;
        // The layer must exist, so call this with a dialog open. A dialog without the grid gives
        // an empty map.
        auto* grid = dynamic_cast<eng::GridContainer*>(g->dialogs()->layer()->find_child("Rows"));
        if (!grid) return out;
        // The children alternate between label and value. Testing i + 1 keeps the loop off an
        // unpaired last child, and the casts rely on the grid holding nothing but labels.
        for (size_t i = 0; i + 1 < grid->get_child_count(); i += 2)
            out[static_cast<eng::Label*>(grid->get_child(i))->get_text()] =
                static_cast<eng::Label*>(grid->get_child(i + 1))->get_text();
        return out;
    }
};

// The dialog shows the run's values although the defeat has already cleared the record, so they
// have to be gathered before the slot is deleted.
TEST_F(RunOver, DeletesTheActiveSlotThenShowsTheRunsValues) {
    sd().start_new_slot(2);
    // 62 * 60 + 5 = 3725 seconds before the fixture's clock, shown as "62:05": minutes run on past
    // 60 and no hours appear.
    sd().run_started_unix = now_ - (62 * 60 + 5);
    sd().num_floor = 3;  // the floor start of the in-run scene makes it floor 4
    sd().run_kills = 31;
    sd().run_bosses = 1;
    sd().add_relic("iron_edge");
    sd().last_death_cause = "Minotaur";
    sd().save_current_slot();
    game::Game* g = start();
    ASSERT_TRUE(sd().slot_exists(2));

    g->on_player_defeated();
    EXPECT_FALSE(sd().slot_exists(2));
    EXPECT_EQ(sd().active_slot, -1);
    EXPECT_TRUE(sd().relic_ids.empty()) << "the run record is cleared";
    EXPECT_TRUE(g->is_run_over());
    ASSERT_TRUE(g->is_modal_open());
    EXPECT_TRUE(tree->is_paused());
    EXPECT_EQ(dialog_title(g), "RUN OVER");

    frames(1);
    auto values = shown_values(g);
    // The map would merge equal labels, so a size of 14 also proves that the labels are distinct.
    ASSERT_EQ(values.size(), 14u);
    EXPECT_EQ(values["Floor"], "4");
    EXPECT_EQ(values["Run time"], "62:05");
    EXPECT_EQ(values["Enemies"], "31");
    EXPECT_EQ(values["Bosses"], "1");
    EXPECT_EQ(values["Relics"], "1");
    EXPECT_EQ(values["Weapon"], "None");
    EXPECT_EQ(values["Cause"], "Minotaur");
    EXPECT_EQ(values["Codex pages"], "0");

    auto* panel = dynamic_cast<eng::Control*>(g->dialogs()->layer()->get_node("Panel"));
    EXPECT_EQ(panel->get_screen_rect(), eng::Rect2(46, 14, 388, 242));
    eng::Button* back = dialog_button(g, "BackToMainMenu");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(dialog_buttons(g).size(), 1u);
    EXPECT_TRUE(back->has_focus());
    EXPECT_TRUE(panel->get_screen_rect().encloses(back->get_screen_rect()));
}

// With the active slot at -1 there is nothing to delete, but the 40 gold must still go, or they
// would carry over into the next run.
TEST_F(RunOver, WithoutAnActiveSlotTheRecordIsClearedAndTheDialogStillShows) {
    game::Game* g = start();
    sd().active_slot = -1;
    sd().gold = 40;
    g->on_player_defeated();
    EXPECT_EQ(sd().gold, 0);
    EXPECT_EQ(dialog_title(g), "RUN OVER");
}

// Starting slot 1 makes it active, so a repeated defeat would find a real slot to delete. The same
// layer pointer shows that the dialog was not built again either.
TEST_F(RunOver, ASecondDefeatInTheSameSceneDoesNothing) {
    sd().start_new_slot(0);
    game::Game* g = start();
    g->on_player_defeated();
    eng::CanvasLayer* layer = g->dialogs()->layer();
    sd().start_new_slot(1);  // anything the second call could wrongly delete
    g->on_player_defeated();
    EXPECT_EQ(g->dialogs()->layer(), layer);
    EXPECT_TRUE(sd().slot_exists(1));
    EXPECT_EQ(sd().active_slot, 1);
}

// The hit takes the full 100 HP. The defeat waits for the end of the step, and the source named in
// the damage call comes out as the cause.
TEST_F(RunOver, ALethalHitEndsTheRunAtTheEndOfTheStepNamingTheCause) {
    sd().start_new_slot(0);
    game::Game* g = start();
    game::Player* p = player();
    p->take_enemy_damage(100, {}, 0, 1.0, "Saw Trap");
    EXPECT_FALSE(g->is_run_over()) << "deferred";
    frames(1);
    ASSERT_EQ(dialog_title(g), "RUN OVER");
    EXPECT_FALSE(sd().slot_exists(0));
    EXPECT_EQ(shown_values(g)["Cause"], "Saw Trap");
}

TEST_F(RunOver, ARunStoredAtZeroHpEndsAtOnceThroughTheDefeat) {
    // A slot written between the lethal hit and its deletion holds 0 HP; a damaged one may hold
    // less, which reads as 0. Either is a run already lost. One HP plays on.
    struct Case {
        const char* stored_hp;
        bool over;
    };
    for (const Case& c : {Case{"0", true}, Case{"-5", true}, Case{"1", false}}) {
        SCOPED_TRACE(c.stored_hp);
        // A fresh start of the game for each stored run.
        tree = std::make_unique<eng::SceneTree>();
        // SetUp() registered the scenes on the tree just replaced, so both sets are needed again
        // here.
        game::register_in_run_scenes(tree->registry());
        game::register_game_scenes(tree->registry());
        write_slot(0, std::string(R"({"version": 6, "num_floor": 2, "run_rooms": 3, "floor_seed": 42, "hp": )") +
                          c.stored_hp + "}");
        // Drops the record of the round before, so what load_slot() finds comes from the file just
        // written.
        game::SavedData::reset_instance();
        ASSERT_TRUE(sd().load_slot(0));

        game::Game* g = start();
        frames(1);
        EXPECT_EQ(g->is_run_over(), c.over);
        // The player must be in its dead state as well, not just the run marked as over; at 1 HP
        // neither holds and the slot survives.
        EXPECT_EQ(player()->state_machine()->is_in("dead"), c.over);
        EXPECT_EQ(sd().slot_exists(0), !c.over);
        if (c.over) {
            ASSERT_EQ(dialog_title(g), "RUN OVER");
            // The stored run names no cause and no hit was taken in this session, so the dialog
            // falls back to "Unknown".
            EXPECT_EQ(shown_values(g)["Cause"], "Unknown");
        }
    }
}

// With 10 HP left the spikes can kill within the half second stepped. Their shape is enabled by
// hand, because the stopped animation no longer switches it.
TEST_F(RunOver, ASpikeDeathNamesTheSpikes) {
    sd().start_new_slot(0);
    sd().run_rooms = 1;
    sd().hp = 10;
    game::Game* g = start();
    game::Player* p = player();
    auto* spikes = g->add_child_new<game::Spikes>();
    spikes->set_global_position(p->get_global_position());
    frames(1);
    spikes->animation_player()->stop(false);  // hold the spikes out
    spikes->shape()->set_disabled(false);
    for (int tick = 0; tick < 30; ++tick) {  // half a second of physics ticks, each with its frame
        tree->physics_step(eng::SceneTree::kPhysicsTickSeconds);
        // A physics tick is followed by a frame of the same length, so contact and the deferred
        // defeat both get their turn.
        tree->frame_step(eng::SceneTree::kPhysicsTickSeconds);
    }
    ASSERT_TRUE(g->is_run_over()) << "HP " << p->get_hp();
    EXPECT_FALSE(sd().slot_exists(0));
    EXPECT_EQ(shown_values(g)["Cause"], "Spikes");
}

TEST_F(RunOver, BackToMainMenuClosesTheDialogAndGoesStraightToTheTitle) {
    game::Game* g = start();
    g->on_player_defeated();
    click(g, "BackToMainMenu");
    EXPECT_FALSE(tree->is_paused());
    // The scene changes during this frame. After it g no longer points to a live scene, so the
    // test goes through the tree.
    frames(1);
    ASSERT_NE(tree->current_scene(), nullptr);
    EXPECT_EQ(tree->current_scene()->get_name(), "MainMenu");
}

}  // namespace
