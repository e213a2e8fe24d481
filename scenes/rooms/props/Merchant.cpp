/*
 * Shows a trade hint while the player is near and opens the shop on a click or tap close to the
 * trader. `_process` and `_input` share the test in `player_near`, so input counts only under the
 * condition that shows the hint.
 */
#include "scenes/rooms/props/Merchant.h"

#include "engine/core/SceneTree.h"
#include "engine/input/InputEvent.h"
#include "engine/os/OS.h"
#include "engine/render/Canvas.h"
#include "engine/render/Sprite2D.h"
#include "scenes/links/InRunScene.h"
#include "scenes/links/Player.h"
#include "scenes/links/Sounds.h"
#include "scenes/rooms/RoomLabel.h"
#include "scenes/ui/Theme.h"

namespace game {

Merchant::Merchant(std::string name) : Node2D(std::move(name)) {
    auto* sprite = add_child_new<eng::Sprite2D>("Sprite2D");
    sprite->set_texture(eng::load_texture(TEXTURE));
    hint_ = add_child_new<RoomLabel>("Hint");
    hint_->text = eng::OS::get().has_feature("mobile") ? "TAP TO TRADE" : "CLICK TO TRADE";
    // The box is centred on the node: x from -40 to 40, y from 9 to 19.
    hint_->box = {{-40.0f, 9.0f}, {80.0f, 10.0f}};
    hint_->font_size = 6;
    hint_->color = theme::MERCHANT_HINT;
    hint_->z_index = 20;
    hint_->hide();
}

eng::Node2D* Merchant::player() {
    // The body is looked up only while the reference is empty, so a player who appears later is
    // still found.
    if (!player_.get()) player_ = links::player_body(this);
    return player_.get();
}

bool Merchant::player_near() {
    // Without a player this is false, which hides the hint and blocks trading.
    eng::Node2D* p = player();
    return p && p->get_global_position().distance_to(get_global_position()) <= HINT_DISTANCE;
}

void Merchant::_process(double) {
    hint_->set_visible(player_near());
}

void Merchant::_input(eng::InputEvent& event) {
    eng::SceneTree* tree = get_tree();
    if (!tree || tree->is_paused() || !player_near()) return;
    bool hit = false;
    if (event.type == eng::InputEventType::MouseButton && event.pressed &&
        event.button == eng::MouseButton::Left) {
        // Event positions are in screen coordinates; converting them lets the reach be measured in
        // world px, whatever the view shows.
        eng::Vec2 world = eng::Canvas::screen_to_world(tree, event.position);
        hit = world.distance_to(get_global_position()) <= CLICK_DISTANCE;
    } else if (event.type == eng::InputEventType::ScreenTouch && event.pressed) {
        eng::Vec2 world = eng::Canvas::screen_to_world(tree, event.position);
        hit = world.distance_to(get_global_position()) <= TOUCH_DISTANCE;
    }
    if (!hit) return;
    links::click(this);
    links::open_shop(this);
    // Set only after the shop is opened; input that misses stays unhandled for other nodes.
    event.handled = true;
}

}  // namespace game
