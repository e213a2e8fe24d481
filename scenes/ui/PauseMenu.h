#pragma once
// The pause menu layer of the in-run scene: present but hidden, it keeps running while the
// tree is paused. Opening it holds the scene's pause (PauseOwner); closing it lets go, and the
// world runs again unless a dialog still holds it.
//
//   Shade
//   Panel (centred, sized by page)
//     Pages: MainPage, InventoryPage, StatsPage, FieldGuidePage, CodexPage, SettingsPage, TopBack
//   WriteNotice (a failed save of the run or of the settings, above the shade)
//
// One page shows at a time, each known by its id: "main", "inventory", "stats", "guide", "codex",
// "settings". The pages are parts with their own files under scenes/ui/pause/; the codex is
// reached from the button at the foot of the field guide. The shell keeps
// opening, closing, the page switch and the cancel steps, and routes pointer and touch presses
// itself while shown (PauseRouter): a sub-page's cancel or the top back button "←" return to the
// main page, the main page's cancel closes the menu. Every page change refreshes the codex
// button's count of unread pages.
#include <string>
#include <string_view>

#include "engine/render/CanvasLayer.h"
#include "scenes/ui/pause/PauseRouter.h"

namespace eng {
class Button;
class Control;
class Label;
class PanelContainer;
}  // namespace eng

namespace game {

class CodexPage;
class FieldGuidePage;
class InventoryPage;
class MainPage;
class SettingsPage;
class StatsPage;

class PauseMenu : public eng::CanvasLayer {
public:
    static constexpr int LAYER = 110;  // above the overlay, below the dialogs
    static constexpr const char* TITLE_SCENE = "scenes/MainMenu";

    // One row per page: its id, its column's name and the panel's size while it shows.
    struct PageSpec {
        std::string_view id;
        const char* node;
        float width;
        float height;
    };
    static constexpr PageSpec PAGES[] = {
        {"main", "MainPage", 290, 238},   {"inventory", "InventoryPage", 396, 248},
        {"stats", "StatsPage", 392, 248}, {"guide", "FieldGuidePage", 452, 248},
        {"codex", "CodexPage", 452, 248}, {"settings", "SettingsPage", 396, 248},
    };
    static const PageSpec* page_spec(std::string_view id);

    PauseMenu();

    // Shows the menu on its main page and pauses the tree; while shown, back to the main page.
    void open();
    // Ends any slider drag, hides the menu and lets go of the pause. Nothing is saved.
    void close();
    // A sub-page goes back to the main page; the main page closes the menu.
    void handle_escape();
    // The one way to change page; an unknown id changes nothing.
    void _show_page(std::string_view id);
    // The page shown.
    const std::string& current_page() const { return _page; }

    // The main page's buttons and the top back button.
    void _on_resume() { close(); }
    void _on_inventory() { _show_page("inventory"); }
    void _on_stats() { _show_page("stats"); }
    void _on_field_guide() { _show_page("guide"); }
    void _on_codex() { _show_page("codex"); }
    void _on_settings() { _show_page("settings"); }
    void _on_page_back() { _show_page("main"); }
    // Leaves the run for the title screen: hidden, unpaused, the run saved, then the transition.
    void _on_menu();

    MainPage* main_page() const;
    InventoryPage* inventory_page() const;
    StatsPage* stats_page() const;
    FieldGuidePage* field_guide_page() const;
    CodexPage* codex_page() const;
    SettingsPage* settings_page() const;
    eng::Button* top_back() const { return _page_back_button.get(); }
    eng::Control* page_control(std::string_view id) const;
    eng::PanelContainer* panel() const;
    eng::Label* write_notice() const;
    // What the routing works on for the page shown.
    PauseRouter::Targets routing_targets() const;
    const PauseRouter& router() const { return _router; }

    // The notice's one line for the write states now: a sentence per kind of file whose last write
    // failed (the settings only when their own page, which says it itself, is not shown).
    std::string write_notice_text() const;

    void _enter_tree() override;
    void _process(double delta) override;
    void _input(eng::InputEvent& event) override;
    void _unhandled_input(eng::InputEvent& event) override;

private:
    void build_layout();
    void setup();
    void setup_top_back();
    void focus_page();
    void refresh_write_notice();

    std::string _page = "main";
    PauseRouter _router;
    eng::NodeRef<eng::Button> _page_back_button;
    bool _set_up = false;
};

}  // namespace game
