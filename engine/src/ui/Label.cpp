/*
 * Measures, wraps and draws a block of text. Setters that affect the text's extent go through
 * changed(), which invalidates the cached lines and asks for layout; the others only redraw. Both
 * the minimum size and the drawing take wrapped lines from get_lines(), which rebuilds them on
 * demand.
 */
#include "engine/ui/Label.h"

#include <cmath>

#include "engine/render/Font.h"
#include "engine/ui/TextLayout.h"

namespace eng {

Label::Label() {
    // Lets pointer events pass to the controls beneath.
    set_mouse_filter(MouseFilter::Ignore);
}

Label::Label(std::string name, std::string text) : Control(std::move(name)), text_(std::move(text)) {
    set_mouse_filter(MouseFilter::Ignore);
}

void Label::changed() {
    lines_dirty_ = true;
    queue_layout();
    queue_redraw();
}

void Label::set_text(std::string t) {
    // Setting the same text again costs no layout, so it can be done every frame.
    if (t == text_) return;
    text_ = std::move(t);
    changed();
}

void Label::set_horizontal_alignment(HAlign a) {
    h_align_ = a;
    queue_redraw();
}

void Label::set_vertical_alignment(VAlign a) {
    v_align_ = a;
    queue_redraw();
}

void Label::set_autowrap(bool on) {
    if (autowrap_ == on) return;
    autowrap_ = on;
    changed();
}

void Label::set_font_size(int s) {
    // Clamped before comparing, so an out-of-range request that ends at the current size changes
    // nothing.
    s = Font::clamp_size(s);
    if (s == font_size_) return;
    font_size_ = s;
    changed();
}

void Label::set_bold(bool b) {
    if (b == bold_) return;
    bold_ = b;
    changed();
}

void Label::set_font_color(Color c) {
    font_color_ = c;
    queue_redraw();
}

void Label::set_shadow_color(Color c) {
    shadow_color_ = c;
    queue_redraw();
}

void Label::set_shadow_offset(Vec2 o) {
    shadow_offset_ = o;
    queue_redraw();
}

const std::vector<std::string>& Label::get_lines() const {
    ensure_layout();
    // The width used is the one of the last layout; 0 (not laid out yet) wraps nothing.
    float w = autowrap_ ? layout_size().x : 0.0f;
    // Width is checked besides the dirty flag because a resize alone does not set that flag.
    if (lines_dirty_ || w != lines_width_) {
        lines_ = wrap_text(text_, w, font_size_, bold_);
        lines_width_ = w;
        lines_dirty_ = false;
    }
    return lines_;
}

Vec2 Label::_get_minimum_size() const {
    float lh = Font::line_height(font_size_, bold_);
    // Empty text still reserves one line, so the layout does not jump when text appears.
    if (text_.empty()) return {0, lh};
    if (!autowrap_) {
        Vec2 m = Font::measure(text_, font_size_, bold_);
        return {std::ceil(m.x), std::ceil(m.y)};
    }
    // A wrapped label asks for almost no width and lets its parent decide; three lines of 9.5 need
    // a height of 29.
    return {1, std::ceil(lh * float(get_lines().size()))};
}

void Label::_on_resized() {
    // Wrapped lines depend on the width: the minimum height may change with it.
    if (autowrap_) queue_layout();
}

void Label::_draw() {
    const auto& lines = get_lines();
    if (text_.empty()) return;
    Vec2 size = get_size();
    float lh = Font::line_height(font_size_, bold_);
    float block = lh * float(lines.size());
    // A block of 20 in a height of 30 starts at 0, 5 or 10.
    float y = v_align_ == VAlign::Top      ? 0.0f
              : v_align_ == VAlign::Center ? std::floor((size.y - block) / 2)
                                           : size.y - block;
    bool shadow = shadow_color_.a > 0;
    for (const std::string& line : lines) {
        float w = Font::line_width(line, font_size_, bold_);
        float x = h_align_ == HAlign::Left     ? 0.0f
                  : h_align_ == HAlign::Center ? std::floor((size.x - w) / 2)
                                               : size.x - w;
        x = std::round(x);
        // Drawn first so that the text lies over it.
        if (shadow)
            draw_string({x + shadow_offset_.x, y + shadow_offset_.y}, line, font_size_, shadow_color_, bold_);
        draw_string({x, y}, line, font_size_, font_color_, bold_);
        y += lh;
    }
}

}  // namespace eng
