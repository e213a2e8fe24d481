#pragma once
// FieldGuidePage: what the run has learnt of the dungeon's enemies and items, in two tabs.
//
//   Title "Field Guide"
//   FieldGuideTabs       EnemiesTab, ItemsTab (one exclusive group; Enemies at first)
//   FieldGuideHint       "Discovered n / 63  •  select an enemy for notes" (or the items' line)
//   FieldGuideBody
//     FieldGuideListPanel / FieldGuideScroll / FieldGuideList     the entries, a narrow column
//                                                                 with its bar always shown
//     FieldGuideViewPanel / FieldGuideView
//       FieldGuideHeader: FieldGuidePortrait (square, aspect kept), FieldGuideSummary
//       FieldGuideDetails
//   CodexButton          (added by the codex page at set-up)
//
// An entry reads "???" until the run record counts its enemy or item as discovered; then it shows
// the name and the picture. Selecting an entry shows it in the view: the summary (name, the seen
// mark, kills and drops, the description; for items the type, the status and the description)
// and the details (combat notes after a first kill; where items are found). Neither text scrolls.
//
// The list, the hint and the view are rebuilt every time the page is shown and at every tab
// change, so what the run found since shows at once. The tab lasts as long as the menu (one
// floor). The list scrolls by the menu's wheel routing.
#include <memory>
#include <string>
#include <string_view>

#include "engine/ui/BoxContainer.h"
#include "scenes/ui/pause/PauseRouter.h"

namespace eng {
class Button;
class ButtonGroup;
class Label;
class RichTextLabel;
class ScrollContainer;
class TextureRect;
}  // namespace eng

namespace game {

class SavedData;

class FieldGuidePage : public eng::VBoxContainer {
public:
    static constexpr const char* NODE_NAME = "FieldGuidePage";
    static constexpr const char* TITLE = "Field Guide";
    static constexpr std::string_view ENEMIES = "enemies";
    static constexpr std::string_view ITEMS = "items";
    static constexpr float TAB_WIDTH = 72.0f;
    static constexpr float TAB_HEIGHT = 16.0f;
    static constexpr float LIST_WIDTH = 118.0f;
    static constexpr float ENTRY_HEIGHT = 15.0f;
    static constexpr float PORTRAIT_SIZE = 40.0f;
    static constexpr float WHEEL_STEP = 42.0f;

    static constexpr const char* ENEMY_HINT = "Discovered %d / %d  •  select an enemy for notes";
    static constexpr const char* ITEM_HINT = "Discovered %d / %d  •  pick up items to reveal them";
    static constexpr const char* DISCOVERED_TOOLTIP = "Discovered";
    static constexpr const char* ENEMY_UNKNOWN_TOOLTIP = "Hit or defeat this enemy to reveal its entry.";
    static constexpr const char* ITEM_UNKNOWN_TOOLTIP = "Find or pick up this item to reveal its entry.";
    static constexpr const char* ENEMY_UNKNOWN_DETAILS =
        "Encounter this creature to reveal its description and combat notes.";
    static constexpr const char* ENEMY_NO_KILL_DETAILS =
        "Defeat this enemy once to reveal combat notes, weaknesses and resistances.";
    static constexpr const char* ITEM_UNKNOWN_DETAILS =
        "Find or pick up this item to reveal its description and usage notes.";

    // The layout, its tabs connected.
    FieldGuidePage();

    // Rebuilds the list of the tab shown and selects its first entry, silently.
    void refresh();
    // A tab press: an unknown tab or the one shown changes nothing; otherwise the tab, the list
    // back at its top, the page-switch sound and the rebuilt list. Focus stays where it is.
    void on_tab(std::string_view tab);
    // An entry press: the page-switch sound, then the entry.
    void on_entry_pressed(int index);
    // Shows entry `index` of the tab shown; an index outside the list changes nothing.
    void select_entry(int index);

    const std::string& tab() const { return tab_; }
    int selected() const { return selected_; }

    // --- the texts, as markup ---
    static std::string hint_text(std::string_view tab, int discovered);
    static std::string enemy_summary(std::string_view enemy_id, const SavedData& record);
    static std::string enemy_details(std::string_view enemy_id, const SavedData& record);
    static std::string item_summary(std::string_view item_id, const SavedData& record);
    static std::string item_details(std::string_view item_id, const SavedData& record);

    // --- the parts ---
    eng::Button* tab_button(std::string_view tab) const;
    eng::Label* hint() const;
    eng::ScrollContainer* list_scroll() const;
    eng::VBoxContainer* list() const;
    int entry_count() const;
    eng::Button* entry(int index) const;
    eng::TextureRect* portrait() const;
    eng::RichTextLabel* summary() const;
    eng::RichTextLabel* details() const;
    // The wheel area the menu routes while the page shows: the list.
    PauseRouter::WheelArea wheel_area() const;

private:
    void build_view(eng::Node* body);
    void clear_list();
    void refresh_enemies();
    void refresh_items();
    void select_enemy(int index);
    void select_item(int index);
    void add_entry(int index, const std::string& text, const std::string& icon, const char* tooltip);
    void show_pressed(int index);
    void show_tab_pressed();

    std::string tab_ = std::string(ENEMIES);
    int selected_ = -1;
    std::shared_ptr<eng::ButtonGroup> tabs_;
};

}  // namespace game
