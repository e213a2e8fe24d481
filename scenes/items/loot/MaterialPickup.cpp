/*
 * Shows an upgrade material on the floor and books it when taken. Entering the scene resolves
 * item_id to a look once, so the id must be set before that; the landing, the sparks and the ring
 * follow. _process then bobs the picture until Pickup calls _collect, which books one unit under
 * the same id and starts the vanish.
 */
#include "scenes/items/loot/MaterialPickup.h"

#include <cmath>

#include "engine/core/SceneTree.h"
#include "engine/math/MathUtil.h"
#include "engine/render/Polygon2D.h"
#include "engine/render/Sprite2D.h"
#include "scenes/items/LootRing.h"
#include "scenes/links/InRunScene.h"
#include "scenes/links/Sounds.h"
#include "src/services/SavedData.h"

namespace game {

namespace {
constexpr float kSparkFrom = 4.0f;
constexpr float kSparkTo = 12.0f;
constexpr double kSparkSeconds = 0.24;
constexpr double kLandStepSeconds = 0.1;
}  // namespace

MaterialPickup::MaterialPickup(std::string name) : Pickup(std::move(name), eng::Shape2D::circle(RADIUS)) {
    sprite_ = add_child_new<eng::Sprite2D>("Sprite2D");
}

void MaterialPickup::_ready() {
    Pickup::_ready();
    look_ = material_look(item_id);
    // An id outside the table has no image, so no texture is loaded for it.
    if (!look_.image.empty()) sprite_->set_texture(eng::load_texture(look_.image));
    bob_start_ = sprite_->position.y;
    land();
    burst_sparks();
    // Added last, yet it moves to the front of the children and so lies under the sprite and the
    // sparks.
    ring_ = add_loot_ring(this, "Rare");
}

void MaterialPickup::land() {
    scale = {0.7f, 0.7f};
    eng::SceneTree* tree = get_tree();
    if (!tree) return;
    auto get = [this] { return scale; };
    auto set = [this](eng::Vec2 s) { scale = s; };
    eng::Tween& tw = *tree->create_tween(this);
    // The item pops from 0.7 to wide and flat, then settles at its full size, 0.2 s in all.
    tw.tween_property<eng::Vec2>(this, get, set, eng::Vec2{1.12f, 0.9f}, kLandStepSeconds)
        .ease(eng::Ease::BackOut);
    tw.tween_property<eng::Vec2>(this, get, set, eng::Vec2{1.0f, 1.0f}, kLandStepSeconds);
}

void MaterialPickup::burst_sparks() {
    eng::SceneTree* tree = get_tree();
    for (int i = 0; i < SPARK_COUNT; ++i) {
        // Each spark is a quarter turn on from the one before; the first flies to the right, from
        // 4 to 12 units out.
        const eng::Vec2 dir = eng::Vec2{1.0f, 0.0f}.rotated(float(i) * float(eng::kPi) / 2.0f);
        auto* spark = add_child_new<eng::Polygon2D>("Spark");
        spark->set_polygon({{0.0f, -2.0f}, {1.5f, 0.0f}, {0.0f, 2.0f}, {-1.5f, 0.0f}});
        spark->set_color(look_.accent);
        spark->position = dir * kSparkFrom;
        if (!tree) continue;
        eng::Tween& tw = *tree->create_tween(spark);
        tw.set_parallel(true);
        tw.tween_property<eng::Vec2>(
              spark, [spark] { return spark->position; }, [spark](eng::Vec2 p) { spark->position = p; },
              dir * kSparkTo, kSparkSeconds)
            .ease(eng::Ease::QuadOut);
        tw.tween_property<float>(
            spark, [spark] { return spark->modulate.a; }, [spark](float a) { spark->modulate.a = a; }, 0.0f,
            kSparkSeconds);
        tw.set_parallel(false);
        tw.tween_callback([spark] { spark->queue_free(); });
    }
}

void MaterialPickup::_process(double delta) {
    age_ += delta;
    // Only the picture moves. The overlap shape and the ring stay still, and the node's own
    // position is left free for the rise in vanish().
    sprite_->position.y = bob_start_ + float(std::sin(age_ * BOB_RATE)) * BOB_UNITS;
}

void MaterialPickup::_collect(eng::Node2D*) {
    SavedData::get().add_material(item_id, 1);
    links::show_pickup_toast(this, look_.name, look_.accent);
    links::log_event(this, look_.name + " collected");
    links::play_pickup_variant(this, "material");
    // Deferred because _collect runs inside the overlap event.
    set_shape_enabled_deferred(false);
    vanish({.seconds = 0.24, .rise = 10.0f, .scale_to = 1.22f});
}

}  // namespace game
