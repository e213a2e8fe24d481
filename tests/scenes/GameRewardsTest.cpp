// The boss sequence (banner, the wait for a clear room, the relic choice or its gold) and the
// floor objective's payout notice.
#include <gtest/gtest.h>

#include "scenes/GameDialogsTestSupport.h"
#include "scenes/rooms/DungeonRoom.h"

namespace {

// Drives the reward sequence through handle_boss_defeated(). The room is passed by instance id,
// not by pointer, so the scene can notice that it has gone; without an id there is no room to wait
// for, and 1.0 s of stepping is enough to reach the dialog.
class BossReward : public qvtest::GameDialogsTest {
protected:
    uint64_t add_room(game::Game* g, int enemies) {
        // A bare boss room that never activates, so only the test changes its count.
        room = g->add_child_new<game::DungeonRoom>("BossRoom");
        room->boss_room = true;
        room->num_enemies = enemies;
        return room->get_instance_id().value;
    }
    void hold_all_general_relics() {
        for (auto id : game::GENERAL_RELIC_IDS) sd().add_relic(std::string(id));
    }
    // Null until add_room() has run, and owned by the scene, so it dangles once the room is freed
    // or another scene replaces this one.
    game::DungeonRoom* room = nullptr;
};

// The times add up a look at the room, up to 0.12 s away, and a fixed wait of 0.55 s. At 0.62 s
// the dialog must still be closed; at 0.74 s, past 0.12 + 0.55 = 0.67, it must be open.
TEST_F(BossReward, WaitsForTheRoomToClearThenOffersTheSignatureRelicFirst) {
    game::Game* g = start();
    run_for(2.0);
    g->handle_boss_defeated("slime_boss", "Mother Slime", add_room(g, 2));
    frames(1);
    EXPECT_EQ(g->overlay()->banner_text(), "MOTHER SLIME DEFEATED");
    run_for(3.0);
    EXPECT_FALSE(g->is_modal_open()) << "summons are still alive";

    room->num_enemies = 0;
    run_for(0.12 + 0.5);
    EXPECT_FALSE(g->is_modal_open()) << "0.55 s after the room is found clear";
    run_for(0.12);
    ASSERT_TRUE(g->is_modal_open());
    EXPECT_EQ(dialog_title(g), "Choose your reward");
    std::vector<eng::Button*> buttons = dialog_buttons(g);
    ASSERT_EQ(buttons.size(), 3u) << "no way to decline";
    EXPECT_EQ(buttons[0]->get_text(), "Slime Core\n+15 max HP");
    EXPECT_EQ(buttons[0]->get_tooltip_text(), "+15 max HP");
    EXPECT_EQ(buttons[0]->get_combined_minimum_size().y, 46.0f);
    EXPECT_EQ(buttons[0]->get_text_alignment(), eng::HAlign::Left);
    EXPECT_NE(buttons[0]->get_icon(), nullptr);
    EXPECT_TRUE(buttons[0]->has_focus());
    // The two general relics that fill up the offer must differ from each other.
    EXPECT_NE(buttons[1]->get_text(), buttons[2]->get_text());
}

// The relic's +15 goes to both values: max HP from 100 to 115, and current HP from 60 to 75, so
// the gain is usable at once.
TEST_F(BossReward, ChoosingARelicAddsItRaisesMaxHpAndAnnouncesIt) {
    game::Game* g = start();
    player()->set_hp(60);
    g->handle_boss_defeated("slime_boss", "Mother Slime");
    run_for(1.0);
    click(g, "Relic_slime_core");
    EXPECT_FALSE(g->is_modal_open());
    EXPECT_FALSE(tree->is_paused());
    EXPECT_TRUE(sd().has_relic("slime_core"));
    EXPECT_EQ(player()->max_hp, 115);
    EXPECT_EQ(player()->get_hp(), 75);
    // Skips the seven characters in front of the log text, which leaves the message itself to
    // compare.
    EXPECT_EQ(last_log_line().substr(7), "Relic chosen: Slime Core");
    EXPECT_EQ(g->overlay()->banner_text(), "RELIC  -  SLIME CORE");
}

// The relic enters the record after the dialog has been built, so its button is still there to
// press. Since the record turns it down, the player keeps the dialog and can choose another.
TEST_F(BossReward, ARelicTheRecordRefusesLeavesTheDialogOpen) {
    game::Game* g = start();
    g->handle_boss_defeated("minotaur_boss", "Minotaur");
    run_for(1.0);
    sd().add_relic("minotaur_horn");  // taken meanwhile
    click(g, "Relic_minotaur_horn");
    EXPECT_TRUE(g->is_modal_open());
    EXPECT_TRUE(tree->is_paused());
}

TEST_F(BossReward, SignatureHeldOrNoneOffersGeneralRelicsOnly) {
    for (const char* kind : {"slime_boss", "unknown_boss"}) {
        game::Game* g = start();
        // Cleared after start(), so both rounds hold exactly the two relics added here. For the
        // slime boss the signature is already held; the unknown kind has none.
        sd().reset_data();
        sd().add_relic("slime_core");
        sd().add_relic("lucky_coin");
        g->handle_boss_defeated(kind, "Boss");
        run_for(1.0);
        ASSERT_TRUE(g->is_modal_open()) << kind;
        for (eng::Button* b : dialog_buttons(g)) {
            EXPECT_EQ(b->get_text().find("Slime Core"), std::string::npos) << kind;
            EXPECT_EQ(b->get_text().find("Lucky Coin"), std::string::npos) << kind;
            // The line break parts the relic's name from its effect, as in "Slime Core\n+15 max
            // HP".
            EXPECT_NE(b->get_text().find('\n'), std::string::npos);
        }
        EXPECT_EQ(dialog_buttons(g).size(), 3u);
    }
}

// With the signature and the general relics all held, the offer is empty and gold takes its place.
// The 5 gold set beforehand shows that the 41 are added to the purse, giving 46.
TEST_F(BossReward, NothingLeftToOfferGivesGoldAndNoDialog) {
    game::Game* g = start();
    run_for(3.0);  // past the first floor's hint
    sd().add_relic("slime_core");
    hold_all_general_relics();
    sd().gold = 5;
    g->handle_boss_defeated("slime_boss", "Mother Slime");
    run_for(1.0);
    EXPECT_FALSE(g->is_modal_open());
    EXPECT_FALSE(tree->is_paused());
    // Every general relic held means the lucky coin too: its gold bonus applies, and the notice
    // names what was given.
    EXPECT_EQ(sd().gold, 5 + 41);
    EXPECT_EQ(last_log_line().substr(7), "Boss reward: +41 Gold");
    EXPECT_EQ(g->overlay()->banner_text(), "BOSS REWARD  -  +41 GOLD");
}

// The tree is already paused when the reward falls due, and the dialog still has to open.
TEST_F(BossReward, TheWaitRunsOnWhileTheTreeIsPaused) {
    game::Game* g = start();
    g->handle_boss_defeated("slime_boss", "Mother Slime");
    tree->set_paused(true);  // the pause menu opened meanwhile
    run_for(1.0);
    EXPECT_TRUE(g->is_modal_open());
}

// Three enemies are still counted when the room goes, so the count can't end the wait; the missing
// room has to. The last 0.1 s is slack on top of the next look and the 0.55 s.
TEST_F(BossReward, ARoomThatVanishesEndsTheWaitAtOnce) {
    game::Game* g = start();
    g->handle_boss_defeated("slime_boss", "Mother Slime", add_room(g, 3));
    run_for(0.5);
    room->queue_free();
    run_for(0.12 + 0.55 + 0.1);
    EXPECT_TRUE(g->is_modal_open());
}

// Covers both places where a defeat can cut in: one enemy left holds the sequence in the room
// wait, and an empty room lets it reach the 0.55 s wait.
TEST_F(BossReward, DeathDuringEitherWaitOpensNoRewardDialog) {
    for (bool room_clear : {false, true}) {
        game::Game* g = start();
        sd().active_slot = -1;
        g->handle_boss_defeated("slime_boss", "Mother Slime", add_room(g, room_clear ? 0 : 1));
        run_for(room_clear ? 0.3 : 1.0);  // inside the 0.55 s wait, or in the room wait
        g->on_player_defeated();
        EXPECT_EQ(dialog_title(g), "RUN OVER");
        // Lets the room wait finish too. The 2.0 s that follow are well past 0.67, so a sequence
        // still alive would have put its dialog over the run-over one by then.
        room->num_enemies = 0;
        run_for(2.0);
        EXPECT_EQ(dialog_title(g), "RUN OVER") << (room_clear ? "0.55 s wait" : "room wait");
        EXPECT_EQ(dialog_button(g, "Relic_slime_core"), nullptr);
    }
}

// --- floor objective ---

TEST_F(BossReward, TheFloorObjectivePayoutIsAnnouncedWithToastBannerLogAndGoldSound) {
    game::Game* g = start();
    // Forgets the sounds asked for while the scene started, so the count below covers the payout
    // alone.
    asked.clear();
    g->on_floor_mission_completed("Hunt", 12, "health");
    EXPECT_EQ(g->overlay()->toast_text(), "Floor objective complete  -  +12 Gold + Health Potion");
    EXPECT_EQ(g->overlay()->banner_text(), "OBJECTIVE COMPLETE  -  HUNT\nReward claimed");
    EXPECT_EQ(last_log_line().substr(7), "Floor objective complete  -  +12 Gold + Health Potion");
    EXPECT_EQ(count_sounds("play_pickup_variant", "gold"), 1u);
}

TEST_F(BossReward, CompletingTheObjectiveInTheRunReachesTheNotice) {
    game::Game* g = start();
    const game::FloorMission& m = sd().ensure_floor_mission();
    // Copied before the loop, because m is a reference and the calls below advance that same
    // mission.
    const std::string kind = m.kind;
    const int target = m.target;
    const int gold = sd().gold;
    for (int i = 0; i < target; ++i) sd().advance_floor_mission(kind);
    EXPECT_GT(sd().gold, gold) << "paid by the run record";
    frames(1);
    // rfind() with position 0 tests for a prefix; the amount and any item depend on the mission
    // drawn, so they are left open.
    EXPECT_EQ(g->overlay()->toast_text().rfind("Floor objective complete  -  +", 0), 0u) << g->overlay()->toast_text();
    EXPECT_EQ(g->overlay()->banner_text().rfind("OBJECTIVE COMPLETE  -  ", 0), 0u) << g->overlay()->banner_text();
}

}  // namespace
