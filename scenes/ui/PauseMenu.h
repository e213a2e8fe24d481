#pragma once
// The pause menu layer of the in-run scene: present but hidden, it keeps running while the
// tree is paused. Opening it holds the scene's pause (PauseOwner); closing it lets go, and the
// world runs again unless a dialog still holds it. While shown it takes the
// cancel action itself: a sub-page goes back to the main page, the main page closes.
//
// This is the menu's shell: the main page only, with its title and the resume button.
#include "engine/render/CanvasLayer.h"

namespace eng {
class Button;
}

namespace game {

class PauseMenu : public eng::CanvasLayer {
public:
    static constexpr int LAYER = 110;  // above the overlay, below the dialogs

    PauseMenu();

    void open();
    void close();
    void handle_escape();
    // The page shown: "main" in this shell.
    const std::string& current_page() const { return _page; }

    void _enter_tree() override;
    void _unhandled_input(eng::InputEvent& event) override;

private:
    std::string _page = "main";
    eng::NodeRef<eng::Button> _resume;
};

}  // namespace game
