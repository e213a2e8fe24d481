// Sections: markup parsing - laying out lines - scrolling - drawing.
#include "engine/ui/RichTextLabel.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/render/Font.h"

namespace eng {

// --- markup parsing ---

std::string RichTextLabel::escape(std::string_view plain) {
    std::string out;
    out.reserve(plain.size());
    // Only the opening bracket needs replacing, because parse_markup() treats a ']' outside a tag
    // as plain text. "a[b]" becomes "a[lb]b]", which parses back to "a[b]".
    for (char c : plain) {
        if (c == '[')
            out += "[lb]";
        else
            out += c;
    }
    return out;
}

// Walks the markup once, collecting characters in `text` and turning them into a run whenever the
// style is about to change. Colours and sizes are stacks, so closing a tag brings back the
// enclosing value; bold and centring only need a nesting depth. Tags that are not understood stay
// visible as typed.
std::vector<RichRun> RichTextLabel::parse_markup(std::string_view s, Color default_color, int default_size) {
    std::vector<RichRun> runs;
    std::vector<Color> colors;
    std::vector<int> sizes;
    int bold = 0, center = 0;
    std::string text;
    auto style = [&] {
        RichRun r;
        r.color = colors.empty() ? default_color : colors.back();
        r.font_size = sizes.empty() ? default_size : sizes.back();
        r.bold = bold > 0;
        r.centered = center > 0;
        return r;
    };
    // Has to run before a tag changes the style state, since the collected text belongs to the
    // style that was in force until then. Text whose style equals that of the previous run is
    // joined to it, so "a[b][/b]b" gives one run, not two.
    auto flush = [&] {
        if (text.empty()) return;
        RichRun r = style();
        r.text = std::move(text);
        text.clear();
        if (!runs.empty() && !runs.back().line_break) {
            RichRun& last = runs.back();
            if (last.color == r.color && last.bold == r.bold && last.font_size == r.font_size &&
                last.centered == r.centered) {
                last.text += r.text;
                return;
            }
        }
        runs.push_back(std::move(r));
    };
    size_t i = 0;
    while (i < s.size()) {
        char c = s[i];
        if (c == '\n') {
            flush();
            // The break is a run of its own and carries the current style, which lets
            // layout_text() centre a paragraph that has no text.
            RichRun br = style();
            br.line_break = true;
            runs.push_back(br);
            ++i;
            continue;
        }
        if (c != '[') {
            text += c;
            ++i;
            continue;
        }
        size_t close = s.find(']', i);
        if (close == std::string_view::npos) {
            text.append(s.substr(i));
            break;
        }
        std::string_view tag = s.substr(i + 1, close - i - 1);
        bool known = true;
        if (tag == "lb" || tag == "rb") {
            text += tag == "lb" ? '[' : ']';
        } else if (tag == "b") {
            flush();
            ++bold;
        } else if (tag == "/b") {
            flush();
            // An unmatched closing tag is ignored. If the depth went to -1, the next [b] would
            // only bring it back to 0 and its text would not be bold.
            if (bold > 0) --bold;
        } else if (tag == "center") {
            flush();
            ++center;
        } else if (tag == "/center") {
            flush();
            if (center > 0) --center;
        } else if (tag.rfind("color=", 0) == 0) {
            bool ok = false;
            Color col = Color::from_html(tag.substr(6), default_color, &ok);
            // Flushing only once the colour has parsed keeps a rejected tag inside the text run
            // around it.
            if (ok) {
                flush();
                colors.push_back(col);
            } else {
                known = false;
            }
        } else if (tag == "/color") {
            flush();
            if (!colors.empty()) colors.pop_back();
        } else if (tag.rfind("font_size=", 0) == 0) {
            int n = 0;
            std::string_view num = tag.substr(10);
            auto [p, ec] = std::from_chars(num.data(), num.data() + num.size(), n);
            // The whole value must be a positive number: "18" is accepted, while "18px", "0" and
            // an empty value leave the tag as literal text.
            if (ec == std::errc{} && p == num.data() + num.size() && n > 0) {
                flush();
                sizes.push_back(Font::clamp_size(n));
            } else {
                known = false;
            }
        } else if (tag == "/font_size") {
            flush();
            if (!sizes.empty()) sizes.pop_back();
        } else {
            known = false;
        }
        if (!known) text.append(s.substr(i, close - i + 1));
        i = close + 1;
    }
    flush();
    return runs;
}

RichTextLabel::RichTextLabel() : RichTextLabel("RichTextLabel") {}

RichTextLabel::RichTextLabel(std::string name) : Control(std::move(name)) {
    auto bar = std::make_unique<VScrollBar>("_v_scroll");
    // The pointer is taken before ownership moves to the child list; bar_ itself owns nothing.
    bar_ = bar.get();
    bar_->set_internal(true);
    bar_->hide();
    bar_->value_changed.connect([this](double) { queue_redraw(); }, this);
    add_child(std::move(bar));
}

// Runs hold resolved colours and sizes, so a change to the markup or to either default has to come
// through here. The dirty flag is needed as well, because layout_text() would otherwise keep the
// old lines when the width has not changed.
void RichTextLabel::reparse() {
    runs_ = parse_markup(markup_, default_color_, font_size_);
    text_dirty_ = true;
    queue_layout();
    queue_redraw();
}

void RichTextLabel::set_text(std::string markup) {
    if (markup == markup_) return;
    markup_ = std::move(markup);
    // Only a request: _layout_children() carries it out once the height of the new text is known.
    if (following_) scroll_to_end_ = true;
    reparse();
}

// The whole markup is parsed again, not just the addition, so a tag left open by earlier text
// still applies and a tag may even be split between two calls. The cost of a call therefore grows
// with all the text held so far.
void RichTextLabel::append_text(std::string_view markup) {
    if (markup.empty()) return;
    markup_ += markup;
    if (following_) scroll_to_end_ = true;
    reparse();
}

std::string RichTextLabel::get_parsed_text() const {
    std::string out;
    for (const RichRun& r : runs_) out += r.line_break ? std::string("\n") : r.text;
    return out;
}

void RichTextLabel::set_font_size(int s) {
    font_size_ = Font::clamp_size(s);
    reparse();
}

void RichTextLabel::set_default_color(Color c) {
    default_color_ = c;
    reparse();
}

void RichTextLabel::set_autowrap(bool on) {
    autowrap_ = on;
    text_dirty_ = true;
    queue_layout();
    queue_redraw();
}

void RichTextLabel::set_fit_content(bool on) {
    fit_content_ = on;
    queue_layout();
}

void RichTextLabel::set_scroll_active(bool on) {
    scroll_active_ = on;
    queue_layout();
    queue_redraw();
}

void RichTextLabel::set_scroll_bar_width(float px) {
    bar_width_ = std::max(1.0f, px);
    text_dirty_ = true;
    queue_layout();
}

void RichTextLabel::set_line_separation(float px) {
    line_sep_ = px;
    text_dirty_ = true;
    queue_layout();
    queue_redraw();
}

// --- laying out lines ---

void RichTextLabel::layout_text(float width) const {
    // The lines are a cache keyed on the width, filled from const methods. A width of 0 means no
    // wrapping. Anything other than the width that affects the lines must set text_dirty_, or the
    // old lines are kept.
    if (!text_dirty_ && width == laid_width_) return;
    text_dirty_ = false;
    laid_width_ = width;
    lines_.clear();
    bool wrap = autowrap_ && width > 0;
    Line line;
    float x = 0;
    // Closes the current line: trims it, measures it, stores it and starts a fresh one at x = 0.
    auto finish = [&](bool paragraph_end) {
        // Trailing blanks do not count for width or centring.
        while (!line.pieces.empty()) {
            Piece& p = line.pieces.back();
            size_t keep = p.text.find_last_not_of(' ');
            // A piece made of blanks alone goes entirely, and the loop then looks at the piece
            // before it, so blanks spread over several styles are trimmed too.
            if (keep == std::string::npos) {
                line.pieces.pop_back();
                continue;
            }
            p.text.resize(keep + 1);
            break;
        }
        line.width = line.pieces.empty() ? 0
                                         : line.pieces.back().x + Font::line_width(line.pieces.back().text,
                                                                                   line.pieces.back().size,
                                                                                   line.pieces.back().bold);
        // Nothing was added to this line, so it takes its height from the label's own font size;
        // blank lines would otherwise collapse to nothing.
        if (line.height <= 0) {
            line.height = Font::line_height(font_size_);
            line.ascent = Font::ascent(font_size_);
        }
        lines_.push_back(std::move(line));
        line = Line{};
        x = 0;
        (void)paragraph_end;
    };
    // Height and ascent each keep the largest value on the line, which lets _draw() put mixed font
    // sizes on one baseline. A word in the same style as the last piece extends it, so a plain
    // line ends up as a single piece.
    auto add = [&](std::string_view word, const RichRun& r) {
        float w = Font::line_width(word, r.font_size, r.bold);
        line.height = std::max(line.height, Font::line_height(r.font_size, r.bold));
        line.ascent = std::max(line.ascent, Font::ascent(r.font_size, r.bold));
        if (!line.pieces.empty()) {
            Piece& last = line.pieces.back();
            if (last.color == r.color && last.bold == r.bold && last.size == r.font_size) {
                last.text += word;
                x += w;
                return;
            }
        }
        line.pieces.push_back({x, std::string(word), r.color, r.bold, r.font_size});
        x += w;
    };
    bool line_started = false;  // the paragraph's first run decides its centring
    for (const RichRun& r : runs_) {
        if (r.line_break) {
            // In an empty paragraph the break is the first run, so the break decides the centring.
            if (!line_started) line.centered = r.centered;
            finish(true);
            line_started = false;
            continue;
        }
        if (!line_started) {
            line.centered = r.centered;
            line_started = true;
        }
        size_t i = 0;
        while (i < r.text.size()) {
            // Cuts the run into alternating words and stretches of blanks: "ab  cd" gives "ab",
            // two blanks, "cd". When the search finds no end, the token reaches to the end of the
            // run.
            size_t sp = r.text.find(' ', i);
            bool blank = sp == i;
            size_t end = blank ? r.text.find_first_not_of(' ', i) : sp;
            if (end == std::string::npos) end = r.text.size();
            std::string_view tok(r.text.data() + i, end - i);
            i = end;
            if (blank) {
                // Blanks never cause a wrap. They may hang past the width, where finish() trims
                // them, and after the first line they are not added at the start of a line.
                if (!line.pieces.empty() || lines_.empty() || x > 0) add(tok, r);
                continue;
            }
            float w = Font::line_width(tok, r.font_size, r.bold);
            // With a width of 100, a word 40 wide at x = 70 would reach 110 and so moves down. The
            // x > 0 test keeps a word that is too wide by itself on the current empty line, where
            // it overflows, instead of leaving an empty line above it.
            if (wrap && x > 0 && x + w > width) {
                // finish() resets the line, so the paragraph's centring is carried over to its
                // continuation by hand.
                bool centered = line.centered;
                finish(false);
                line.centered = centered;
            }
            add(tok, r);
        }
    }
    // Runs even when there is no text, so a finished layout has at least one line, and markup
    // ending in a newline gets an empty last line.
    finish(true);
    // Wrapped lines start without the blank that broke them.
    float y = 0;
    for (Line& l : lines_) {
        if (!l.pieces.empty() && l.pieces.front().text.find_first_not_of(' ') != 0) {
            Piece& p = l.pieces.front();
            size_t cut = p.text.find_first_not_of(' ');
            if (cut == std::string::npos) cut = p.text.size();
            float shift = Font::line_width(std::string_view(p.text).substr(0, cut), p.size, p.bold);
            p.text.erase(0, cut);
            for (Piece& q : l.pieces) q.x -= shift;
            l.width -= shift;
        }
        l.y = y;
        y += l.height + line_sep_;
    }
    // The separation goes between lines, not after the last. Two lines of 20 with a separation of
    // 4 start at 0 and 24, leave y at 48 and give a height of 44.
    content_h_ = lines_.empty() ? 0 : y - line_sep_;
}

float RichTextLabel::text_width() const {
    // Must give the same width that _layout_children() settled on, or each call would lay the text
    // out again. The floor of 1 matters because 0 would switch wrapping off in a very narrow
    // label.
    float w = layout_size().x;
    if (scroll_active_ && bar_->is_visible()) w -= bar_width_;
    return autowrap_ ? std::max(1.0f, w) : 0.0f;
}

int RichTextLabel::get_line_count() const {
    // The pending layout goes first because it decides whether the bar is visible, and
    // text_width() depends on that.
    ensure_layout();
    layout_text(text_width());
    return int(lines_.size());
}

float RichTextLabel::get_content_height() const {
    ensure_layout();
    layout_text(text_width());
    return content_h_;
}

Vec2 RichTextLabel::_get_minimum_size() const {
    if (!fit_content_) return {};
    // The full width is right here, as the bar is never shown while fit_content_ is on. With
    // wrapping, the height follows from the current width and no minimum width is asked for.
    layout_text(autowrap_ ? std::max(1.0f, layout_size().x) : 0.0f);
    float w = 0;
    if (!autowrap_)
        for (const Line& l : lines_) w = std::max(w, l.width);
    return {std::ceil(w), std::ceil(content_h_)};
}

void RichTextLabel::_on_resized() {
    text_dirty_ = true;
    // A new width can wrap the text differently and so change the minimum height.
    if (fit_content_) queue_layout();
}

// --- scrolling ---

void RichTextLabel::_layout_children() {
    // Tries the full width first and gives up room for the bar only if the text is too tall.
    // Narrower text can wrap into more lines, so it is measured again before the bar is sized.
    Vec2 size = layout_size();
    float full = autowrap_ ? std::max(1.0f, size.x) : 0.0f;
    layout_text(full);
    bool need = scroll_active_ && !fit_content_ && content_h_ > size.y;
    if (need && autowrap_) {
        layout_text(std::max(1.0f, size.x - bar_width_));
        need = content_h_ > size.y;
    }
    // Puts back the full-width lines if the bar is not needed after all; when they are already
    // laid out this returns at once.
    if (!need) layout_text(full);
    bar_->set_visible(need);
    bar_->set_layout_rect({size.x - bar_width_, 0, bar_width_, size.y});
    bar_->set_max(content_h_);
    bar_->set_page(size.y);
    bar_->wheel_step = wheel_step;
    // Waits until the bar has its new maximum and page, since the old range would not reach the
    // end of text just added.
    if (scroll_to_end_) {
        scroll_to_end_ = false;
        bar_->set_value(content_h_);
    }
    queue_redraw();
}

void RichTextLabel::scroll_to_line(int line) {
    ensure_layout();
    // With no lines the upper bound below would be -1, under the lower bound, which std::clamp
    // does not allow.
    if (lines_.empty()) return;
    line = std::clamp(line, 0, int(lines_.size()) - 1);
    bar_->set_value(lines_[size_t(line)].y);
}

void RichTextLabel::_gui_input(InputEvent& ev) {
    if (ev.type == InputEventType::MouseButton && ev.pressed &&
        (ev.button == MouseButton::WheelUp || ev.button == MouseButton::WheelDown)) {
        // Returning here leaves the event unhandled. Once the bar is visible the wheel is
        // consumed, even when the text is already at its end.
        if (!scroll_active_ || !bar_->is_visible()) return;
        bar_->set_value(bar_->get_value() + (ev.button == MouseButton::WheelDown ? wheel_step : -wheel_step));
        ev.handled = true;
    }
}

bool RichTextLabel::get_contents_clip(Rect2& out) const {
    // An active scroll setting clips even while the bar is hidden.
    if (!scroll_active_ && !is_clipping_contents()) return false;
    out = {{}, get_size()};
    return true;
}

// --- drawing ---

void RichTextLabel::_draw() {
    Vec2 size = get_size();
    layout_text(text_width());
    // Whole pixels, so that the text does not land between rows while scrolling.
    float scroll = bar_->is_visible() ? std::round(float(bar_->get_value())) : 0.0f;
    // text_width() is 0 without wrapping, so centring then uses the control's own width.
    float avail = autowrap_ ? text_width() : size.x;
    for (const Line& l : lines_) {
        float top = l.y - scroll;
        if (top + l.height < 0) continue;
        // Lines are stored from top to bottom, so the first one below the view ends the loop.
        if (top > size.y) break;
        float shift = l.centered ? std::floor((avail - l.width) / 2) : 0.0f;
        for (const Piece& p : l.pieces) {
            // Lowers smaller text to the shared baseline: on a line with ascent 16, a piece with
            // ascent 12 moves down by 4.
            float y = top + std::round(l.ascent - Font::ascent(p.size, p.bold));
            draw_string({std::round(shift + p.x), y}, p.text, p.size, p.color, p.bold);
        }
    }
}

}  // namespace eng
