#pragma once
// What every page column of the pause menu shares: a vertical box filling the menu's `Pages`,
// its title label first, and for a sub-page a title row that the menu's top back button sits on.
// The statistics page takes its text area from here.
#include <string>

namespace eng {
class Button;
class Label;
class Node;
class RichTextLabel;
}  // namespace eng

namespace game::pause {

// Title rows of the sub-pages are at least this high, so the top back button fits on them.
inline constexpr float TITLE_ROW_HEIGHT = 24.0f;
inline constexpr int TITLE_FONT_SIZE = 11;

// The title label "Title" of a page column, added to it.
eng::Label* add_page_title(eng::Node* column, const std::string& title);
// The column's title label (its first child), or null.
eng::Label* page_title(const eng::Node* column);
// A sub-page's own back button "BackButton" in the pause back button look; the menu hides it at
// set-up (its top back button serves instead).
eng::Button* add_back_button(eng::Node* column);
// The title row of a sub-page: at least TITLE_ROW_HEIGHT high, the text centred vertically.
void fit_title_row(eng::Label* title);

// The statistics page's text area "StatsText", fixed as the statistics need it: no scrolling,
// not sized by its text, not clipped, at least 296 x 124, expanding both ways, font size 8.
eng::RichTextLabel* add_stats_text(eng::Node* column);
void fix_stats_text(eng::RichTextLabel& text);

}  // namespace game::pause
