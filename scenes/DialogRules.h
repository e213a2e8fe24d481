#pragma once
// The in-run dialogs' tables and reading rules, kept apart from the nodes so they can be checked
// alone: how a run event's definition is read, which choice shows which icon, the boss reward's
// relic candidates, the merchant's offers, and the run-over statistics.
#include <array>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Random.h"
#include "src/services/FloorMission.h"

namespace game {

// --- every dialog ---

// One way out of a dialog: the id handed back, the button text and its accent.
struct DialogChoice {
    std::string id;
    std::string text;
    eng::Color accent;
};
// The choices a dialog offers: those given, or a single "Leave" (id "leave") when none is
// usable, so a paused dialog always has a button that closes it.
std::vector<DialogChoice> usable_dialog_choices(std::vector<DialogChoice> choices);

// --- run events ---

inline constexpr const char* RUN_EVENT_TITLE_DEFAULT = "Dungeon Event";

// A run event's dialog as read from its definition.
struct RunEventDefinition {
    std::string title = RUN_EVENT_TITLE_DEFAULT;
    std::string subtitle;
    // The object entries of "choices", in order; other entries are skipped.
    std::vector<DialogChoice> choices;
};

// Reads a definition with a default for every missing or mistyped field: a title or subtitle
// that is not text takes its default, a choice without a text id is "leave", a choice without
// text shows its id capitalized, an unreadable accent is the default accent. Nothing (no dialog)
// when the definition is not an object or its "choices" is present and not a list.
std::optional<RunEventDefinition> read_run_event_definition(const nlohmann::json& definition);

// An id as a label: words split at underscores and spaces, each with its first letter in upper
// case and the rest in lower case ("search" -> "Search", "fortune_shrine" -> "Fortune Shrine").
std::string capitalize_id(std::string_view id);

// The icon of one choice of an event kind: a fixed picture, the player's current weapon, or none.
struct ChoiceIcon {
    const char* path = nullptr;  // a picture of the content tree
    bool current_weapon = false;
    bool none() const { return !path && !current_weapon; }
};
ChoiceIcon run_event_choice_icon(std::string_view event_kind, std::string_view choice_id);

// --- boss reward ---

inline constexpr int BOSS_REWARD_MAX_RELICS = 3;
inline constexpr int BOSS_REWARD_FALLBACK_GOLD = 30;

// Up to three relic ids: the signature relic first when there is one and it is not held, then
// the general relics not held in an order shuffled by `rng`, without repeats.
std::vector<std::string> boss_reward_candidates(const std::string& signature_relic, bool signature_held,
                                                std::vector<std::string> general_not_held, eng::Pcg32& rng);

// --- merchant ---

struct ShopOffer {
    std::string_view id;
    std::string_view text;
    int price;
    // The button's picture; empty for the upgrade, which shows the current weapon.
    std::string_view icon;
};

inline constexpr std::array<ShopOffer, 5> SHOP_OFFERS = {{
    {"heal", "Heal +25 HP", 6, "assets/sprites/items/potions/red.png"},
    {"potion", "Mystery Potion", 9, "assets/sprites/items/potions/green.png"},
    {"upgrade", "Weapon Upgrade", 14, ""},
    {"key", "Silver Key", 12, "assets/sprites/items/keys/silver.png"},
    {"relic", "Random Relic", 24, "assets/sprites/items/relics/lucky_coin.png"},
}};
inline constexpr int SHOP_HEAL_AMOUNT = 25;
inline constexpr int HIGHEST_WEAPON_LEVEL = 3;

// "Heal +25 HP  -  6g".
std::string shop_button_text(const ShopOffer& offer);

// --- refusals shared by the shop and the run events ---

inline constexpr const char* NOT_ENOUGH_GOLD = "Not enough gold.";
inline constexpr const char* ALREADY_AT_FULL_HP = "Already at full HP.";
inline constexpr const char* HEALING_IS_BLOCKED = "Healing is blocked in this room.";
inline constexpr const char* NO_WEAPON_TO_UPGRADE = "No weapon to upgrade.";
// Why the weapon of kind `weapon_key` (empty: none equipped) at `level` cannot be upgraded ("No
// weapon to upgrade." or "Weapon already at level 3."), or "" when it can.
std::string weapon_upgrade_refusal(const std::string& weapon_key, int level);

// --- run over ---

// Whole minutes (uncapped) and seconds, "%02d:%02d"; a negative count shows 00:00.
std::string format_run_time(int64_t seconds);

struct RunSummaryRow {
    std::string label;
    std::string value;
};
// The fourteen label and value pairs of the run-over dialog, in order.
std::vector<RunSummaryRow> run_summary_rows(const RunSummaryRecord& summary);

}  // namespace game
