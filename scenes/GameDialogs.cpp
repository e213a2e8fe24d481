// The paused dialog frame of the in-run controller: one dialog at a time on its own layer,
// the tree paused while it is open, pointer presses routed to its buttons.
#include "engine/core/SceneTree.h"
#include "engine/input/Input.h"
#include "engine/render/CanvasLayer.h"
#include "scenes/Game.h"
#include "scenes/GameSounds.h"
#include "scenes/ui/PauseMenu.h"

namespace game {

bool Game::is_modal_open() const {
    eng::CanvasLayer* layer = _modal_layer.get();
    return layer && !layer->is_queued_for_deletion();
}

eng::CanvasLayer* Game::modal_layer() const { return is_modal_open() ? _modal_layer.get() : nullptr; }

eng::Node* Game::_begin_modal(const std::string& title, const std::string& subtitle) {
    _close_modal();
    eng::Input::get().set_cursor_visible(true);
    if (auto* tree = get_tree()) tree->set_paused(true);
    auto layer = std::make_unique<eng::CanvasLayer>("ModalLayer");
    layer->layer = MODAL_LAYER;
    layer->set_process_mode(eng::ProcessMode::WhenPaused);
    auto* raw = static_cast<eng::CanvasLayer*>(add_child(std::move(layer)));
    _modal_layer = raw;
    auto* column = raw->add_child_new<eng::Node>("Column");
    (void)title;
    (void)subtitle;
    return column;
}

void Game::_close_modal() {
    if (eng::CanvasLayer* layer = _modal_layer.get()) {
        // Hidden at once so nothing of it is pressed again; freed at the end of the step.
        layer->hide();
        layer->queue_free();
    }
    _modal_layer.reset();
    // The pause menu may be open under the dialog: it keeps the tree paused then.
    PauseMenu* menu = _pause_menu();
    if (auto* tree = get_tree(); tree && !(menu && menu->is_visible())) tree->set_paused(false);
}

std::unique_ptr<eng::Node> Game::_make_modal_button(const std::string& text, eng::Color, float) {
    auto button = std::make_unique<eng::Node>(text);
    game_sounds::bind_button(button.get());
    return button;
}

}  // namespace game
