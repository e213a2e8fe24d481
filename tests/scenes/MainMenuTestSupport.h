/*
 * Builds the title screen in a fresh tree and gives tests short ways to find its nodes and send it
 * input. The node helpers start from menu_, so enter() has to run before them, while store_run()
 * and damage_slot() work on the saved slots and need no menu. The input helpers pass their events
 * to send() and then run one frame, so checks see the screen after it has reacted.
 */
#pragma once
// The title screen in a test world's tree with the process services around it, and helpers that
// press its buttons the way a player does (pointer presses at their middle, keys, actions).
#include <memory>
#include <string>

#include "engine/core/SceneTree.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "scenes/MainMenu.h"
#include "src/GameApp.h"
#include "src/services/InputBindings.h"
#include "src/services/SavedData.h"
#include "src/services/SceneTransistor.h"
#include "src/services/ShellTestSupport.h"
#include "src/ui/ModalInputRouter.h"

namespace qvtest {

class MainMenuTest : public ShellTest {
protected:
    // Gives the tests the same starting time, so results do not depend on when they are run.
    void SetUp() override { set_now(1767225600); }

    // Starts the services and enters the title screen, as the game does.
    game::MainMenu& enter() {
        game::configure_project_input();
        game::InputBindings::get().start();
        // The assignment below would not do this alone: it makes the new tree first and destroys
        // the old one afterwards, so both would exist for a moment.
        tree.reset();  // the old tree goes first: trees end in the reverse order of their making
        tree = std::make_unique<eng::SceneTree>();
        // Hangs from the root and not from the menu, so it outlives a change of the current scene.
        transistor_ = static_cast<game::SceneTransistor*>(
            tree->root()->add_child(std::make_unique<game::SceneTransistor>()));
        auto menu = game::MainMenu::build_scene();
        // Taken before the move below, which hands the menu over to the tree and leaves the local
        // pointer empty.
        menu_ = menu.get();
        tree->set_current_scene(std::move(menu));
        frames(1);
        return *menu_;
    }

    // A stored run in `slot` (0-4) with these values.
    void store_run(int slot, int floor, int hp, int gold, std::vector<std::string> relics = {}) {
        auto& sd = game::SavedData::get();
        // Comes before the values are set, because a new run brings its own (floor 1, HP 100, gold
        // 0). The fields then replace those and are saved.
        sd.start_new_slot(slot);
        sd.num_floor = floor;
        sd.hp = hp;
        sd.gold = gold;
        sd.relic_ids = std::move(relics);
        sd.save_current_slot();
        // Drops the copy in memory, so the menu works from what was stored. The reference sd must
        // not be used after this.
        game::SavedData::reset_instance();
    }
    // Makes the folder itself, since no run may have been saved before. A failed write marks the
    // test as failed but returns only from this helper, not from the test that called it.
    void damage_slot(int slot) {
        std::filesystem::create_directories(game::SavedData::save_dir());
        ASSERT_TRUE(eng::write_file_atomic(game::SavedData::slot_path(slot), "[1, 2, 3]"));
    }

    // --- finding things on screen ---
    eng::Node* node(const std::string& path) const { return menu_->get_node(path); }
    eng::Button* button(const std::string& path) const { return menu_->get_node_as<eng::Button>(path); }
    eng::Button* slot_button(int slot) const {
        // The node names count from 1: slot 4 is the node "Slot5".
        return button("SavePopup/Panel/Margin/Column/SaveButtons/Slot" + std::to_string(slot + 1));
    }
    eng::Button* main_start() const { return button("MainPanel/Menu/Buttons/StartButton"); }
    eng::Button* main_controls() const { return button("MainPanel/Menu/Buttons/ControlsButton"); }
    eng::Button* main_quit() const { return button("MainPanel/Menu/Buttons/QuitButton"); }
    eng::Button* save_back() const { return button("SavePopup/Panel/Margin/Column/BackButton"); }
    eng::Button* action_start() const { return button("SlotActionPopup/Panel/Margin/Column/StartButton"); }
    eng::Button* action_delete() const { return button("SlotActionPopup/Panel/Margin/Column/DeleteButton"); }
    eng::Button* action_back() const { return button("SlotActionPopup/Panel/Margin/Column/BackButton"); }
    eng::Label* action_title() const {
        return menu_->get_node_as<eng::Label>("SlotActionPopup/Panel/Margin/Column/Title");
    }
    eng::Button* controls_reset() const {
        return button("ControlsPopup/Panel/Margin/Column/Buttons/ResetButton");
    }
    eng::Button* controls_back() const {
        return button("ControlsPopup/Panel/Margin/Column/Buttons/BackButton");
    }
    bool shown(const std::string& popup) const {
        auto* c = menu_->get_node_as<eng::CanvasItem>(popup);
        // A path that finds nothing gives false, just like a hidden node. After a node is renamed,
        // only the checks that expect true will notice.
        return c && c->is_visible();
    }
    static eng::Vec2 middle(const eng::Control* c) {
        eng::Rect2 r = c->get_screen_rect();
        // A control at (100, 40) sized 80 by 20 gives (140, 50).
        return r.position + r.size * 0.5f;
    }

    // --- input as the platform delivers it ---
    void click_at(eng::Vec2 p, eng::MouseButton b = eng::MouseButton::Left) {
        // The pointer moves to the place first, as a real mouse would, so hovering is up to date
        // when the button goes down.
        send(eng::InputEvent::mouse_motion(p));
        send(eng::InputEvent::mouse_button(b, true, p));
        send(eng::InputEvent::mouse_button(b, false, p));
        frames(1);
    }
    // Aims at a place, not at the control: whatever lies on top there gets the press.
    void click(const eng::Control* c) { click_at(middle(c)); }
    void touch_at(eng::Vec2 p) {
        send(eng::InputEvent::touch(0, true, p));
        send(eng::InputEvent::touch(0, false, p));
        frames(1);
    }
    void touch(const eng::Control* c) { touch_at(middle(c)); }
    void key(eng::Key k) {
        send(eng::InputEvent::key(k, true));
        send(eng::InputEvent::key(k, false));
        frames(1);
    }
    // Sends a press without a release. The result says whether the press was consumed and is kept
    // before the frame runs.
    bool action(const std::string& name) {
        eng::InputEvent ev;
        ev.type = eng::InputEventType::Action;
        ev.action = name;
        ev.pressed = true;
        bool handled = send(ev);
        frames(1);
        return handled;
    }

    game::SceneTransistor* transistor_ = nullptr;
    // Owned by the tree, like transistor_. After a change of scene it has to be set again before
    // the helpers are used.
    game::MainMenu* menu_ = nullptr;
};

}  // namespace qvtest
