// The merchant's shop: its offers bought with enough and too little gold, the refusals that
// take nothing, the refunds, and the shop staying open until the player leaves.
#include <gtest/gtest.h>

#include <functional>

#include "engine/ui/GridContainer.h"
#include "scenes/GameDialogsTestSupport.h"
#include "scenes/links/InRunScene.h"

namespace {

// Each test opens the shop through open() and buys through buy(), then reads the outcome from the
// dialog's texts, the run record sd() and the player. Offers are clicked by node name, "Offer_"
// plus the id, so a changed label or price breaks only the checks that name it.
class MerchantShop : public qvtest::GameDialogsTest {
protected:
    // Slots count from 0 here, so active_slot 0 is the file that slot_json(0) reads back later.
    // One frame runs after the shop opens, before a test reads sizes or positions. Pass false for
    // a player without a weapon.
    game::Game* open(bool armed = true) {
        sd().active_slot = 0;  // purchases are written to slot 1
        game::Game* g = armed ? start_armed() : start_unarmed();
        g->open_shop();
        frames(1);
        return g;
    }
    void buy(game::Game* g, const std::string& offer) { click(g, "Offer_" + offer); }
};

TEST_F(MerchantShop, OpensWithGoldAndStatusLinesFiveOffersAndAWayOut) {
    // 17 gold pays for four of the offers but not for the relic at 24, so the list below also
    // shows that an offer the player can't afford is still listed.
    sd().gold = 17;
    game::Game* g = open();
    EXPECT_TRUE(tree->is_paused());
    EXPECT_EQ(dialog_title(g), "Wandering Merchant");
    EXPECT_EQ(g->dialogs()->shop_gold_text(), "Gold  17");
    EXPECT_EQ(g->dialogs()->shop_status_text(), "Click an offer to buy. The shop stays open.");
    EXPECT_EQ(button_texts(g), (std::vector<std::string>{"Heal +25 HP  -  6g", "Mystery Potion  -  9g",
                                                         "Weapon Upgrade  -  14g", "Silver Key  -  12g",
                                                         "Random Relic  -  24g", "Leave merchant"}));
    eng::Button* heal = dialog_button(g, "Offer_heal");
    eng::Button* potion = dialog_button(g, "Offer_potion");
    eng::Button* key = dialog_button(g, "Offer_key");
    EXPECT_TRUE(heal->has_focus());
    EXPECT_EQ(heal->get_size().y, 32.0f);
    EXPECT_EQ(dialog_button(g, "LeaveMerchant")->get_size().y, 24.0f);
    // Two columns of equal width, side by side.
    EXPECT_EQ(heal->get_screen_rect().position.y, potion->get_screen_rect().position.y);
    EXPECT_EQ(heal->get_size().x, potion->get_size().x);
    // The offers fill the grid row by row: heal and potion share the first row, and the key,
    // fourth in order, must sit lower than heal.
    EXPECT_GT(key->get_screen_rect().position.y, heal->get_screen_rect().position.y);
    EXPECT_NE(heal->get_icon(), nullptr);
    EXPECT_EQ(heal->get_text_alignment(), eng::HAlign::Left);
    // Every button fits inside the panel.
    auto* panel = dynamic_cast<eng::Control*>(g->dialogs()->layer()->get_node("Panel"));
    for (eng::Button* b : dialog_buttons(g))
        EXPECT_TRUE(panel->get_screen_rect().encloses(b->get_screen_rect())) << b->get_text();

    click(g, "LeaveMerchant");
    EXPECT_FALSE(g->is_modal_open());
    EXPECT_FALSE(tree->is_paused());
    // The gold text is empty once no shop is open, so a stale amount can't be read after leaving.
    EXPECT_EQ(g->dialogs()->shop_gold_text(), "");
}

// One purchase attempt: the gold held when the shop opens, an optional change made after that, the
// offer clicked, and what must be left.
struct ShopCase {
    const char* name;
    const char* offer;
    int gold;
    std::function<void()> setup;  // after the shop opened
    // Null means the text is not compared: which potion or relic is bought is not fixed, so only
    // the gold is checked for those rows.
    const char* status;
    int gold_after;
};

TEST_F(MerchantShop, PricesRefusalsAndRefunds) {
    // The heal is refused at full HP, so a row that expects a sale or a gold refusal has to hurt
    // the player first.
    auto hurt = [this] { player()->set_hp(50); };
    // The sword starts at level 1, so two upgrades bring it to 3, where the shop refuses another.
    auto level3 = [this] {
        sd().upgrade_weapon("Sword");
        sd().upgrade_weapon("Sword");
    };
    auto all_relics = [this] {
        for (auto id : game::GENERAL_RELIC_IDS) sd().add_relic(std::string(id));
    };
    // HP is lowered as well, so that the refusal comes from the blocked room and not from full HP.
    auto no_heal_room = [this] {
        player()->set_hp(50);
        player()->set_meta("no_healing", true);
    };
    // Prices are pinned from both sides: 6 gold buys the heal and leaves 0, while 5 is refused and
    // stays 5. The upgrade turns 20 into 6 (20 - 14) and the relic 30 into 6 (30 - 24). The row
    // with 0 gold at full HP fixes the order of the reasons: full HP is told before missing gold.
    const ShopCase cases[] = {
        {"heal with exactly its price", "heal", 6, hurt, "Bought: +25 HP", 0},
        {"heal one short", "heal", 5, hurt, "Not enough gold.", 5},
        {"heal at full HP, even broke", "heal", 0, nullptr, "Already at full HP.", 0},
        {"heal where healing is blocked", "heal", 20, no_heal_room, "Healing is blocked in this room.", 20},
        {"potion", "potion", 9, nullptr, nullptr, 0},
        {"potion one short", "potion", 8, nullptr, "Not enough gold.", 8},
        {"upgrade", "upgrade", 20, nullptr, "Bought: Weapon upgraded", 6},
        {"upgrade one short", "upgrade", 13, nullptr, "Not enough gold.", 13},
        {"upgrade at level 3", "upgrade", 20, level3, "Weapon already at level 3.", 20},
        {"key", "key", 12, nullptr, "Bought: Silver Key", 0},
        {"relic", "relic", 30, nullptr, nullptr, 6},
        {"relic with every general relic held", "relic", 30, all_relics,
         "You already carry every general relic.", 30},
    };
    for (const ShopCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The record is shared by all rows, so it is reset first; otherwise the weapon level or
        // relics of one row would decide the next.
        sd().reset_data();
        sd().gold = c.gold;
        game::Game* g = open();
        if (c.setup) c.setup();
        // Taken just before the click, so that a refund booked as earned gold would show up as a
        // rise in this counter.
        const int gained = sd().run_gold_gained;
        buy(g, c.offer);
        if (c.status) {
            EXPECT_EQ(g->dialogs()->shop_status_text(), c.status);
        }
        EXPECT_EQ(sd().gold, c.gold_after);
        EXPECT_EQ(g->dialogs()->shop_gold_text(), "Gold  " + std::to_string(c.gold_after));
        EXPECT_EQ(sd().run_gold_gained, gained) << "refunds are not gold gained";
        EXPECT_TRUE(g->is_modal_open()) << "the shop stays open";
    }
}

TEST_F(MerchantShop, EachPurchaseDoesWhatItSaysSavesAndIsLogged) {
    sd().gold = 200;
    game::Game* g = open();
    // 40 HP leaves room for the whole heal: 40 + 25 = 65, with nothing cut off at the maximum. The
    // record's copy of the HP must follow the player's.
    player()->set_hp(40);

    buy(g, "heal");
    EXPECT_EQ(player()->get_hp(), 65);
    EXPECT_EQ(sd().hp, 65);
    // Skips the seven characters in front of the message, so only the message itself is compared.
    EXPECT_EQ(last_log_line().substr(7), "Merchant: +25 HP");

    buy(g, "potion");
    int potions = 0;
    // Any of the three kinds may be sold, so the counts are summed: exactly one potion in total.
    for (const char* id : {"health", "haste", "power"}) potions += sd().get_potion_count(id);
    EXPECT_EQ(potions, 1);
    const std::string status = g->dialogs()->shop_status_text();
    EXPECT_TRUE(status == "Bought: Health Potion" || status == "Bought: Haste Potion" ||
                status == "Bought: Power Potion")
        << status;

    buy(g, "upgrade");
    EXPECT_EQ(sd().get_weapon_level("Sword"), 2);

    buy(g, "key");
    EXPECT_EQ(sd().keys, 1);
    EXPECT_TRUE(sd().is_item_discovered("utility:silver_key"));

    buy(g, "relic");
    // Must stop the test on failure, since the lines below index the first relic.
    ASSERT_EQ(sd().relic_ids.size(), 1u);
    EXPECT_EQ(g->dialogs()->shop_status_text(), "Bought: " + sd().get_relic_name(sd().relic_ids[0]));
    EXPECT_EQ(last_log_line().substr(7), "Merchant: " + sd().get_relic_name(sd().relic_ids[0]));

    // The five prices add up to 65, which leaves 135.
    EXPECT_EQ(sd().gold, 200 - 6 - 9 - 14 - 12 - 24);
    // What the slot file holds is what the record holds.
    const nlohmann::json slot = slot_json(0);
    // The test never asks for a save, so the file can only match if buying wrote it while the shop
    // was still open.
    EXPECT_EQ(slot["gold"], sd().gold);
    EXPECT_EQ(slot["keys"], 1);
    EXPECT_TRUE(g->is_modal_open());
}

TEST_F(MerchantShop, AnUpgradeWithoutAWeaponIsRefusedAndCostsNothing) {
    sd().gold = 50;
    // 50 gold covers the price of 14, so the missing weapon is the only ground for refusal.
    game::Game* g = open(false);
    buy(g, "upgrade");
    EXPECT_EQ(g->dialogs()->shop_status_text(), "No weapon to upgrade.");
    EXPECT_EQ(sd().gold, 50);
    EXPECT_EQ(dialog_button(g, "Offer_upgrade")->get_icon(), nullptr);
}

TEST_F(MerchantShop, RefusalsAreNotLogged) {
    sd().gold = 0;
    game::Game* g = open();
    // Counted after the shop opened, so lines written while the scene started don't matter.
    const size_t lines = sd().get_run_log().size();
    for (const char* offer : {"heal", "potion", "upgrade", "key", "relic"}) buy(g, offer);
    EXPECT_EQ(sd().get_run_log().size(), lines);
}

TEST_F(MerchantShop, TheRoomsReachTheShopAndRunEventsThroughTheirLinks) {
    game::Game* g = start();
    auto* merchant = g->add_child_new<eng::Node2D>("Merchant");
    // The link gets only the merchant's node, not the game, and the dialog must still open on this
    // game.
    game::links::open_shop(merchant);
    EXPECT_EQ(dialog_title(g), "Wandering Merchant");
    auto* ev = g->add_child_new<qvtest::TestRunEvent>(nlohmann::json{{"title", "Fortune Shrine"}}, "fortune_shrine");
    // The shop is still open at this point, so the event's dialog also has to take its place.
    game::links::open_run_event(ev);
    EXPECT_EQ(dialog_title(g), "Fortune Shrine");
}

}  // namespace
