// The feedback overlay's fixed tables and text rules: pick-up sound kinds, run log markup, boss
// hints, floor-theme colours and icons, dash bar colours and the HUD lines' place.
#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

#include "scenes/FeedbackOverlay.h"

namespace game {

namespace {

std::string lower(std::string s) {
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

struct SoundKindRule {
    std::array<std::string_view, 7> needles;
    std::string_view kind;
};

// Tested in order; the first rule with any matching substring wins.
constexpr std::array<SoundKindRule, 6> SOUND_KIND_RULES = {{
    {{"gold", "coin"}, "gold"},
    {{"potion"}, "potion"},
    {{"relic"}, "relic"},
    {{"codex", "field guide", "scroll"}, "lore"},
    {{"key"}, "key"},
    {{"weapon", "sword", "crossbow", "staff", "hammer", "axe", "copy"}, "weapon"},
}};

struct BossHint {
    std::string_view name;
    std::string_view hint;
};

constexpr std::array<BossHint, 7> BOSS_HINTS = {{
    {"Cyclops", "Crossbow the eye - magic is ineffective"},
    {"Mecha Stone Golem", "Water cracks armor - most magic barely scratches it"},
    {"Minotaur", "Read the pulse - sidestep late - punish recovery"},
    {"Mother Slime", "Control the adds before claiming the reward"},
    {"Blue Mother Slime", "Control the adds before claiming the reward"},
    {"Green Mother Slime", "Control the adds before claiming the reward"},
    {"Forest Guardian", "Keep moving when the forest answers"},
}};

constexpr std::array<eng::Color, 5> THEME_COLORS = {{
    {0.48f, 0.9f, 0.66f, 1.0f},
    {0.96f, 0.67f, 0.38f, 1.0f},
    {0.66f, 0.78f, 0.92f, 1.0f},
    {0.54f, 0.92f, 0.54f, 1.0f},
    {0.82f, 0.6f, 1.0f, 1.0f},
}};

constexpr const char* RUN_LOG_DASH = "[color=#748079]-[/color] ";
constexpr const char* RUN_LOG_PLACEHOLDER = "[color=#748079]Your run events will appear here.[/color]";

}  // namespace

std::string FeedbackOverlay::banner_case(std::string text) {
    for (char& c : text) c = char(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

std::string FeedbackOverlay::pickup_sound_kind(const std::string& text) {
    const std::string t = lower(text);
    for (const auto& rule : SOUND_KIND_RULES)
        for (std::string_view needle : rule.needles)
            if (!needle.empty() && t.find(needle) != std::string::npos) return std::string(rule.kind);
    return "";
}

std::string FeedbackOverlay::run_log_markup(const std::vector<std::string>& lines) {
    if (lines.empty()) return RUN_LOG_PLACEHOLDER;
    const size_t first = lines.size() > RUN_LOG_VISIBLE_LINES ? lines.size() - RUN_LOG_VISIBLE_LINES : 0;
    std::string out;
    for (size_t i = first; i < lines.size(); ++i) {
        if (i > first) out += '\n';
        out += RUN_LOG_DASH;
        out += lines[i];
    }
    return out;
}

std::string FeedbackOverlay::boss_hint_for_name(const std::string& boss_name) {
    for (const auto& h : BOSS_HINTS)
        if (h.name == boss_name) return std::string(h.hint);
    return "";
}

eng::Color FeedbackOverlay::floor_theme_color(int theme_index) {
    if (theme_index < 0 || theme_index >= int(THEME_COLORS.size())) return {0.9f, 0.94f, 0.92f, 1.0f};
    return THEME_COLORS[size_t(theme_index)];
}

const char* FeedbackOverlay::floor_theme_icon_path(int theme_index) {
    switch (theme_index) {
        case 1: return FLOOR_ICON_BEAST;
        case 2: return FLOOR_ICON_CRYPT;
        case 3: return FLOOR_ICON_GROVE;
        case 4: return FLOOR_ICON_ANCIENT;
        default: return FLOOR_ICON_SLIME;
    }
}

eng::Color FeedbackOverlay::dash_fill_color(double ratio) {
    return ratio >= 0.999 ? DASH_READY_COLOR : DASH_CHARGING_COLOR;
}

float FeedbackOverlay::progress_line_top(bool minimap_visible) { return minimap_visible ? 88.0f : 5.0f; }

}  // namespace game
