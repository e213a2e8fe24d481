/*
 * Turns a dialog choice into its effect: apply_run_event_choice drops "leave", picks a handler by
 * the event's kind, and the handler changes the saved record, the player or the room's controller,
 * then reports back as a RunEventOutcome. Handlers share the SavedData singleton and the global
 * random generator, so the order of draws within a handler affects what later draws give. Nothing
 * here removes the event; a handler only sets `consume`, which refused() and nothing() leave false
 * and used_up() sets true. The choice ids compared here must match those in RUN_EVENT_DIALOGS.
 */
#include "scenes/rooms/variety/RunInteractableOutcomes.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/math/Random.h"
#include "scenes/DialogRules.h"
#include "scenes/characters/Player/Player.h"
#include "scenes/rooms/variety/RunInteractableController.h"
#include "scenes/ui/Theme.h"
#include "src/services/RelicTables.h"
#include "src/services/SaveJson.h"
#include "src/services/SavedData.h"

namespace game {

namespace {

// Message colours for the treasure choice, one per reward; the other events show a paid reward in
// their own accent.
constexpr eng::Color kTreasureGold{1.0f, 0.82f, 0.34f, 1.0f};
constexpr eng::Color kTreasurePotions{0.58f, 0.82f, 1.0f, 1.0f};
constexpr eng::Color kTreasureUpgrade{0.64f, 0.9f, 0.58f, 1.0f};
constexpr const char* kSilverKey = "utility:silver_key";

// `consume` stays false, so the same event can be tried again once the player can meet its demand.
RunEventOutcome refused(std::string message) {
    return {std::move(message), theme::RUN_EVENT_REFUSAL, false};
}
RunEventOutcome used_up(std::string message, eng::Color color) {
    return {std::move(message), color, true};
}
// The default outcome: no message and not used up, as if the dialog had been closed.
RunEventOutcome nothing() {
    return {};
}

std::string draw_potion() {
    // Each call is a separate draw, so two calls may return the same potion.
    return std::string(POTION_IDS[eng::global_rng().pick_index(POTION_IDS.size())]);
}

// The first of the general relics not yet carried, in a shuffled order; "" when all are carried.
std::string draw_general_relic(SavedData& record) {
    std::vector<std::string> candidates = record.get_general_relic_candidates();
    if (candidates.empty()) return "";
    // Shuffling a copy of the candidates and taking the front gives a random pick without touching
    // the record.
    eng::global_rng().shuffle(candidates);
    return candidates.front();
}

// A general relic not yet carried, else the fallback gold; the message names what came.
RunEventOutcome relic_or_gold(const RunEventContext& e, SavedData& record, const std::string& prefix,
                              int fallback_gold) {
    const std::string relic = draw_general_relic(record);
    if (relic.empty()) {
        // Reached once no candidate relic is left, so a paid event still gives something.
        record.add_gold(fallback_gold);
        return used_up(prefix + "+" + std::to_string(fallback_gold) + " Gold", e.accent);
    }
    record.add_relic(relic);
    // The refresh follows add_relic, so it runs with the new relic already in the record. Without
    // a player only the record changes.
    if (e.player) e.player->refresh_progression_effects(true);
    return used_up(prefix + record.get_relic_name(relic), e.accent);
}

void add_silver_key(SavedData& record) {
    // The count is written straight to the record's field, so the slot is saved explicitly below,
    // after both the count and the discovery are set.
    record.keys = savejson::sat_add(record.keys, 1);
    record.register_item_discovered(kSilverKey, false);
    record.save_current_slot();
}

// Why the player's weapon cannot be upgraded now, or "" when it can.
std::string upgrade_refusal(const Player& player) {
    const std::string key = player.get_current_weapon_key();
    // With no current weapon the key is empty; the level lookup is then skipped and 0 is passed,
    // leaving weapon_upgrade_refusal to judge the empty key.
    return weapon_upgrade_refusal(key, key.empty() ? 0 : SavedData::get().get_weapon_level(key));
}

// Why a heal would give nothing now, or "" when it would heal.
std::string heal_refusal(const Player& player) {
    // Full HP is tested first, so a full player whose healing is also blocked gets the full-HP
    // message.
    if (player.get_hp() >= player.max_hp) return ALREADY_AT_FULL_HP;
    if (player.get_meta("no_healing", false).to_bool()) return HEALING_IS_BLOCKED;
    return "";
}

RunEventOutcome cursed_chest(const RunEventContext& e) {
    // The player must have more than the price: at exactly 20 HP the chest refuses, and 21 is the
    // least that is accepted.
    if (!e.player || e.player->get_hp() <= CURSED_CACHE_HP) return refused("Too weak to pay the curse.");
    SavedData& record = SavedData::get();
    e.player->spend_hp(CURSED_CACHE_HP, true);
    return relic_or_gold(e, record, "Cursed reward: ", CURSED_CACHE_FALLBACK_GOLD);
}

RunEventOutcome treasure_choice(const RunEventContext& e, std::string_view choice) {
    SavedData& record = SavedData::get();
    if (choice == "gold") {
        record.add_gold(TREASURE_GOLD);
        return used_up("Treasure: +" + std::to_string(TREASURE_GOLD) + " Gold", kTreasureGold);
    }
    if (choice == "potions") {
        // Two separate draws of one potion each, so the pair may be mixed or alike, unlike the
        // fortune shrine's two of one kind.
        for (int i = 0; i < 2; ++i) record.add_potion(draw_potion(), 1);
        return used_up("Treasure: 2 Potions", kTreasurePotions);
    }
    if (choice == "upgrade" && e.player) {
        // The refusal is asked before the upgrade, so a weapon that cannot be upgraded leaves the
        // treasure in place for another pick.
        if (std::string why = upgrade_refusal(*e.player); !why.empty()) return refused(why);
        e.player->upgrade_current_weapon();
        return used_up("Treasure: weapon upgraded", kTreasureUpgrade);
    }
    // A choice that matched no branch above uses the treasure up without a message or a reward.
    return {"", {}, true};
}

RunEventOutcome blood_shrine(const RunEventContext& e) {
    // Same strict test as the cursed chest: 20 HP is refused, 21 is accepted.
    if (!e.player || e.player->get_hp() <= BLOOD_SHRINE_HP) return refused("The shrine demands more life.");
    e.player->spend_hp(BLOOD_SHRINE_HP, true);
    e.player->apply_floor_damage_bonus(1);
    return used_up("Blood boon: +10 damage this floor", e.accent);
}

RunEventOutcome fortune_shrine(const RunEventContext& e) {
    SavedData& record = SavedData::get();
    if (record.gold < FORTUNE_PRICE) return refused(NOT_ENOUGH_GOLD);
    // The price is paid before the draw, so the result is net of it: the gold band's 25 leaves the
    // player 15 ahead, and the 35 fallback 25 ahead.
    record.spend_gold(FORTUNE_PRICE);
    switch (fortune_band(int(eng::global_rng().randi_range(0, 99)))) {
        case FortuneBand::Gold:
            record.add_gold(FORTUNE_GOLD);
            return used_up("Fortune smiles: +" + std::to_string(FORTUNE_GOLD) + " Gold", e.accent);
        case FortuneBand::Potions: {
            // One draw, given twice: both potions are of the same kind, which lets the message
            // name it.
            const std::string potion = draw_potion();
            record.add_potion(potion, 2);
            return used_up("Fortune smiles: 2 " + capitalize_id(potion) + " Potions", e.accent);
        }
        case FortuneBand::Key:
            add_silver_key(record);
            return used_up("Fortune smiles: Silver Key", e.accent);
        // Leaves the switch for the shared relic-or-gold path below.
        case FortuneBand::Relic:
            break;
    }
    return relic_or_gold(e, record, "Fortune smiles: ", FORTUNE_FALLBACK_GOLD);
}

RunEventOutcome chaos_shrine(const RunEventContext& e) {
    if (!e.player) return nothing();
    Player& p = *e.player;
    // Three equally weighted outcomes, 0, 1 and 2; the last is handled by `default`, so every path
    // returns.
    switch (eng::global_rng().pick_index(3)) {
        case 0:
            p.apply_speed_boost(CHAOS_HASTE_SECONDS, CHAOS_HASTE_FACTOR);
            p.spend_hp(CHAOS_HASTE_HP, true);
            return used_up("Chaos: Haste boon - -10 HP", e.accent);
        case 1: {
            p.apply_floor_damage_bonus(1);
            SavedData& record = SavedData::get();
            // Takes at most what is there: 20 gold becomes 12, 5 becomes 0, and a balance of 0
            // loses nothing. The field is changed directly, so the save follows here.
            record.gold -= std::clamp(record.gold, 0, CHAOS_GOLD_LOSS);
            record.save_current_slot();
            return used_up("Chaos: Power boon - some gold vanished", e.accent);
        }
        default: {
            // HP is compared before and after because the heal may give nothing, for instance at
            // full HP. The damage penalty is set in both cases, and only the message differs.
            const int before = p.get_hp();
            p.heal(CHAOS_HEAL);
            p.set_meta(CHAOS_DAMAGE_META, CHAOS_DAMAGE_TAKEN);
            if (p.get_hp() <= before)
                return used_up("Chaos: no HP gained - damage taken +15% this floor", e.accent);
            return used_up("Chaos: +25 HP - damage taken +15% this floor", e.accent);
        }
    }
}

RunEventOutcome trial_stone(const RunEventContext& e) {
    if (!e.controller) return nothing();
    // Starting is tried first and the status is read only after a failure, to choose the message.
    // Those failures do not consume the stone.
    if (e.controller->start_challenge()) return used_up("Elite Rechallenge started", e.accent);
    const std::string status = e.controller->get_challenge_status();
    if (status == "clear_room") return {"Clear the room first.", theme::RUN_EVENT_NOTICE, false};
    if (status == "active") return {"The trial is already active.", theme::RUN_EVENT_NOTICE, false};
    // Any other status, such as "complete" or "unavailable", ends here.
    return {"The Trial Stone is dormant.", theme::RUN_EVENT_DORMANT, false};
}

RunEventOutcome room_reward(const RunEventContext& e, std::string_view choice) {
    if (choice == "gold") {
        SavedData::get().add_gold(ROOM_REWARD_GOLD);
        return used_up("Reward: +" + std::to_string(ROOM_REWARD_GOLD) + " Gold", e.accent);
    }
    if (choice == "heal" && e.player) {
        // Asked before healing, so a player who would gain nothing keeps the reward and can pick
        // something else.
        if (std::string why = heal_refusal(*e.player); !why.empty()) return refused(why);
        e.player->heal(ROOM_REWARD_HEAL);
        return used_up("Reward: +" + std::to_string(ROOM_REWARD_HEAL) + " HP", e.accent);
    }
    if (choice == "upgrade" && e.player) {
        if (std::string why = upgrade_refusal(*e.player); !why.empty()) return refused(why);
        e.player->upgrade_current_weapon();
        return used_up("Reward: weapon upgraded", e.accent);
    }
    // As with the treasure, a choice that matched no branch closes the reward with no message.
    return {"", {}, true};
}

RunEventOutcome backpack(const RunEventContext& e, std::string_view choice) {
    if (choice != "search") return nothing();
    // The base 6 plus a draw from 0 to 5, so between 6 and 11 gold.
    SavedData::get().add_gold(BACKPACK_GOLD + int(eng::global_rng().randi_range(0, BACKPACK_EXTRA_GOLD)));
    return used_up("Backpack searched", e.accent);
}

RunEventOutcome fallen_delver(const RunEventContext& e, std::string_view choice) {
    if (choice != "search") return nothing();
    // No price and no player needed: the key goes to the record alone.
    add_silver_key(SavedData::get());
    return used_up("Found a Silver Key", e.accent);
}

RunEventOutcome wandering_trader(const RunEventContext& e, std::string_view choice) {
    if (choice != "trade") return nothing();
    SavedData& record = SavedData::get();
    // Exactly 10 gold is enough, since gold may be spent down to 0, whereas the HP prices must
    // leave some over.
    if (record.gold < TRADER_PRICE) return refused(NOT_ENOUGH_GOLD);
    record.spend_gold(TRADER_PRICE);
    record.add_potion(draw_potion(), 1);
    return used_up("Quick trade complete", e.accent);
}

RunEventOutcome cursed_altar(const RunEventContext& e, std::string_view choice) {
    if (choice != "accept" || !e.player) return nothing();
    // Refused at 10 HP or less; 11 is the least that is accepted.
    if (e.player->get_hp() <= ALTAR_HP) return refused("You cannot pay the altar.");
    e.player->spend_hp(ALTAR_HP, true);
    SavedData::get().add_gold(ALTAR_GOLD);
    return used_up("The altar accepts the trade", e.accent);
}

RunEventOutcome wounded_wanderer(const RunEventContext& e, std::string_view choice) {
    SavedData& record = SavedData::get();
    if (choice == "help") {
        // "help" costs gold and needs no player; "trade" below costs HP and is refused without
        // one.
        if (record.gold < WANDERER_HELP_PRICE) return refused(NOT_ENOUGH_GOLD);
        record.spend_gold(WANDERER_HELP_PRICE);
        const std::string potion = draw_potion();
        record.add_potion(potion, 1);
        return used_up("Wanderer gave you a " + capitalize_id(potion) + " Potion", e.accent);
    }
    if (choice == "trade") {
        if (!e.player || e.player->get_hp() <= WANDERER_TRADE_HP)
            return refused("You cannot spare the health.");
        e.player->spend_hp(WANDERER_TRADE_HP, true);
        record.add_gold(WANDERER_TRADE_GOLD);
        return used_up("Risky trade: +" + std::to_string(WANDERER_TRADE_GOLD) + " Gold", e.accent);
    }
    // An unmatched id uses the wanderer up silently. "leave" does not get this far, because
    // apply_run_event_choice returns first.
    return {"", {}, true};
}

}  // namespace

FortuneBand fortune_band(int draw) {
    // Inclusive upper bounds, tested in rising order. Over 0..99 they give gold 35 draws (0-34),
    // potions 33 (35-67), a key 22 (68-89) and a relic 10 (90-99).
    if (draw <= 34) return FortuneBand::Gold;
    if (draw <= 67) return FortuneBand::Potions;
    if (draw <= 89) return FortuneBand::Key;
    return FortuneBand::Relic;
}

RunEventOutcome apply_run_event_choice(const RunEventContext& e, std::string_view choice) {
    // This must come before the dispatch: the chest, the shrines and the Trial Stone never look at
    // the choice and would take "leave" as acceptance.
    if (choice == "leave") return nothing();
    const std::string_view k = e.kind;
    if (k == "cursed_chest") return cursed_chest(e);
    if (k == "treasure_choice") return treasure_choice(e, choice);
    if (k == "blood_shrine") return blood_shrine(e);
    if (k == "fortune_shrine") return fortune_shrine(e);
    if (k == "chaos_shrine") return chaos_shrine(e);
    if (k == "challenge") return trial_stone(e);
    if (k == "reward_choice") return room_reward(e, choice);
    if (k == "corridor_backpack") return backpack(e, choice);
    if (k == "corridor_corpse") return fallen_delver(e, choice);
    if (k == "corridor_merchant") return wandering_trader(e, choice);
    if (k == "corridor_altar") return cursed_altar(e, choice);
    if (k == "floor_event") return wounded_wanderer(e, choice);
    // An unknown kind has only the "Close" dialog, so it has no effect and stays.
    return nothing();
}

}  // namespace game
