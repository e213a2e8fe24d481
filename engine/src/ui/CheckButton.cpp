/*
 * Draws a toggle button as a small box with a label to its right. Input, toggling and groups come
 * from the base classes; init() switches toggling on and replaces the styles that the Button
 * constructor set. The minimum size and _draw must agree on the box size and the gap beside it.
 */
#include "engine/ui/CheckButton.h"

#include <cmath>

#include "engine/render/Font.h"

namespace eng {

CheckButton::CheckButton() {
    init();
}
CheckButton::CheckButton(std::string name, std::string text) : Button(std::move(name), std::move(text)) {
    init();
}

void CheckButton::init() {
    set_toggle_mode(true);
    set_text_alignment(HAlign::Left);
    // Flat by default: only the box and the text change with the state.
    StyleBox flat = StyleBox::empty();
    flat.content_margin[SideLeft] = flat.content_margin[SideRight] = 2;
    flat.content_margin[SideTop] = flat.content_margin[SideBottom] = 1;
    // Copied after the margins are set, so the outline keeps the flat style's content margins.
    StyleBox focus = flat;
    focus.set_border_width_all(1);
    focus.border_color = {0.45f, 0.58f, 0.52f, 0.8f};
    focus.set_corner_radius_all(2);
    for (ButtonState s :
         {ButtonState::Normal, ButtonState::Hover, ButtonState::Pressed, ButtonState::Disabled})
        set_style(s, flat);
    set_style(ButtonState::Focus, focus);
}

void CheckButton::set_check_color(Color c) {
    check_color_ = c;
    queue_redraw();
}

Vec2 CheckButton::_get_minimum_size() const {
    Vec2 m = Button::_get_minimum_size();
    // The 4 is the gap that _draw puts between box and text, so change both together. The 2 leaves
    // one pixel above and below the box.
    return {m.x + kBoxSize + 4.0f, std::max(m.y, kBoxSize + 2.0f)};
}

void CheckButton::_draw() {
    const StyleBox& style = current_style();
    Vec2 size = get_size();
    style.draw(*this, {{}, size});
    Rect2 c = style.content_rect({{}, size});
    ButtonState st = get_draw_state();
    // Read apart from st, because Pressed also covers a button that is held but not yet toggled.
    bool on = is_pressed();
    float by = c.position.y + std::floor((c.size.y - kBoxSize) / 2);
    Rect2 box{{c.position.x, by}, {kBoxSize, kBoxSize}};
    // A ticked box reports Pressed rather than Hover, so it keeps the plain edge under the
    // pointer.
    Color edge = st == ButtonState::Disabled ? Color(0.3f, 0.33f, 0.32f, 1)
                 : st == ButtonState::Hover  ? Color(0.7f, 0.8f, 0.74f, 1)
                                             : Color(0.5f, 0.58f, 0.54f, 1);
    StyleBox::flat({0.05f, 0.06f, 0.06f, 1}, 1, edge, 1).draw(*this, box);
    if (on) {
        Color tick = st == ButtonState::Disabled ? check_color_ * Color(0.6f, 0.6f, 0.6f, 1) : check_color_;
        // Inset by 2 on each side, hence the size less 4.
        draw_rect({box.position + Vec2{2, 2}, {kBoxSize - 4, kBoxSize - 4}}, tick);
    }
    float tx = box.end().x + 4.0f;
    float lh = Font::line_height(get_font_size());
    float ty = c.position.y + std::floor((c.size.y - lh) / 2);
    if (!get_text().empty()) draw_string({tx, ty}, get_text(), get_font_size(), get_font_color(st));
}

}  // namespace eng
