#pragma once
// CodexPage: the ten dungeon notes that ancient scrolls unlock, and the button that leads here.
//
//   Title "Codex"
//   CodexHint            "Ancient scrolls unlock dungeon notes"
//   CodexBody
//     CodexListPanel / CodexScroll / CodexList      ten entries in page order, bar always shown
//     CodexViewPanel / CodexDetails                 the page shown (scrolls itself when long)
//
// The button `CodexButton` sits at the foot of the field guide page and reads "Codex", or
// "Codex  -  %d NEW" while pages wait unread; the menu refreshes it on every page change.
// An entry reads "???" while its page is locked, "● " and the title in light blue while it is
// unread, the plain title once read. Showing the page rebuilds the list and opens the lowest
// unread page (else the first, whatever its state); selecting a found page marks it read.
#include <string>

#include "engine/core/Node.h"
#include "engine/math/Color.h"
#include "engine/ui/BoxContainer.h"
#include "engine/ui/Button.h"
#include "scenes/ui/pause/PauseRouter.h"

namespace eng {
class RichTextLabel;
class ScrollContainer;
}  // namespace eng

namespace game {

class SavedData;

class CodexPage : public eng::VBoxContainer {
public:
    static constexpr const char* NODE_NAME = "CodexPage";
    static constexpr const char* TITLE = "Codex";
    static constexpr const char* HINT = "Ancient scrolls unlock dungeon notes";
    static constexpr const char* BUTTON_NAME = "CodexButton";
    static constexpr float BUTTON_HEIGHT = 18.0f;
    static constexpr float LIST_WIDTH = 128.0f;
    static constexpr float ENTRY_HEIGHT = 15.0f;
    static constexpr float WHEEL_STEP = 42.0f;
    static constexpr const char* LOCKED_TOOLTIP = "Find ancient scrolls to reveal this page.";
    static constexpr const char* UNREAD_TOOLTIP = "NEW - unread";
    static constexpr const char* READ_TOOLTIP = "Unlocked";
    static constexpr const char* LOCKED_TEXT = "Find Ancient Scrolls in dungeon rooms to reveal this page.";

    CodexPage();

    // Once, with the menu's set-up, after the field guide page is built: the codex button as the
    // last element of `guide_page`, in the looks of `looks` (the main page's field guide button).
    eng::Button* setup_button(eng::Node* guide_page, const eng::Button* looks);
    // Each time the page is shown: the list rebuilt, the badge, the opening page.
    void refresh();
    // Shows page `index` (0 to 9); a found page is marked read. Another index changes nothing.
    void select_entry(int index);
    // The codex button's label from the unread pages now.
    void refresh_badge();

    int selected() const { return selected_; }

    // The view's markup for page `index`.
    static std::string page_markup(int index, const SavedData& record);

    eng::Button* codex_button() const { return button_.get(); }
    eng::ScrollContainer* list_scroll() const;
    eng::VBoxContainer* list() const;
    eng::Button* entry(int index) const;
    int entry_count() const;
    eng::RichTextLabel* view() const;
    PauseRouter::WheelArea wheel_area() const;

private:
    void clear_list();
    void style_entry(eng::Button& b, int index, const SavedData& record) const;

    int selected_ = -1;
    eng::NodeRef<eng::Button> button_;
    bool have_normal_colors_ = false;
    eng::Color normal_colors_[eng::kButtonStateCount]{};
};

}  // namespace game
