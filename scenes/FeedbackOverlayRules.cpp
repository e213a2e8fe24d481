// The feedback overlay's fixed tables and text rules: pick-up sound kinds, run log markup, boss
// hints, floor-theme colours and icons, dash bar colours and the HUD lines' place.
#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

#include "scenes/FeedbackOverlay.h"

#include "engine/ui/RichTextLabel.h"

namespace game {

namespace {

// Works byte by byte; the cast keeps std::tolower defined for bytes above 127.
std::string lower(std::string s) {
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// One sound kind and the words that select it. Rules with fewer than seven words leave the
// remaining needles empty.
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

// Names are compared exactly, including case, so each slime variant needs its own row although all
// three share one hint.
constexpr std::array<BossHint, 7> BOSS_HINTS = {{
    {"Cyclops", "Crossbow the eye - magic is ineffective"},
    {"Mecha Stone Golem", "Water cracks armor - most magic barely scratches it"},
    {"Minotaur", "Read the pulse - sidestep late - punish recovery"},
    {"Mother Slime", "Control the adds before claiming the reward"},
    {"Blue Mother Slime", "Control the adds before claiming the reward"},
    {"Green Mother Slime", "Control the adds before claiming the reward"},
    {"Forest Guardian", "Keep moving when the forest answers"},
}};

// Text in the run log's muted colour.
std::string muted(const char* text) {
    return std::string("[color=") + theme::RUN_LOG_MUTED_HTML + "]" + text + "[/color]";
}

}  // namespace

// Changes single bytes, so in the default C locale only a to z are raised and the bytes of
// accented UTF-8 letters stay as they are.
std::string FeedbackOverlay::banner_case(std::string text) {
    for (char& c : text) c = char(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// Matches substrings regardless of case, and rule order settles overlaps: "Golden Key" gives
// "gold" because that rule comes before "key". Empty needles have to be skipped, since an empty
// string is found in any text and would make the first rule win every time.
std::string FeedbackOverlay::pickup_sound_kind(const std::string& text) {
    const std::string t = lower(text);
    for (const auto& rule : SOUND_KIND_RULES)
        for (std::string_view needle : rule.needles)
            if (!needle.empty() && t.find(needle) != std::string::npos) return std::string(rule.kind);
    return "";
}

std::string FeedbackOverlay::run_log_markup(const std::vector<std::string>& lines) {
    static const std::string dash = muted("-") + " ";
    if (lines.empty()) return muted("Your run events will appear here.");
    // Keeps only the newest lines: with 34 stored, first is 4 and the last 30 are shown. The check
    // before subtracting prevents an unsigned wrap-around on short logs.
    const size_t first = lines.size() > RUN_LOG_VISIBLE_LINES ? lines.size() - RUN_LOG_VISIBLE_LINES : 0;
    std::string out;
    for (size_t i = first; i < lines.size(); ++i) {
        // The break goes between lines only, so the text does not end with an empty line that
        // scrolling to the bottom would reveal.
        if (i > first) out += '\n';
        out += dash;
        out += eng::RichTextLabel::escape(lines[i]);  // a stored line shows as stored, never as markup
    }
    return out;
}

std::string FeedbackOverlay::boss_hint_for_name(const std::string& boss_name) {
    for (const auto& h : BOSS_HINTS)
        if (h.name == boss_name) return std::string(h.hint);
    return "";
}

eng::Color FeedbackOverlay::floor_theme_color(int theme_index) {
    // Out-of-range indexes, negative ones included, get a separate colour, whereas
    // floor_theme_icon_path falls back to the icon of theme 0.
    if (theme_index < 0 || theme_index >= int(theme::FLOOR_THEME_COLORS.size())) return theme::FLOOR_THEME_COLOR_OTHER;
    return theme::FLOOR_THEME_COLORS[size_t(theme_index)];
}

const char* FeedbackOverlay::floor_theme_icon_path(int theme_index) {
    switch (theme_index) {
        case 1: return FLOOR_ICON_BEAST;
        case 2: return FLOOR_ICON_CRYPT;
        case 3: return FLOOR_ICON_GROVE;
        case 4: return FLOOR_ICON_ANCIENT;
        // Covers theme 0 as well as unknown indexes, so the result is never null.
        default: return FLOOR_ICON_SLIME;
    }
}

eng::Color FeedbackOverlay::dash_fill_color(double ratio) {
    // The small tolerance lets a ratio that ends just under 1 through rounding count as ready.
    return ratio >= 0.999 ? theme::DASH_READY : theme::DASH_CHARGING;
}

float FeedbackOverlay::progress_line_top(bool minimap_visible) { return minimap_visible ? 88.0f : 5.0f; }

}  // namespace game
