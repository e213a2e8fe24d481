/*
 * Checks the rules that the feedback overlay exposes as static functions, with no game scene
 * running: which sound a pickup text gets, how the run log is marked up, and which colour, hint or
 * icon a value selects. One test also passes the markup through a RichTextLabel, because what the
 * player reads is the parsed result and not the string itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/RichTextLabel.h"
#include "scenes/Game.h"

using game::Game;

// The first matching word group wins, wherever the word stands in the text and whatever its letter
// case. "Relic heal" gives relic but "Relic potion" gives potion, so the potion row has to be
// tried before the relic row. Text without a known word gives an empty kind.
TEST(FeedbackOverlayRules, PickupSoundKindFollowsTheTableInOrder) {
    struct Case {
        const char* text;
        const char* kind;
    };
    for (Case c : {
             Case{"+3 Gold", "gold"},
             {"Lucky COIN", "gold"},
             {"Haste Potion", "potion"},
             {"Relic heal  +5 HP", "relic"},
             {"New codex page", "lore"},
             {"Field Guide entry", "lore"},
             {"Old scroll", "lore"},
             {"Silver Key", "key"},
             {"Weapon copy", "weapon"},
             {"Battle Axe", "weapon"},
             {"War Hammer", "weapon"},
             {"Fire Staff", "weapon"},
             {"Crossbow", "weapon"},
             {"Sword", "weapon"},
             // Precedence: gold before potion, key before sword.
             {"Floor objective complete  -  +20 Gold + Health Potion", "gold"},
             {"Key-shaped sword", "key"},
             {"Relic potion", "potion"},
             {"Nothing here", ""},
             {"", ""},
         })
        EXPECT_EQ(game::FeedbackOverlay::pickup_sound_kind(c.text), c.kind) << c.text;
}

TEST(FeedbackOverlayRules, RunLogMarkupShowsAPlaceholderOrTheLastThirtyLines) {
    EXPECT_EQ(game::FeedbackOverlay::run_log_markup({}), "[color=#748079]Your run events will appear here.[/color]");
    EXPECT_EQ(game::FeedbackOverlay::run_log_markup({"00:01  Floor 1 entered"}), "[color=#748079]-[/color] 00:01  Floor 1 entered");

    std::vector<std::string> lines;
    for (int i = 0; i < 31; ++i) lines.push_back("line " + std::to_string(i));
    const std::string markup = game::FeedbackOverlay::run_log_markup(lines);
    EXPECT_EQ(markup.find("line 0\n"), std::string::npos);
    EXPECT_EQ(markup.rfind("[color=#748079]-[/color] line 1\n", 0), 0u) << markup.substr(0, 60);
    EXPECT_NE(markup.find("\n[color=#748079]-[/color] line 30"), std::string::npos);
    // Thirty lines have 29 breaks between them, so there is none after the last.
    EXPECT_EQ(std::count(markup.begin(), markup.end(), '\n'), 29);
}

TEST(FeedbackOverlayRules, RunLogLinesShowAsStoredNotAsMarkup) {
    const std::string markup = game::FeedbackOverlay::run_log_markup({"[color=#ff0000]red[/color] x", "[b]bold"});
    eng::RichTextLabel panel;
    panel.set_text(markup);
    EXPECT_EQ(panel.get_parsed_text(), "- [color=#ff0000]red[/color] x\n- [b]bold");
    // The parsed text alone would not show styling that leaked through, so the runs are checked
    // for bold and red as well.
    for (const eng::RichRun& r : panel.get_runs()) {
        EXPECT_FALSE(r.bold) << r.text;
        EXPECT_NE(r.color, eng::Color::from_html("#ff0000")) << r.text;
    }
}

TEST(FeedbackOverlayRules, DashFillIsBrightOnlyFromRatio0999) {
    EXPECT_EQ(game::FeedbackOverlay::dash_fill_color(0.99), game::theme::DASH_CHARGING);
    // The limit itself counts as ready: 0.9989 is still charging, 0.999 is not.
    EXPECT_EQ(game::FeedbackOverlay::dash_fill_color(0.9989), game::theme::DASH_CHARGING);
    EXPECT_EQ(game::FeedbackOverlay::dash_fill_color(0.999), game::theme::DASH_READY);
    EXPECT_EQ(game::FeedbackOverlay::dash_fill_color(1.0), game::theme::DASH_READY);
    EXPECT_EQ(game::FeedbackOverlay::dash_fill_color(0.0), game::theme::DASH_CHARGING);
}

TEST(FeedbackOverlayRules, BossHintsByExactName) {
    EXPECT_EQ(game::FeedbackOverlay::boss_hint_for_name("Cyclops"), "Crossbow the eye - magic is ineffective");
    EXPECT_EQ(game::FeedbackOverlay::boss_hint_for_name("Green Mother Slime"), "Control the adds before claiming the reward");
    EXPECT_EQ(game::FeedbackOverlay::boss_hint_for_name("Goblin Warlord"), "");
    // The lookup is case-sensitive, and a name without a hint gives an empty string.
    EXPECT_EQ(game::FeedbackOverlay::boss_hint_for_name("cyclops"), "");
}

TEST(FeedbackOverlayRules, FloorThemeColoursAndIconsFallBackToTheFirstIcon) {
    EXPECT_EQ(game::FeedbackOverlay::floor_theme_color(0), eng::Color(0.48f, 0.9f, 0.66f));
    EXPECT_EQ(game::FeedbackOverlay::floor_theme_color(4), eng::Color(0.82f, 0.6f, 1.0f));
    EXPECT_EQ(game::FeedbackOverlay::floor_theme_color(7), eng::Color(0.9f, 0.94f, 0.92f));
    // EXPECT_STREQ compares the characters; EXPECT_EQ on two const char* would compare addresses.
    // Indexes beyond either end, -1 and 5, give the first icon, whereas the colour for 7 above is
    // a separate pale one.
    EXPECT_STREQ(game::FeedbackOverlay::floor_theme_icon_path(1), game::FeedbackOverlay::FLOOR_ICON_BEAST);
    EXPECT_STREQ(game::FeedbackOverlay::floor_theme_icon_path(-1), game::FeedbackOverlay::FLOOR_ICON_SLIME);
    EXPECT_STREQ(game::FeedbackOverlay::floor_theme_icon_path(5), game::FeedbackOverlay::FLOOR_ICON_SLIME);
}
