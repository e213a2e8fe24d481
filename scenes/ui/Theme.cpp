#include "scenes/ui/Theme.h"

#include "engine/ui/Button.h"

namespace game::theme {

eng::StyleBox panel_box(const PanelLook& look) {
    eng::StyleBox box = eng::StyleBox::flat(look.fill, look.border_width, look.border, look.corner_radius);
    box.shadow_color = look.shadow;
    box.shadow_offset = look.shadow_offset;
    if (look.margin_x >= 0.0f)
        box.content_margin[eng::SideLeft] = box.content_margin[eng::SideRight] = look.margin_x;
    if (look.margin_y >= 0.0f)
        box.content_margin[eng::SideTop] = box.content_margin[eng::SideBottom] = look.margin_y;
    return box;
}

namespace {
eng::StyleBox button_box(const ButtonLook& look, eng::Color fill, eng::Color border) {
    eng::StyleBox box = eng::StyleBox::flat(fill, 1.0f, border, look.corner_radius);
    box.content_margin[eng::SideLeft] = box.content_margin[eng::SideRight] = look.margin_x;
    box.content_margin[eng::SideTop] = box.content_margin[eng::SideBottom] = look.margin_y;
    return box;
}
}  // namespace

void apply_button_look(eng::Button& button, const ButtonLook& look, eng::Color accent) {
    using eng::ButtonState;
    const float d = look.accent_dim;
    const eng::Color dimmed{accent.r * d, accent.g * d, accent.b * d, 1.0f};
    const eng::Color full{accent.r, accent.g, accent.b, 1.0f};
    button.set_style(ButtonState::Normal, button_box(look, look.normal_fill, dimmed));
    button.set_style(ButtonState::Hover, button_box(look, look.hover_fill, full));
    button.set_style(ButtonState::Pressed, button_box(look, look.pressed_fill, dimmed));
    button.set_style(ButtonState::Focus, button_box(look, look.focus_fill, full));
    button.set_style(ButtonState::Disabled, button_box(look, look.disabled_fill, look.disabled_border));
    if (!look.has_text_colors) return;
    button.set_font_color(ButtonState::Normal, look.text_normal);
    button.set_font_color(ButtonState::Hover, look.text_hover);
    button.set_font_color(ButtonState::Focus, look.text_hover);
    button.set_font_color(ButtonState::Pressed, look.text_pressed);
    button.set_font_color(ButtonState::Disabled, look.text_disabled);
}

}  // namespace game::theme
