#include "scenes/ui/PauseMenu.h"

#include <cmath>

#include "engine/core/SceneTree.h"
#include "engine/input/Input.h"
#include "engine/os/View.h"
#include "engine/render/CanvasItem.h"
#include "engine/render/Font.h"

namespace game {

namespace {

// The shell's main page: a dimmed screen with the menu's title and how to resume.
class PauseMenuPage : public eng::CanvasItem {
public:
    PauseMenuPage() : eng::CanvasItem("MainPage") {}
    void _draw() override {
        const float w = float(eng::kLogicalWidth), h = float(eng::kLogicalHeight);
        draw_rect({0, 0, w, h}, {0.005f, 0.008f, 0.01f, 0.62f});
        const eng::Rect2 panel{w / 2 - 80, h / 2 - 34, 160, 68};
        draw_rect(panel, {0.035f, 0.043f, 0.049f, 0.96f});
        draw_rect(panel, {0.18f, 0.28f, 0.24f, 1.0f}, false, 1.0f);
        centred(panel.position.y + 14, "PAUSED", 14, {0.86f, 0.93f, 0.87f, 1.0f});
        centred(panel.position.y + 42, "Esc  -  Resume", 8, {0.54f, 0.64f, 0.57f, 1.0f});
    }

private:
    void centred(float y, const char* text, int size, eng::Color color) {
        float tw = eng::Font::line_width(text, size);
        draw_string({std::round(eng::kLogicalWidth / 2.0f - tw / 2), y}, text, size, color);
    }
};

}  // namespace

PauseMenu::PauseMenu() : eng::CanvasLayer("PauseMenu") { layer = LAYER; }

void PauseMenu::_enter_tree() {
    set_process_mode(eng::ProcessMode::Always);
    hide();
    if (!get_node("MainPage")) add_child(std::make_unique<PauseMenuPage>());
}

void PauseMenu::open() {
    eng::Input::get().set_cursor_visible(true);
    show();
    if (auto* tree = get_tree()) tree->set_paused(true);
    _page = "main";
}

void PauseMenu::close() {
    hide();
    if (auto* tree = get_tree()) tree->set_paused(false);
}

void PauseMenu::handle_escape() {
    if (_page != "main") {
        _page = "main";
        return;
    }
    close();
}

void PauseMenu::_unhandled_input(eng::InputEvent& event) {
    if (!is_visible()) return;
    if (!eng::Input::get().event_is_action_pressed(event, "ui_cancel")) return;
    event.handled = true;
    handle_escape();
}

}  // namespace game
