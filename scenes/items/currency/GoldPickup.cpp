/*
 * Shows a coin and pays it into the run. Entering the scene settles the amount first, from the
 * meta if there is one, because the sprite's size and tint depend on it, and then starts the bob.
 * Collection arrives through Pickup, which calls _collect once; that pays the gold, shows the
 * toast and lets the coin grow and fade away.
 */
#include "scenes/items/currency/GoldPickup.h"

#include <cstdio>

#include "engine/core/SceneTree.h"
#include "engine/render/AnimatedSprite2D.h"
#include "scenes/items/ItemFrames.h"
#include "scenes/links/InRunScene.h"
#include "src/services/SavedData.h"

namespace game {

namespace {
constexpr float kBobUnits = 2.0f;
constexpr double kBobSeconds = 0.35;
}  // namespace

GoldPickup::GoldPickup(std::string name) : Pickup(std::move(name), eng::Shape2D::circle(RADIUS)) {}

float GoldPickup::coin_scale(int amount) {
    if (amount >= 5) return 1.05f;
    if (amount >= 3) return 0.94f;
    return 0.82f;
}

void GoldPickup::_ready() {
    Pickup::_ready();
    if (has_meta("amount")) amount = int(get_meta("amount").to_int(amount));
    // A scene may bring its own drawn coin; the animated one takes its place.
    for (const char* part : {"Coin", "Inner"})
        if (auto* item = dynamic_cast<eng::CanvasItem*>(get_node(part))) item->hide();

    auto frames = std::make_shared<eng::SpriteFrames>();
    add_strip_animation(*frames, "spin", SHEET, 8, 10.0, true);
    coin_sprite_ = add_child_new<eng::AnimatedSprite2D>("CoinSprite");
    coin_sprite_->set_sprite_frames(frames);
    coin_sprite_->z_index = 1;
    const float s = coin_scale(amount);
    coin_sprite_->scale = {s, s};
    if (amount >= 3) coin_sprite_->modulate = LARGE_TINT;
    coin_sprite_->play("spin");

    eng::SceneTree* tree = get_tree();
    if (!tree) return;
    // The rest height is read once, so repeated loops do not drift. From y 100 the coin first
    // rises to 98, then swings between 98 and 102. The whole node moves, its overlap shape
    // included.
    const float start = position.y;
    eng::Tween& bob = *tree->create_tween(this);
    bob.set_loops(0);
    auto get_y = [this] { return position.y; };
    auto set_y = [this](float y) { position.y = y; };
    bob.tween_property<float>(this, get_y, set_y, start - kBobUnits, kBobSeconds).ease(eng::Ease::SineInOut);
    bob.tween_property<float>(this, get_y, set_y, start + kBobUnits, kBobSeconds).ease(eng::Ease::SineInOut);
}

void GoldPickup::_collect(eng::Node2D*) {
    SavedData::get().add_gold(amount);
    char text[32];
    std::snprintf(text, sizeof text, "+%d Gold", amount);
    links::show_pickup_toast(this, text, TOAST_COLOR);
    set_monitoring_deferred(false);
    // The growth takes 0.1 s and the fade 0.14 s, so the coin is freed after 0.14 s.
    vanish({.seconds = 0.1, .scale_to = 1.35f, .fade_seconds = 0.14, .scale_seconds = 0.1});
}

}  // namespace game
