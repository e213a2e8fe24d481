#pragma once
// What each run event kind does with the choice its dialog returned: the price it asks and when
// it refuses, what it gives to the run record and the player, the message it shows and whether
// the event is used up. The draws come from the process-wide generator.
#include <string>
#include <string_view>

#include "engine/math/Color.h"

namespace game {

class Player;
class RunEventController;

// The prices and rewards, in HP and gold.
inline constexpr int CURSED_CACHE_HP = 20;
inline constexpr int CURSED_CACHE_FALLBACK_GOLD = 30;
inline constexpr int TREASURE_GOLD = 18;
inline constexpr int BLOOD_SHRINE_HP = 20;
inline constexpr int FORTUNE_PRICE = 10;
inline constexpr int FORTUNE_GOLD = 25;
inline constexpr int FORTUNE_FALLBACK_GOLD = 35;
inline constexpr int CHAOS_HASTE_HP = 10;
inline constexpr double CHAOS_HASTE_SECONDS = 9999.0;
inline constexpr double CHAOS_HASTE_FACTOR = 1.22;
inline constexpr int CHAOS_GOLD_LOSS = 8;
inline constexpr int CHAOS_HEAL = 25;
inline constexpr double CHAOS_DAMAGE_TAKEN = 1.15;
inline constexpr const char* CHAOS_DAMAGE_META = "chaos_damage_taken_mult";
inline constexpr int ROOM_REWARD_GOLD = 12;
inline constexpr int ROOM_REWARD_HEAL = 20;
inline constexpr int BACKPACK_GOLD = 6;
inline constexpr int BACKPACK_EXTRA_GOLD = 5;
inline constexpr int TRADER_PRICE = 10;
inline constexpr int ALTAR_HP = 10;
inline constexpr int ALTAR_GOLD = 12;
inline constexpr int WANDERER_HELP_PRICE = 5;
inline constexpr int WANDERER_TRADE_HP = 10;
inline constexpr int WANDERER_TRADE_GOLD = 15;

// The fortune shrine's bands over a draw of 0..99: gold, potions, a key, a relic.
enum class FortuneBand { Gold, Potions, Key, Relic };
FortuneBand fortune_band(int draw);

// What a choice did: the message to show ("" for none) in its colour, and whether the event is
// used up.
struct RunEventOutcome {
    std::string message;
    eng::Color color{1.0f, 1.0f, 1.0f, 1.0f};
    bool consume = false;
};

// The event a choice is applied to; the player and the controller may be missing.
struct RunEventContext {
    std::string_view kind;
    eng::Color accent;
    Player* player = nullptr;
    RunEventController* controller = nullptr;
};

// Applies `choice` as the event's kind decides. "leave" changes nothing; a refusal tests its
// price before anything is taken and leaves the event in place.
RunEventOutcome apply_run_event_choice(const RunEventContext& event, std::string_view choice);

}  // namespace game
