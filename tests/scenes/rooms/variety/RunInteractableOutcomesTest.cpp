// What each run event kind does with a choice: prices tested before anything changes, what is
// given, the message and its colour, and whether the event is used up. The player is the in-run
// scene's, holding a stand-in sword (weapon kind "Sword").
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "scenes/GameDialogsTestSupport.h"
#include "scenes/rooms/variety/RunInteractableController.h"
#include "scenes/rooms/variety/RunInteractableOutcomes.h"
#include "scenes/ui/Theme.h"

using game::RunEventOutcome;

namespace {

// The accent handed in with each choice. A result in this colour shows the outcome passed the
// caller's accent through instead of picking a colour of its own. The channels are exact binary
// fractions, so comparing them for equality is sound.
constexpr eng::Color kAccent{0.25f, 0.5f, 0.75f, 1.0f};
constexpr eng::Color kRed = game::theme::RUN_EVENT_REFUSAL;

// A scripted controller: the test sets the answer and the status beforehand, and asked counts the
// calls to start_challenge, so a test can also prove that the stone was not asked at all.
struct TrialController : game::RunEventController {
    bool starts = false;
    std::string status = "ready";
    int asked = 0;
    bool start_challenge() override {
        ++asked;
        return starts;
    }
    std::string get_challenge_status() const override { return status; }
};

class RunEventOutcomes : public qvtest::GameDialogsTest {
protected:
    // The base set-up runs first, then the armed run starts, so each test begins with a player who
    // holds the sword.
    void SetUp() override {
        GameDialogsTest::SetUp();
        start_armed();
    }
    // Builds a fresh request on each call and reads player() at that moment, so a run restarted
    // within a test is picked up. with_player = false sends a null player even though the scene
    // still has one.
    RunEventOutcome choose(const char* kind, const char* choice,
                           game::RunEventController* controller = nullptr, bool with_player = true) {
        return game::apply_run_event_choice({kind, kAccent, with_player ? player() : nullptr, controller},
                                            choice);
    }
    void set_hp(int hp) { player()->set_hp(hp); }
    int hp() { return player()->get_hp(); }
    // Empties the pool of general relics so that a relic reward must fall back to gold. A failed
    // ASSERT here leaves only this helper; the calling test records the failure and carries on.
    void hold_every_general_relic() {
        for (const std::string& relic : sd().get_general_relic_candidates()) sd().add_relic(relic);
        ASSERT_TRUE(sd().get_general_relic_candidates().empty());
    }
    // The sum over the three kinds, so a test can check how many potions were given without
    // knowing which kind was drawn.
    int potions() {
        return sd().get_potion_count("health") + sd().get_potion_count("haste") +
               sd().get_potion_count("power");
    }
};

// The HP and gold prices at their edges: one short is refused with nothing taken; exactly enough
// is paid, leaving 1 HP or 0 gold.
TEST_F(RunEventOutcomes, PricesAtTheirEdges) {
    // An HP price must leave the player alive, so HP equal to the price is refused: 20 - 20 = 0 is
    // turned down, 21 - 20 = 1 is paid. A gold price may empty the purse: 10 - 10 = 0 is paid. The
    // altar and the trade also add gold, hence 12 and 15 after starting from 0.
    struct Case {
        const char* name;
        const char* kind;
        const char* choice;
        int hp, gold;
        const char* message;
        bool consume;
        int hp_after, gold_after;
    } cases[] = {
        {"cache at 20 HP", "cursed_chest", "accept", 20, 0, "Too weak to pay the curse.", false, 20, 0},
        {"blood at 20 HP", "blood_shrine", "accept", 20, 0, "The shrine demands more life.", false, 20, 0},
        {"blood at 21 HP", "blood_shrine", "accept", 21, 0, "Blood boon: +10 damage this floor", true, 1, 0},
        {"altar at 10 HP", "corridor_altar", "accept", 10, 0, "You cannot pay the altar.", false, 10, 0},
        {"altar at 11 HP", "corridor_altar", "accept", 11, 0, "The altar accepts the trade", true, 1, 12},
        {"trade at 10 HP", "floor_event", "trade", 10, 0, "You cannot spare the health.", false, 10, 0},
        {"trade at 11 HP", "floor_event", "trade", 11, 0, "Risky trade: +15 Gold", true, 1, 15},
        {"fortune at 9 gold", "fortune_shrine", "accept", 50, 9, "Not enough gold.", false, 50, 9},
        {"trader at 9 gold", "corridor_merchant", "trade", 50, 9, "Not enough gold.", false, 50, 9},
        {"trader at 10 gold", "corridor_merchant", "trade", 50, 10, "Quick trade complete", true, 50, 0},
        {"help at 4 gold", "floor_event", "help", 50, 4, "Not enough gold.", false, 50, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        set_hp(c.hp);
        sd().gold = c.gold;
        // Read again for each row, because the rows share one run and only HP and gold are reset
        // between them.
        const int potions_before = potions();
        const RunEventOutcome out = choose(c.kind, c.choice);
        EXPECT_EQ(out.message, c.message);
        EXPECT_EQ(out.consume, c.consume);
        // In this table the colour follows from consume: a paid choice takes the accent, a refused
        // one the refusal red.
        EXPECT_EQ(out.color, c.consume ? kAccent : kRed);
        EXPECT_EQ(hp(), c.hp_after);
        EXPECT_EQ(sd().gold, c.gold_after);
        if (!c.consume) {
            EXPECT_EQ(potions(), potions_before) << "nothing given on a refusal";
        }
    }
    // Checked after the loop because the bonus lasts across rows. The refused row at 20 HP must
    // have added nothing, so only the row at 21 HP counts.
    EXPECT_EQ(player()->floor_damage_bonus(), 1) << "the one blood boon paid";
}

TEST_F(RunEventOutcomes, TheCursedCacheGivesARelicOrThirtyGold) {
    set_hp(21);
    RunEventOutcome out = choose("cursed_chest", "accept");
    EXPECT_EQ(hp(), 1);
    // An ASSERT, so the test stops here rather than read element 0 of an empty list.
    ASSERT_EQ(sd().relic_ids.size(), 1u);
    EXPECT_EQ(out.message, "Cursed reward: " + sd().get_relic_name(sd().relic_ids[0]));
    EXPECT_EQ(out.color, kAccent);
    EXPECT_TRUE(out.consume);

    // With no relic left to give, the same choice pays gold instead. The price is still taken: 50
    // - 20 = 30 HP.
    hold_every_general_relic();
    set_hp(50);
    sd().gold = 0;
    out = choose("cursed_chest", "accept");
    EXPECT_EQ(out.message, "Cursed reward: +30 Gold");
    EXPECT_EQ(hp(), 30);
    EXPECT_TRUE(out.consume);
}

// Draws 34 / 35, 67 / 68 and 89 / 90 fall either side of a band's edge.
TEST(FortuneBands, Edges) {
    using B = game::FortuneBand;
    // Both ends of each band are listed. Out of 100 draws, Gold has 35 (0 to 34), Potions 33 (35
    // to 67), Key 22 (68 to 89) and Relic 10 (90 to 99).
    struct Case {
        int draw;
        B band;
    } cases[] = {{0, B::Gold}, {34, B::Gold}, {35, B::Potions}, {67, B::Potions},
                 {68, B::Key}, {89, B::Key},  {90, B::Relic},   {99, B::Relic}};
    for (const Case& c : cases) EXPECT_EQ(game::fortune_band(c.draw), c.band) << c.draw;
}

// Each row starts with exactly the price of 10 gold, so the purse is at 0 before the reward. The
// gold band then leaves 0 + 25 = 25 and the other bands leave 0.
TEST_F(RunEventOutcomes, TheFortuneShrinePaysTenThenDrawsItsBand) {
    struct Case {
        uint32_t draw;
        const char* message_start;
        int gold_after, keys_after;
    } cases[] = {
        {34, "Fortune smiles: +25 Gold", 25, 0},
        {35, "Fortune smiles: 2 ", 0, 0},
        {68, "Fortune smiles: Silver Key", 0, 1},
        {90, "Fortune smiles: ", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.draw);
        sd().gold = 10;
        sd().keys = 0;
        const size_t relics = sd().relic_ids.size();
        const int potions_before = potions();
        // Scripts the draw that picks the band, here c.draw out of 100. The kind of potion and the
        // relic are not scripted, so the checks below accept any of the three potions and look up
        // the relic's name.
        qvtest::script_draws({{c.draw, 100}});
        const RunEventOutcome out = choose("fortune_shrine", "accept");
        // rfind from position 0 can match only at the start, so this is a prefix test. The rows
        // for potions and relics give only the part of the message that is known beforehand.
        EXPECT_EQ(out.message.rfind(c.message_start, 0), 0u) << out.message;
        EXPECT_EQ(out.color, kAccent);
        EXPECT_TRUE(out.consume);
        EXPECT_EQ(sd().gold, c.gold_after);
        EXPECT_EQ(sd().keys, c.keys_after);
        if (c.draw == 35) {
            EXPECT_EQ(potions(), potions_before + 2);
            EXPECT_TRUE(out.message == "Fortune smiles: 2 Health Potions" ||
                        out.message == "Fortune smiles: 2 Haste Potions" ||
                        out.message == "Fortune smiles: 2 Power Potions")
                << out.message;
        }
        if (c.draw == 68) {
            EXPECT_TRUE(sd().is_item_discovered("utility:silver_key"));
        }
        if (c.draw == 90) {
            // Confirms that one relic was added before back() is taken to be the new one.
            ASSERT_EQ(sd().relic_ids.size(), relics + 1);
            EXPECT_EQ(out.message, "Fortune smiles: " + sd().get_relic_name(sd().relic_ids.back()));
        }
    }
    hold_every_general_relic();
    sd().gold = 0;
    // Measures what 35 gold comes to with every general relic held, so the expected sum needs no
    // fixed factor. The message still shows the plain 35.
    sd().add_gold(35);
    const int with_factor = sd().gold;  // the carried relics raise the gold
    sd().gold = 10;
    // 95 lies in the relic band, but no relic is left, so the shrine pays 35 gold, which differs
    // from the 25 of the gold band.
    qvtest::script_draws({{95, 100}});
    EXPECT_EQ(choose("fortune_shrine", "accept").message, "Fortune smiles: +35 Gold");
    EXPECT_EQ(sd().gold, with_factor);
}

// The first scripted number picks the boon: 0 is Haste, 1 is Power and 2 is Heal.
TEST_F(RunEventOutcomes, ChaosBoons) {
    // Haste at 5 HP: the 10 HP are taken with no condition and leave 1.
    set_hp(5);
    qvtest::script_draws({{0, 3}});
    RunEventOutcome out = choose("chaos_shrine", "accept");
    EXPECT_EQ(out.message, "Chaos: Haste boon - -10 HP");
    EXPECT_EQ(hp(), 1);
    EXPECT_NEAR(player()->speed_boost_time_left(), 9999.0, 0.01);
    EXPECT_TRUE(out.consume);

    // Power: up to 8 gold vanish, with the same message whatever was held.
    for (int gold : {5, 0, 20}) {
        sd().gold = gold;
        qvtest::script_draws({{1, 3}});
        out = choose("chaos_shrine", "accept");
        EXPECT_EQ(out.message, "Chaos: Power boon - some gold vanished");
        EXPECT_EQ(sd().gold, std::max(0, gold - 8)) << gold;
    }
    // One for each of the three Power passes, so the boon also counts when there was no gold to
    // lose.
    EXPECT_EQ(player()->floor_damage_bonus(), 3);

    // Heal: +25 HP, and hits cost 15% more for the floor.
    set_hp(10);
    qvtest::script_draws({{2, 3}});
    out = choose("chaos_shrine", "accept");
    EXPECT_EQ(out.message, "Chaos: +25 HP - damage taken +15% this floor");
    EXPECT_EQ(hp(), 35);
    // The default of 1.0 is what an unset factor would read as, so 1.15 proves that the boon
    // stored it.
    EXPECT_DOUBLE_EQ(player()->get_meta("chaos_damage_taken_mult", 1.0).to_real(), 1.15);
    EXPECT_EQ(out.color, kAccent);

    // No player: nothing at all, and the shrine stays.
    out = choose("chaos_shrine", "accept", nullptr, false);
    EXPECT_TRUE(out.message.empty());
    EXPECT_FALSE(out.consume);
}

// A heal boon that gains nothing (healing sealed, or full HP) still spends the shrine and sets
// the factor, and says what happened instead of "+25 HP".
TEST_F(RunEventOutcomes, AChaosHealThatGainsNothingSaysSo) {
    for (bool sealed : {true, false}) {
        SCOPED_TRACE(sealed);
        // Reset on each pass; otherwise the 1.15 left by the first pass would satisfy the check in
        // the second.
        player()->set_meta("chaos_damage_taken_mult", 1.0);
        player()->set_meta("no_healing", sealed);
        // At 40 HP there is room to heal, so only the seal can stop it. In the other pass the seal
        // is off and full HP is the only cause.
        set_hp(sealed ? 40 : player()->max_hp);
        const int before = hp();
        qvtest::script_draws({{2, 3}});
        const RunEventOutcome out = choose("chaos_shrine", "accept");
        EXPECT_EQ(out.message, "Chaos: no HP gained - damage taken +15% this floor");
        EXPECT_TRUE(out.consume);
        EXPECT_EQ(hp(), before);
        EXPECT_DOUBLE_EQ(player()->get_meta("chaos_damage_taken_mult", 1.0).to_real(), 1.15);
    }
}

TEST_F(RunEventOutcomes, TreasureAndRoomRewards) {
    // This relic multiplies gold gained by 1.35, while messages show the amount before the factor:
    // 18 becomes 24.3 and is held as 24, and 12 becomes 16.2 and is held as 16.
    sd().add_relic("lucky_coin");
    sd().gold = 0;
    RunEventOutcome out = choose("treasure_choice", "gold");
    EXPECT_EQ(out.message, "Treasure: +18 Gold");
    // Each treasure choice has a colour of its own, while the room rewards further down use the
    // caller's accent.
    EXPECT_EQ(out.color, eng::Color(1.0f, 0.82f, 0.34f, 1.0f));
    EXPECT_EQ(sd().gold, 24) << "18 x 1.35, rounded";
    EXPECT_TRUE(out.consume);

    const int before = potions();
    out = choose("treasure_choice", "potions");
    EXPECT_EQ(out.message, "Treasure: 2 Potions");
    EXPECT_EQ(out.color, eng::Color(0.58f, 0.82f, 1.0f, 1.0f));
    EXPECT_EQ(potions(), before + 2);

    out = choose("treasure_choice", "upgrade");
    EXPECT_EQ(out.message, "Treasure: weapon upgraded");
    EXPECT_EQ(out.color, eng::Color(0.64f, 0.9f, 0.58f, 1.0f));
    // The level carries on through the test: the treasure lifts the sword from 1 to 2, and the
    // room reward below lifts it from 2 to 3.
    EXPECT_EQ(sd().get_weapon_level("Sword"), 2);

    sd().gold = 0;
    out = choose("reward_choice", "gold");
    EXPECT_EQ(out.message, "Reward: +12 Gold");
    EXPECT_EQ(sd().gold, 16) << "12 x 1.35, rounded";
    EXPECT_EQ(out.color, kAccent);

    set_hp(30);
    out = choose("reward_choice", "heal");
    EXPECT_EQ(out.message, "Reward: +20 HP");
    EXPECT_EQ(hp(), 50);
    EXPECT_TRUE(out.consume);

    out = choose("reward_choice", "upgrade");
    EXPECT_EQ(out.message, "Reward: weapon upgraded");
    EXPECT_EQ(sd().get_weapon_level("Sword"), 3);
    EXPECT_EQ(sd().run_chests, 0) << "outcomes count no chest; using the event up does";
}

// Rewards that would give nothing are refused in red and the event stays, so another can be
// taken: an upgrade at level 3 or with no weapon, a heal at full HP or while healing is sealed.
TEST_F(RunEventOutcomes, RewardsThatWouldGiveNothingAreRefused) {
    // Two upgrades bring the sword from level 1 to 3, the level at which both kinds of event
    // refuse.
    sd().upgrade_weapon("Sword");
    sd().upgrade_weapon("Sword");
    for (const char* kind : {"treasure_choice", "reward_choice"}) {
        const RunEventOutcome out = choose(kind, "upgrade");
        EXPECT_EQ(out.message, "Weapon already at level 3.") << kind;
        EXPECT_EQ(out.color, kRed);
        EXPECT_FALSE(out.consume);
        EXPECT_EQ(sd().get_weapon_level("Sword"), 3);
    }
    set_hp(player()->max_hp);
    RunEventOutcome out = choose("reward_choice", "heal");
    EXPECT_EQ(out.message, "Already at full HP.");
    EXPECT_FALSE(out.consume);
    // HP is lowered before healing is sealed, so that the refusal can come only from the seal and
    // not from full HP.
    set_hp(40);
    player()->set_meta("no_healing", true);
    out = choose("reward_choice", "heal");
    EXPECT_EQ(out.message, "Healing is blocked in this room.");
    EXPECT_EQ(out.color, kRed);
    EXPECT_FALSE(out.consume);
    EXPECT_EQ(hp(), 40);
}

TEST_F(RunEventOutcomes, AnUnarmedPlayerHasNoWeaponToUpgrade) {
    // Replaces the armed run begun in SetUp. The player exists but holds no weapon, which is
    // refused, unlike a null player, for whom the same choice uses the event up in silence.
    start_unarmed();
    for (const char* kind : {"treasure_choice", "reward_choice"}) {
        const RunEventOutcome out = choose(kind, "upgrade");
        EXPECT_EQ(out.message, "No weapon to upgrade.") << kind;
        EXPECT_FALSE(out.consume);
    }
}

TEST_F(RunEventOutcomes, CorridorFinds) {
    sd().start_new_slot(0);
    sd().gold = 0;
    // 5 is the highest of six draws counted from 0, so this is the largest find: 6 + 5 = 11 gold.
    qvtest::script_draws({{5, 6}});
    RunEventOutcome out = choose("corridor_backpack", "search");
    EXPECT_EQ(out.message, "Backpack searched");
    EXPECT_EQ(sd().gold, 11) << "6 + the draw 5";
    EXPECT_TRUE(out.consume);

    sd().keys = 0;
    // Taken just before the choice, so earlier writes do not count. The key and its discovery are
    // two changes but must share one write.
    const uint64_t writes = sd().slot_write_count();
    out = choose("corridor_corpse", "search");
    EXPECT_EQ(out.message, "Found a Silver Key");
    EXPECT_EQ(sd().keys, 1);
    EXPECT_TRUE(sd().is_item_discovered("utility:silver_key"));
    EXPECT_EQ(sd().slot_write_count(), writes + 1) << "one save";

    // Exactly the wanderer's price, so the purse ends at 0. The draw of 1 out of 3 selects the
    // Haste Potion.
    sd().gold = 5;
    qvtest::script_draws({{1, 3}});
    out = choose("floor_event", "help");
    EXPECT_EQ(out.message, "Wanderer gave you a Haste Potion");
    EXPECT_EQ(sd().gold, 0);
    EXPECT_EQ(sd().get_potion_count("haste"), 1);
    EXPECT_TRUE(out.consume);
}

// Which calls change nothing and leave the event in place.
TEST_F(RunEventOutcomes, ChoicesThatDoNothing) {
    // In the rows with consume false, the choice is unknown to its kind, the kind itself is
    // unknown, or the player or controller is missing. An empty message marks them off from
    // refusals, which always explain themselves in these tests.
    struct Case {
        const char* kind;
        const char* choice;
        bool with_player;
        bool consume;
    } cases[] = {
        {"blood_shrine", "leave", true, false},
        {"treasure_choice", "leave", true, false},
        {"corridor_backpack", "open", true, false},
        {"corridor_corpse", "trade", true, false},
        {"corridor_merchant", "help", true, false},
        {"corridor_altar", "accept", false, false},
        {"corridor_altar", "search", true, false},
        {"mystery_well", "accept", true, false},
        {"challenge", "accept", true, false},  // no controller
        // Kinds whose every other choice uses the event up, with nothing given.
        {"floor_event", "wave", true, true},
        {"treasure_choice", "upgrade", false, true},
        {"reward_choice", "heal", false, true},
    };
    for (const Case& c : cases) {
        // 50 gold and 50 HP cover every price tested here, so an unchanged purse and health cannot
        // be put down to a price that was too high.
        sd().gold = 50;
        set_hp(50);
        const RunEventOutcome out = choose(c.kind, c.choice, nullptr, c.with_player);
        EXPECT_TRUE(out.message.empty()) << c.kind << " " << c.choice;
        EXPECT_EQ(out.consume, c.consume) << c.kind << " " << c.choice;
        EXPECT_EQ(sd().gold, 50);
        EXPECT_EQ(hp(), 50);
    }
}

TEST_F(RunEventOutcomes, TheTrialStoneAsksItsController) {
    // The result of start_challenge decides first; the status only picks the message once the
    // start is refused. So "ready" gives the started message in the first row and the dormant one
    // in the last, where no other status text applies.
    struct Case {
        bool starts;
        const char* status;
        const char* message;
        eng::Color color;
        bool consume;
    } cases[] = {
        {true, "ready", "Elite Rechallenge started", kAccent, true},
        {false, "clear_room", "Clear the room first.", game::theme::RUN_EVENT_NOTICE, false},
        {false, "active", "The trial is already active.", game::theme::RUN_EVENT_NOTICE, false},
        {false, "complete", "The Trial Stone is dormant.", game::theme::RUN_EVENT_DORMANT, false},
        {false, "unavailable", "The Trial Stone is dormant.", game::theme::RUN_EVENT_DORMANT, false},
        {false, "ready", "The Trial Stone is dormant.", game::theme::RUN_EVENT_DORMANT, false},
    };
    for (const Case& c : cases) {
        // A new controller for each row, so asked starts at 0 and a count of 1 means that one
        // choice asks exactly once.
        TrialController controller;
        controller.starts = c.starts;
        controller.status = c.status;
        const RunEventOutcome out = choose("challenge", "accept", &controller);
        EXPECT_EQ(controller.asked, 1);
        EXPECT_EQ(out.message, c.message) << c.status;
        EXPECT_EQ(out.color, c.color) << c.status;
        EXPECT_EQ(out.consume, c.consume) << c.status;
    }
    // Leaving must not reach the controller, since merely asking could start the trial.
    TrialController controller;
    EXPECT_TRUE(choose("challenge", "leave", &controller).message.empty());
    EXPECT_EQ(controller.asked, 0);
}

}  // namespace
