/*
 * Checks the path from markup to lines on screen. parse_markup turns tagged text into styled runs,
 * escape makes arbitrary text survive that step unchanged, and the label wraps the runs to its
 * width, fits or scrolls them and moves its scroll bar. wrap_text is the plain-text counterpart
 * and is tested by itself. Expected widths and heights come from the same Font calls, so the
 * checks do not depend on one particular font.
 */
#include <gtest/gtest.h>

#include "engine/render/Font.h"
#include "engine/ui/RichTextLabel.h"
#include "engine/ui/TextLayout.h"

namespace eng {
namespace {

constexpr Color kDefault{0.9f, 0.9f, 0.9f, 1};
// The same colour as in the markup strings below, so that parsed runs can be compared with it.
const Color kGrey = Color::from_html("#748079");

// Builds an expected run. The defaults match the colour and size passed to parse_markup in these
// tests, so a case names only what its tags change.
RichRun run(std::string text, Color c = kDefault, bool bold = false, int size = 8, bool centered = false) {
    RichRun r;
    r.text = std::move(text);
    r.color = c;
    r.bold = bold;
    r.font_size = size;
    r.centered = centered;
    return r;
}

// A line break is a run of its own with empty text, and it still carries the style in force where
// it stands.
RichRun line_break(Color c = kDefault, int size = 8, bool centered = false) {
    RichRun r = run("", c, false, size, centered);
    r.line_break = true;
    return r;
}

// Runs are compared whole, so the way the text is split matters too. Tags that are shown as
// written join the text around them in one run, and a dropped closing tag does not split it:
// "[/b]a[/color]b" is the single run "ab". In the centre case the first break lies inside the tag
// and is centred, while the second follows the closing tag and is not.
TEST(RichText, MarkupParsesIntoStyledRuns) {
    struct Case {
        const char* what;
        const char* markup;
        std::vector<RichRun> runs;
    } cases[] = {
        {"plain", "Log", {run("Log")}},
        {"colour",
         "[color=#748079]-[/color] 00:05  Room cleared",
         {run("-", kGrey), run(" 00:05  Room cleared")}},
        {"bold inside colour",
         "[color=#f2d67a]GOLD  [b]130[/b][/color]",
         {run("GOLD  ", Color::from_html("#f2d67a")), run("130", Color::from_html("#f2d67a"), true)}},
        {"size", "[font_size=10]Big[/font_size] small", {run("Big", kDefault, false, 10), run(" small")}},
        {"centre and line breaks",
         "[center]A\nB[/center]\nC",
         {run("A", kDefault, false, 8, true), line_break(kDefault, 8, true),
          run("B", kDefault, false, 8, true), line_break(), run("C")}},
        {"empty line", "a\n\nb", {run("a"), line_break(), line_break(), run("b")}},
        {"escaped brackets", "[lb]b[rb]", {run("[b]")}},
        {"unknown and malformed tags show as written",
         "[i]x[/i] [color=nope]y [font_size=big]",
         {run("[i]x[/i] [color=nope]y [font_size=big]")}},
        {"unmatched closing tags are dropped", "[/b]a[/color]b", {run("ab")}},
        {"an unclosed tag runs to the end", "a[b]b", {run("a"), run("b", kDefault, true)}},
        {"no closing bracket", "a [color", {run("a [color")}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RichTextLabel::parse_markup(c.markup, kDefault, 8), c.runs) << c.what;
}

TEST(RichText, PlainTextDropsTheMarkup) {
    RichTextLabel t;
    t.set_text("[color=#748079]-[/color] one\n[b]two[/b]");
    EXPECT_EQ(t.get_parsed_text(), "- one\ntwo");
    // Appended markup is parsed like the first text, and its leading newline stays as a line break
    // in the plain text.
    t.append_text("\n[center]three[/center]");
    EXPECT_EQ(t.get_display_text(), "- one\ntwo\nthree");
}

TEST(RichText, EscapedTextShowsExactlyAsWritten) {
    // The samples include complete tags, lone and doubled brackets, and the bracket escapes
    // themselves, which must not turn into brackets a second time.
    for (std::string_view plain : {"[color=#ff0000]red[/color] x", "[b]", "[lb] and [rb]", "a [ b ] c", "[[", "[",
                                   "no brackets", ""}) {
        const std::vector<RichRun> runs = RichTextLabel::parse_markup(RichTextLabel::escape(plain), kDefault, 8);
        // Empty text gives no runs at all, not one run with empty text.
        if (plain.empty()) {
            EXPECT_TRUE(runs.empty());
            continue;
        }
        // A single run in the default style shows both that no tag took effect and that escaping
        // did not split the text.
        EXPECT_EQ(runs, std::vector<RichRun>{run(std::string(plain))}) << plain;
    }
}

// The width is given and the height follows from the wrapped lines, rounded up to whole pixels.
// Since the label is then as high as its content, no scroll bar is needed.
TEST(RichText, WrapsToItsWidthAndFitsItsContent) {
    RichTextLabel t;
    t.set_fit_content(true);
    t.set_size({80, 0});
    t.set_text("[b]Relic[/b] chosen: a long line of words that cannot fit on one line of eighty pixels");
    int lines = t.get_line_count();
    EXPECT_GE(lines, 3);
    EXPECT_FLOAT_EQ(t.get_size().y, std::ceil(t.get_content_height()));
    EXPECT_FALSE(t.get_v_scroll_bar()->is_visible());
}

TEST(RichText, ScrollsItselfAndScrollsToALine) {
    RichTextLabel t;
    t.set_scroll_bar_width(7);
    t.set_size({150, 40});
    std::string text;
    // The newline goes before each line but the first, so twelve entries give twelve lines with no
    // empty one at the end.
    for (int i = 0; i < 12; ++i) text += (i ? "\n" : "") + std::string("[color=#748079]-[/color] line");
    t.set_text(text);
    // The scroll positions below assume one row per entry, so a wrapped line would make them
    // meaningless.
    ASSERT_EQ(t.get_line_count(), 12);
    VScrollBar* bar = t.get_v_scroll_bar();
    EXPECT_TRUE(bar->is_visible());
    // The bar sits at the right edge, 150 - 7 = 143, over the full height.
    EXPECT_EQ(bar->get_rect(), Rect2(143, 0, 7, 40));
    float lh = Font::line_height(8);
    t.scroll_to_line(2);
    EXPECT_NEAR(bar->get_value(), 2 * lh, 1e-3);
    // The last line can only come as far up as the end of the text allows.
    t.scroll_to_line(11);
    EXPECT_NEAR(bar->get_value(), t.get_content_height() - 40, 1e-3);
    // A line number past the end is accepted and ends at the same limit as the last line.
    t.scroll_to_line(99);
    EXPECT_NEAR(bar->get_value(), t.get_content_height() - 40, 1e-3);
    // A short text needs no bar.
    t.set_text("one line");
    EXPECT_EQ(t.get_line_count(), 1);
    EXPECT_FALSE(bar->is_visible());
}

TEST(TextLayout, WrapsAtWordsAndKeepsLineBreaks) {
    // Exactly the width of the first two words, so this also checks that a line may fill its width
    // completely.
    float w = Font::line_width("aaaa bbbb", 8);
    std::vector<std::string> lines = wrap_text("aaaa bbbb cccc\ndd", w, 8);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "aaaa bbbb");
    EXPECT_EQ(lines[1], "cccc");
    EXPECT_EQ(lines[2], "dd");
    // A word longer than the line is broken between characters; no width means no wrapping.
    std::vector<std::string> broken = wrap_text("abcdefghij", Font::line_width("abcd", 8), 8);
    EXPECT_GT(broken.size(), 1u);
    std::string joined;
    for (auto& l : broken) joined += l;
    // Breaking inside a word neither loses characters nor adds any, such as a hyphen.
    EXPECT_EQ(joined, "abcdefghij");
    EXPECT_EQ(wrap_text("a b c", 0, 8).size(), 1u);
}

}  // namespace
}  // namespace eng
