#pragma once
// Text with inline markup, word-wrapped, optionally sized to its content or scrolling with its
// own scroll bar. Markup: [color=#rrggbb]...[/color], [b]...[/b], [font_size=N]...[/font_size],
// [center]...[/center], and line breaks ("\n"); [lb] and [rb] write "[" and "]". A tag that is
// not understood is shown as written.
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Control.h"
#include "engine/ui/ScrollBar.h"

namespace eng {

// A stretch of text in one style. A line break is a run of its own with no text.
struct RichRun {
    std::string text;
    Color color;
    bool bold = false;
    int font_size = 8;
    bool centered = false;
    bool line_break = false;

    bool operator==(const RichRun&) const = default;
};

class RichTextLabel : public Control {
public:
    RichTextLabel();
    explicit RichTextLabel(std::string name);

    static std::vector<RichRun> parse_markup(std::string_view markup, Color default_color, int default_size);
    // Plain text as markup that shows it exactly as written: every "[" becomes [lb].
    static std::string escape(std::string_view plain);

    void set_text(std::string markup);
    const std::string& get_text() const { return markup_; }
    void append_text(std::string_view markup);
    void clear() { set_text({}); }
    // The text without markup, lines joined by line breaks.
    std::string get_parsed_text() const;
    const std::vector<RichRun>& get_runs() const { return runs_; }

    void set_font_size(int s);
    int get_font_size() const { return font_size_; }
    void set_default_color(Color c);
    void set_autowrap(bool on);
    // The minimum height follows the laid-out text.
    void set_fit_content(bool on);
    bool is_fit_content() const { return fit_content_; }
    // Scrolls itself (with a bar shown when the text is taller than the control).
    void set_scroll_active(bool on);
    bool is_scroll_active() const { return scroll_active_; }
    // Keeps the view at the end when text is added.
    void set_scroll_following(bool on) { following_ = on; }
    void set_scroll_bar_width(float px);
    void set_line_separation(float px);
    VScrollBar* get_v_scroll_bar() const { return bar_; }
    // Scrolls so that the given laid-out line is at the top (as far as the text allows).
    void scroll_to_line(int line);
    int get_line_count() const;
    float get_content_height() const;
    float wheel_step = 16.0f;

    std::string get_display_text() const override { return get_parsed_text(); }
    bool get_contents_clip(Rect2& out) const override;
    Vec2 _get_minimum_size() const override;
    void _gui_input(InputEvent& ev) override;
    void _draw() override;

protected:
    void _layout_children() override;
    void _on_resized() override;
    void _on_font_changed() override { text_dirty_ = true; }

private:
    struct Piece {
        float x;
        std::string text;
        Color color;
        bool bold;
        int size;
    };
    struct Line {
        float y = 0, height = 0, ascent = 0, width = 0;
        bool centered = false;
        std::vector<Piece> pieces;
    };
    void reparse();
    void layout_text(float width) const;
    float text_width() const;

    std::string markup_;
    std::vector<RichRun> runs_;
    int font_size_ = 8;
    Color default_color_{0.9f, 0.92f, 0.9f, 1.0f};
    bool autowrap_ = true;
    bool fit_content_ = false;
    bool scroll_active_ = true;
    bool following_ = false;
    bool scroll_to_end_ = false;
    float bar_width_ = 4.0f;
    float line_sep_ = 0.0f;
    VScrollBar* bar_ = nullptr;
    mutable std::vector<Line> lines_;
    mutable float laid_width_ = -1.0f;
    mutable bool text_dirty_ = true;
    mutable float content_h_ = 0.0f;
};

}  // namespace eng
