#pragma once
// A line or block of plain text: alignment both ways, word wrapping, font size and colour, bold,
// and a drop shadow.
#include <string>
#include <vector>

#include "engine/ui/Control.h"

namespace eng {

class Label : public Control {
public:
    Label();
    explicit Label(std::string name, std::string text = {});

    void set_text(std::string t);
    const std::string& get_text() const { return text_; }
    void set_horizontal_alignment(HAlign a);
    HAlign get_horizontal_alignment() const { return h_align_; }
    void set_vertical_alignment(VAlign a);
    VAlign get_vertical_alignment() const { return v_align_; }
    // Wraps at word boundaries to the label's width; the minimum height follows the lines.
    void set_autowrap(bool on);
    bool has_autowrap() const { return autowrap_; }
    void set_font_size(int s);
    int get_font_size() const { return font_size_; }
    void set_bold(bool b);
    void set_font_color(Color c);
    Color get_font_color() const { return font_color_; }
    // A shadow is drawn when its colour is not fully transparent.
    void set_shadow_color(Color c);
    void set_shadow_offset(Vec2 o);
    Color get_shadow_color() const { return shadow_color_; }

    // The lines as laid out at the present width.
    const std::vector<std::string>& get_lines() const;
    int get_line_count() const { return int(get_lines().size()); }

    std::string get_display_text() const override { return text_; }
    Vec2 _get_minimum_size() const override;
    void _draw() override;

protected:
    void _on_resized() override;
    void _on_font_changed() override { lines_dirty_ = true; }

private:
    void changed();

    std::string text_;
    HAlign h_align_ = HAlign::Left;
    VAlign v_align_ = VAlign::Top;
    bool autowrap_ = false;
    int font_size_ = 8;
    bool bold_ = false;
    Color font_color_{0.92f, 0.94f, 0.92f, 1.0f};
    Color shadow_color_{0, 0, 0, 0};
    Vec2 shadow_offset_{1, 1};
    mutable std::vector<std::string> lines_;
    mutable float lines_width_ = -1.0f;
    mutable bool lines_dirty_ = true;
};

}  // namespace eng
