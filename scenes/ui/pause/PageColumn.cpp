/*
 * Free functions that create and size the widgets shared by the pause menu's page columns. The add
 * functions append a child to the given column and return it, while the fit and fix functions
 * adjust a widget that already exists, so they run afterwards. Their size changes only ever raise
 * a minimum.
 */
#include "scenes/ui/pause/PageColumn.h"

#include <algorithm>

#include "engine/ui/BoxContainer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/RichTextLabel.h"
#include "scenes/ui/Theme.h"

namespace game::pause {

eng::Label* add_page_title(eng::Node* column, const std::string& title) {
    auto* label = column->add_child_new<eng::Label>("Title", title);
    label->set_font_size(TITLE_FONT_SIZE);
    label->set_font_color(theme::TEXT_BRIGHT);
    label->set_horizontal_alignment(eng::HAlign::Center);
    label->set_mouse_filter(eng::MouseFilter::Ignore);
    return label;
}

// Found by position, not by the name "Title", so the title has to be added before any other child
// and stay first. A first child that is not a label gives null.
eng::Label* page_title(const eng::Node* column) {
    return column ? dynamic_cast<eng::Label*>(column->get_child(0)) : nullptr;
}

eng::Button* add_back_button(eng::Node* column) {
    auto* back = column->add_child_new<eng::Button>("BackButton", "Back");
    back->set_font_size(9);
    back->set_focus_mode(eng::FocusMode::All);
    theme::apply_button_look(*back, theme::PAUSE_BACK_BUTTON, theme::ACCENT);
    return back;
}

void fit_title_row(eng::Label* title) {
    if (!title) return;
    const eng::Vec2 min = title->get_custom_minimum_size();
    // The width is left alone and a taller minimum survives: a height of 0 becomes 24, one of 30
    // stays 30.
    title->set_custom_minimum_size({min.x, std::max(min.y, TITLE_ROW_HEIGHT)});
    title->set_vertical_alignment(eng::VAlign::Center);
}

eng::RichTextLabel* add_stats_text(eng::Node* column) {
    return column->add_child_new<eng::RichTextLabel>("StatsText");
}

void fix_stats_text(eng::RichTextLabel& text) {
    text.set_scroll_active(false);
    text.set_fit_content(false);
    text.set_clip_contents(false);
    const eng::Vec2 min = text.get_custom_minimum_size();
    text.set_custom_minimum_size({std::max(min.x, 296.0f), std::max(min.y, 124.0f)});
    text.set_h_size_flags(eng::SizeExpandFill);
    text.set_v_size_flags(eng::SizeExpandFill);
    text.set_font_size(8);
    // Hiding the bar only removes it from view; the text keeps it as an object.
    if (eng::VScrollBar* bar = text.get_v_scroll_bar()) bar->hide();
}

}  // namespace game::pause
