/*
 * Builds a potion pickup with a round touch shape and a sprite, and on collection adds one health
 * potion to the saved stock.
 */
#include "scenes/items/HealthPotion.h"

#include "engine/render/Sprite2D.h"
#include "scenes/links/InRunScene.h"
#include "src/services/SavedData.h"

namespace game {

HealthPotion::HealthPotion(std::string name) : Pickup(std::move(name), eng::Shape2D::circle(RADIUS)) {
    auto* sprite = add_child_new<eng::Sprite2D>("Sprite2D");
    sprite->set_texture(eng::load_texture(TEXTURE));
}

void HealthPotion::_collect(eng::Node2D*) {
    SavedData::get().add_potion("health", 1);
    links::show_pickup_toast(this, "Health Potion", TOAST_COLOR);
    // The node lingers for the 0.6 s fade, so its shape goes off first to keep it from being
    // collected again.
    set_shape_enabled_deferred(false);
    vanish({.seconds = 0.6, .rise = 16.0f, .ease = eng::Ease::QuadIn});
}

}  // namespace game
