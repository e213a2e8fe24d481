#pragma once
// The in-run dialogs under test: a run event that records the choices it gets back, a room with
// a live enemy count, a weapon for the player's hand, and presses on dialog buttons by name.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/render/CanvasLayer.h"
#include "engine/render/Node2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "scenes/GameScene.h"
#include "scenes/GameTestSupport.h"
#include "scenes/characters/HeldWeapon.h"
#include "scenes/characters/Player/Player.h"
#include "scenes/rooms/variety/RunEventSource.h"

namespace qvtest {

struct TestRunEvent : eng::Node2D, game::RunEventSource, game::RunEventChoiceReceiver {
    TestRunEvent(nlohmann::json def, std::string kind)
        : eng::Node2D("TestRunEvent"), definition(std::move(def)), kind(std::move(kind)) {}
    nlohmann::json get_event_definition() override { return definition; }
    std::string event_kind() const override { return kind; }
    void resolve_choice(const std::string& id) override {
        resolved.push_back(id);
        paused_when_resolved = get_tree() && get_tree()->is_paused();
    }
    nlohmann::json definition;
    std::string kind;
    std::vector<std::string> resolved;
    bool paused_when_resolved = true;
};

struct TestWeapon : eng::Node2D, game::HeldWeapon {
    explicit TestWeapon(std::string name, eng::TextureRef texture = nullptr)
        : eng::Node2D(std::move(name)), texture(std::move(texture)) {}
    void get_input() override {}
    void move(eng::Vec2) override {}
    void set_held_state(bool) override {}
    void cancel_attack() override {}
    bool is_busy() const override { return false; }
    void drop_at_global(eng::Vec2) override {}
    eng::TextureRef get_texture() const override { return texture; }
    std::string get_display_name() const override { return "Test Sword"; }
    std::string get_ability_name() const override { return ""; }
    eng::TextureRef get_ability_icon_texture() const override { return nullptr; }
    eng::TextureRef texture;
};

class GameDialogsTest : public GameSceneTest {
protected:
    // The in-run scene with a stand-in sword (weapon kind "Sword") in the player's hand in place
    // of its starter.
    game::Game* start_armed(eng::TextureRef texture = nullptr) {
        auto scene = unarmed_scene();
        sd().equipped_weapon_index = 0;
        scene->get_node_as<game::Player>("Player")->weapons()->add_child_new<TestWeapon>("Sword", texture);
        return start(std::move(scene));
    }
    // The in-run scene whose player carries nothing at all.
    game::Game* start_unarmed() { return start(unarmed_scene()); }
    static std::unique_ptr<eng::Node> unarmed_scene() {
        auto scene = game::make_game_scene();
        eng::Node2D* box = scene->get_node_as<game::Player>("Player")->weapons();
        while (box->get_child_count() > 0) box->remove_child(box->get_child(0));
        return scene;
    }
    game::Player* player() { return tree->current_scene()->get_node_as<game::Player>("Player"); }

    // The open dialog's buttons, in tree order.
    std::vector<eng::Button*> dialog_buttons(game::Game* g) {
        std::vector<eng::Button*> out;
        if (eng::CanvasLayer* layer = g->dialogs()->layer()) collect(layer, out);
        return out;
    }
    std::vector<std::string> button_texts(game::Game* g) {
        std::vector<std::string> out;
        for (eng::Button* b : dialog_buttons(g)) out.push_back(b->get_text());
        return out;
    }
    eng::Button* dialog_button(game::Game* g, const std::string& name) {
        eng::CanvasLayer* layer = g->dialogs()->layer();
        return layer ? dynamic_cast<eng::Button*>(layer->find_child(name)) : nullptr;
    }
    // A left click on the centre of a dialog button, through the dialog's router.
    void click(eng::Button* b) {
        ASSERT_NE(b, nullptr);
        const eng::Vec2 p = b->get_screen_rect().center();
        send(eng::InputEvent::mouse_button(eng::MouseButton::Left, true, p));
        send(eng::InputEvent::mouse_button(eng::MouseButton::Left, false, p));
    }
    void click(game::Game* g, const std::string& name) {
        frames(1);  // laid out
        click(dialog_button(g, name));
    }
    std::string dialog_title(game::Game* g) {
        eng::CanvasLayer* layer = g->dialogs()->layer();
        auto* title = layer ? dynamic_cast<eng::Label*>(layer->find_child("Title")) : nullptr;
        return title ? title->get_text() : "";
    }

private:
    static void collect(eng::Node* n, std::vector<eng::Button*>& out) {
        if (auto* b = dynamic_cast<eng::Button*>(n)) out.push_back(b);
        for (auto& c : n->children()) collect(c.get(), out);
    }
};

}  // namespace qvtest
