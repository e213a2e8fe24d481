/*
 * Turns the theme's look tables into style boxes and colours and applies them to buttons. Button
 * looks are one box per state, differing in fill and border, and the tab look starts from that set
 * and replaces its pressed state. Rarity colours, ranks and hex codes share one lookup in
 * RARITIES, so they agree on how a word is matched and on what an unknown word gives.
 */
#include "scenes/ui/Theme.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "engine/math/MathUtil.h"
#include "engine/ui/Button.h"

namespace game::theme {

eng::StyleBox panel_box(const PanelLook& look) {
    eng::StyleBox box = eng::StyleBox::flat(look.fill, look.border_width, look.border, look.corner_radius);
    box.shadow_color = look.shadow;
    box.shadow_offset = look.shadow_offset;
    // A negative margin means "not set": that pair of sides keeps what StyleBox::flat gave it.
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
    // The accent's channels are scaled for the quieter states: 0.8 with a dim of 0.5 gives 0.4.
    // Alpha is set to 1 in both colours, whatever the accent carries.
    const float d = look.accent_dim;
    const eng::Color dimmed{accent.r * d, accent.g * d, accent.b * d, 1.0f};
    const eng::Color full{accent.r, accent.g, accent.b, 1.0f};
    button.set_style(ButtonState::Normal, button_box(look, look.normal_fill, dimmed));
    button.set_style(ButtonState::Hover, button_box(look, look.hover_fill, full));
    button.set_style(ButtonState::Pressed, button_box(look, look.pressed_fill, dimmed));
    button.set_style(ButtonState::Focus, button_box(look, look.focus_fill, full));
    button.set_style(ButtonState::Disabled, button_box(look, look.disabled_fill, look.disabled_border));
    // Looks without text colours leave the button's font colours untouched.
    if (!look.has_text_colors) return;
    button.set_font_color(ButtonState::Normal, look.text_normal);
    button.set_font_color(ButtonState::Hover, look.text_hover);
    button.set_font_color(ButtonState::Focus, look.text_hover);
    button.set_font_color(ButtonState::Pressed, look.text_pressed);
    button.set_font_color(ButtonState::Disabled, look.text_disabled);
}

// --- the pause menu's inventory ---

namespace {
// Compares without regard to case. The casts are needed because std::tolower is undefined for
// negative char values.
bool same_word(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// Returns a reference into RARITIES itself, which rarity_rank depends on. An unknown word gets the
// first row.
const RarityRow& rarity_row(std::string_view rarity) {
    for (const RarityRow& row : RARITIES)
        if (same_word(rarity, row.word)) return row;
    return RARITIES[0];
}

}  // namespace

eng::Color rarity_color(std::string_view rarity) {
    const RarityRow& row = rarity_row(rarity);
    return {float(row.r), float(row.g), float(row.b), 1.0f};
}

int rarity_rank(std::string_view rarity) {
    const RarityRow& row = rarity_row(rarity);
    // The rank is the row's index, so the table's order is the ranking; an unknown word ranks 0.
    return int(&row - RARITIES.data());
}

// Moves each channel the given share of the way to white: 0.4 with 0.5 becomes 0.7. Alpha is kept.
eng::Color lightened(eng::Color c, float amount) {
    return {c.r + (1.0f - c.r) * amount, c.g + (1.0f - c.g) * amount, c.b + (1.0f - c.b) * amount, c.a};
}

std::string rarity_hex(std::string_view rarity) {
    const RarityRow& row = rarity_row(rarity);
    // A channel of 0.2 becomes 51, written "33". The clamp keeps each channel to two digits, so
    // six digits and the terminator fit in the buffer.
    auto channel = [](double v) { return int(std::clamp<int64_t>(eng::round_to_int(v * 255.0), 0, 255)); };
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02x%02x%02x", channel(row.r), channel(row.g), channel(row.b));
    return buf;
}

eng::StyleBox inventory_slot_box(bool selected, bool hovered, std::string_view rarity) {
    const eng::Color base = rarity_color(rarity);
    eng::Color border = base;
    // Hover wins over selection. Only a slot that is neither gets the idle alpha; the fill depends
    // on hover alone.
    if (hovered)
        border = lightened(base, INVENTORY_SLOT_HOVER_LIGHTEN);
    else if (selected)
        border = lightened(base, INVENTORY_SLOT_SELECTED_LIGHTEN);
    else
        border.a = INVENTORY_SLOT_IDLE_ALPHA;
    return eng::StyleBox::flat(hovered ? INVENTORY_SLOT_HOVER_FILL : INVENTORY_SLOT_FILL, 1.0f, border, 3.0f);
}

void apply_pause_tab_look(eng::Button& tab) {
    apply_button_look(tab, PAUSE_BUTTON, ACCENT);
    // Copies the hover box that the call above has just set, so the order matters; only its fill
    // and border colour change.
    eng::StyleBox shown = tab.get_style(eng::ButtonState::Hover);
    shown.bg_color = PAUSE_TAB_SHOWN_FILL;
    shown.border_color = PAUSE_TAB_SHOWN_BORDER;
    tab.set_style(eng::ButtonState::Pressed, shown);
    tab.set_font_color(eng::ButtonState::Pressed, PAUSE_BUTTON.text_hover);
}

void apply_guide_entry_look(eng::Button& b) {
    struct Look {
        eng::ButtonState state;
        bool selected, hovered;
    };
    // Pressed and Focus both use the selected look, and Disabled looks like Normal. Each state
    // needs its own box because the content insets are added to it.
    for (const Look& l : {Look{eng::ButtonState::Normal, false, false}, Look{eng::ButtonState::Hover, false, true},
                          Look{eng::ButtonState::Pressed, true, false}, Look{eng::ButtonState::Focus, true, false},
                          Look{eng::ButtonState::Disabled, false, false}}) {
        eng::StyleBox box = inventory_slot_box(l.selected, l.hovered, "Common");
        box.content_margin[eng::SideLeft] = GUIDE_ENTRY_INSET;
        box.content_margin[eng::SideRight] = GUIDE_ENTRY_INSET;
        b.set_style(l.state, box);
    }
}

}  // namespace game::theme
