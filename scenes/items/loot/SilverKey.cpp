/*
 * Shows the floor's key as a shining, bobbing sprite and records it in the saved data when
 * collected. _ready picks the look from the current floor number, and _collect takes the toast's
 * name and colour from that same look.
 */
#include "scenes/items/loot/SilverKey.h"

#include <algorithm>

#include "engine/core/SceneTree.h"
#include "engine/render/AnimatedSprite2D.h"
#include "scenes/items/ItemFrames.h"
#include "scenes/links/InRunScene.h"
#include "scenes/rooms/FloorTheme.h"
#include "src/services/SaveJson.h"
#include "src/services/SavedData.h"

namespace game {

namespace {
constexpr float kBobUp = 1.5f;
constexpr float kBobDown = 0.5f;
constexpr double kBobSeconds = 0.5;
}  // namespace

const SilverKey::Look& SilverKey::look_for_floor(int floor_number) {
    // The clamp makes 0 or a negative number use the theme of floor 1.
    return get_floor_theme_index(std::max(1, floor_number)) == ANCIENT_THEME ? ANCIENT : SILVER;
}

SilverKey::SilverKey(std::string name) : Pickup(std::move(name), eng::Shape2D::circle(RADIUS)) {}

void SilverKey::_ready() {
    Pickup::_ready();
    // The look points at one of two static constants, so nothing has to own or free it.
    look_ = &look_for_floor(SavedData::get().num_floor);
    // A scene may bring its own still key; the shining one takes its place.
    if (auto* still = dynamic_cast<eng::CanvasItem*>(get_node("Sprite2D"))) still->hide();

    auto frames = std::make_shared<eng::SpriteFrames>();
    add_strip_animation(*frames, "shine", look_->sheet, 8, 10.0, true);
    shine_ = add_child_new<eng::AnimatedSprite2D>("Shine");
    shine_->set_sprite_frames(frames);
    shine_->scale = {0.92f, 0.92f};
    shine_->play("shine");

    eng::SceneTree* tree = get_tree();
    // Without a tree the key still shows its shine but does not bob.
    if (!tree) return;
    const float start = shine_->position.y;
    eng::AnimatedSprite2D* img = shine_;
    auto get_y = [img] { return img->position.y; };
    auto set_y = [img](float y) { img->position.y = y; };
    eng::Tween& bob = *tree->create_tween(img);
    bob.set_loops(0);
    // The sprite swings between 1.5 above and 0.5 below its starting height, half a second each
    // way. Only the sprite moves; the pickup node and its collision shape stay where they are.
    bob.tween_property<float>(img, get_y, set_y, start - kBobUp, kBobSeconds).ease(eng::Ease::SineInOut);
    bob.tween_property<float>(img, get_y, set_y, start + kBobDown, kBobSeconds).ease(eng::Ease::SineInOut);
}

void SilverKey::_collect(eng::Node2D*) {
    SavedData& d = SavedData::get();
    d.keys = savejson::sat_add(d.keys, 1);
    d.floor_key_collected = true;
    d.register_item_discovered(ITEM_ID, false);
    // Saving comes after the key count, the floor flag and the discovery, so the written slot
    // holds all three.
    d.save_current_slot();
    links::show_pickup_toast(this, look_->name, look_->toast);
    set_shape_enabled_deferred(false);
    vanish({.seconds = 0.35, .rise = 12.0f});
}

}  // namespace game
