// The in-run dialogs' tables and reading rules.
#include "scenes/DialogRules.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "scenes/ui/Theme.h"

namespace game {

namespace {

// A missing key and a value of another type both give the fallback, so a title of 5 reads as the
// default title. An empty string is still a string and is kept.
std::string text_or(const nlohmann::json& object, const char* key, const std::string& fallback) {
    auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : fallback;
}

// Empty text counts as blank, since all_of is true for an empty range. The unsigned char matters:
// isspace is undefined for negative values, which plain char can give for bytes outside ASCII.
bool blank(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c); });
}

// An accent as a list of three or four numbers, or as "#rrggbb" / "#rrggbbaa" text.
eng::Color read_accent(const nlohmann::json& choice) {
    auto it = choice.find("accent");
    if (it == choice.end()) return theme::RUN_EVENT_ACCENT;
    if (it->is_string()) return eng::Color::from_html(it->get<std::string>(), theme::RUN_EVENT_ACCENT);
    if (!it->is_array() || (it->size() != 3 && it->size() != 4)) return theme::RUN_EVENT_ACCENT;
    // Alpha starts at 1, so a list of three numbers is opaque: [1, 0.5, 0] becomes 1, 0.5, 0, 1.
    float c[4] = {0, 0, 0, 1};
    for (size_t i = 0; i < it->size(); ++i) {
        const nlohmann::json& v = (*it)[i];
        // One entry that is not a number rejects the whole list, not just that channel.
        if (!v.is_number()) return theme::RUN_EVENT_ACCENT;
        c[i] = v.get<float>();
    }
    return {c[0], c[1], c[2], c[3]};
}

}  // namespace

// The result always holds at least one choice; a list that has any comes back unchanged.
std::vector<DialogChoice> usable_dialog_choices(std::vector<DialogChoice> choices) {
    if (choices.empty()) choices.push_back({"leave", "Leave", theme::ACCENT});
    return choices;
}

// Tells two cases apart. Without "choices" the definition is still valid with an empty list, which
// usable_dialog_choices later fills. With "choices" of another type than a list there is no
// definition, and open_run_event shows nothing.
std::optional<RunEventDefinition> read_run_event_definition(const nlohmann::json& definition) {
    if (!definition.is_object()) return std::nullopt;
    RunEventDefinition out;
    out.title = text_or(definition, "title", RUN_EVENT_TITLE_DEFAULT);
    out.subtitle = text_or(definition, "subtitle", "");
    auto choices = definition.find("choices");
    if (choices == definition.end()) return out;
    if (!choices->is_array()) return std::nullopt;
    for (const nlohmann::json& entry : *choices) {
        // A bad entry is skipped alone; the others keep their order.
        if (!entry.is_object()) continue;
        DialogChoice choice;
        choice.id = text_or(entry, "id", "leave");
        choice.text = text_or(entry, "text", "");
        // The button always gets a caption from the id when its text is blank: "open_chest" reads
        // "Open Chest", and an entry with neither id nor text reads "Leave".
        if (blank(choice.text)) choice.text = capitalize_id(choice.id);
        choice.accent = read_accent(entry);
        out.choices.push_back(std::move(choice));
    }
    return out;
}

// Runs of underscores and spaces become one space, and none is left at either end: "_silver__KEY_"
// gives "Silver Key". Letters after the first of a word are lowered.
std::string capitalize_id(std::string_view id) {
    std::string out;
    bool word_start = true;
    for (char ch : id) {
        const auto c = static_cast<unsigned char>(ch);
        if (ch == '_' || ch == ' ') {
            if (!out.empty() && out.back() != ' ') out += ' ';
            word_start = true;
            continue;
        }
        out += word_start ? char(std::toupper(c)) : char(std::tolower(c));
        word_start = false;
    }
    if (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

// An empty result means a button without an icon. The paths must match those the host loads in
// _ready letter for letter to reuse its textures; any other path is loaded when asked for.
ChoiceIcon run_event_choice_icon(std::string_view event_kind, std::string_view choice_id) {
    constexpr const char* ALERT = "assets/sprites/variety/marker_alert.png";
    constexpr const char* COIN = "assets/sprites/variety/marker_coin.png";
    constexpr const char* PLUS = "assets/sprites/variety/marker_plus.png";
    constexpr const char* STAR = "assets/sprites/ui/brimol/minimap_icon_star_yellow.png";
    // Tested before the event kind, so leaving has no icon in any event, even in those that give
    // all their other choices the same one.
    if (choice_id == "leave") return {};
    if (event_kind == "cursed_chest") return {ALERT};
    if (event_kind == "treasure_choice") {
        if (choice_id == "gold") return {COIN};
        if (choice_id == "potions") return {"assets/sprites/items/potions/green.png"};
        // No path, but the flag set: the host then takes the texture of the weapon the player
        // holds.
        if (choice_id == "upgrade") return {nullptr, true};
        return {};
    }
    if (event_kind == "blood_shrine") return {"assets/sprites/variety/brimol_rune_1.png"};
    if (event_kind == "chaos_shrine") return {"assets/sprites/variety/brimol_rune_2.png"};
    if (event_kind == "fortune_shrine") return {"assets/sprites/variety/brimol_rune_3.png"};
    if (event_kind == "challenge") return {STAR};
    if (event_kind == "floor_event") {
        if (choice_id == "help") return {PLUS};
        if (choice_id == "trade") return {COIN};
    }
    return {};
}

// The signature relic leads if it is not held, and the rest follow in random order up to the
// limit. With signature a and a shuffled list d, a, b the offer is a, d, b. An empty result makes
// the caller give gold instead.
std::vector<std::string> boss_reward_candidates(const std::string& signature_relic, bool signature_held,
                                                std::vector<std::string> general_not_held, eng::Pcg32& rng) {
    std::vector<std::string> out;
    if (!signature_relic.empty() && !signature_held) out.push_back(signature_relic);
    // The list is a by-value copy, so the caller's order is not touched. Shuffling before the cut
    // gives every relic a chance at the few places.
    rng.shuffle(general_not_held);
    for (std::string& id : general_not_held) {
        if (int(out.size()) >= BOSS_REWARD_MAX_RELICS) break;
        // The general list may name the signature relic too; it must not be offered twice.
        if (std::find(out.begin(), out.end(), id) == out.end()) out.push_back(std::move(id));
    }
    return out;
}

std::string shop_button_text(const ShopOffer& offer) {
    return std::string(offer.text) + "  -  " + std::to_string(offer.price) + "g";
}

// Empty text means the upgrade may go ahead; otherwise it is the message for the shop's status
// line. The missing weapon is tested first because the shop passes level 0 with an empty key.
std::string weapon_upgrade_refusal(const std::string& weapon_key, int level) {
    if (weapon_key.empty()) return NO_WEAPON_TO_UPGRADE;
    if (level >= HIGHEST_WEAPON_LEVEL) return "Weapon already at level " + std::to_string(HIGHEST_WEAPON_LEVEL) + ".";
    return "";
}

// Minutes are not split into hours: 125 gives "02:05" and 3725 gives "62:05". A negative time
// reads "00:00". Even the largest 64-bit count needs only 18 digits for the minutes, so the buffer
// holds it.
std::string format_run_time(int64_t seconds) {
    const int64_t s = std::max<int64_t>(0, seconds);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02lld:%02lld", static_cast<long long>(s / 60),
                  static_cast<long long>(s % 60));
    return buf;
}

std::vector<RunSummaryRow> run_summary_rows(const RunSummaryRecord& r) {
    auto n = [](int64_t v) { return std::to_string(v); };
    // The order here is the order on screen, filled line by line in pairs, so Floor stands beside
    // Run time. An empty weapon or cause gets a word, so that its cell is not left bare.
    return {
        {"Floor", n(r.floor)},
        {"Run time", format_run_time(r.seconds)},
        {"Enemies", n(r.kills)},
        {"Elites", n(r.elites)},
        {"Bosses", n(r.bosses)},
        {"Rooms", n(r.rooms)},
        {"Secrets", n(r.secrets)},
        {"Chests", n(r.chests)},
        {"Damage", n(r.damage)},
        {"Gold gained", n(r.gold_gained)},
        {"Relics", n(r.relics)},
        {"Weapon", r.weapon.empty() ? "None" : r.weapon},
        {"Cause", r.cause.empty() ? "Unknown" : r.cause},
        {"Codex pages", n(r.codex)},
    };
}

}  // namespace game
