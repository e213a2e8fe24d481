/*
 * Shows a potion on the floor, adds it to the saved stock when collected, and animates its hop out
 * of a chest. A reveal goes from reveal_from_chest through a tween to land, which offers the
 * potion to its opener or, when the opener is gone, turns the collision shape back on. The flying
 * flag and the disabled shape both hold off collection during the hop. The potion type has to be
 * set before _ready, which picks the texture from it.
 */
#include "scenes/items/loot/PotionPickup.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/SceneTree.h"
#include "engine/render/Sprite2D.h"
#include "scenes/items/LootRing.h"
#include "scenes/links/InRunScene.h"
#include "src/services/SavedData.h"
#include "src/vfx/LootBeam.h"

namespace game {

PotionPickup::PotionPickup(std::string name) : Pickup(std::move(name), eng::Shape2D::circle(RADIUS)) {
    sprite_ = add_child_new<eng::Sprite2D>("Sprite2D");
}

void PotionPickup::_ready() {
    Pickup::_ready();
    sprite_->set_texture(eng::load_texture(potion_image(potion_type)));
    const std::string rarity = get_meta(RARITY_META, "Common").to_string("Common");
    // A potion without the rarity meta counts as Common and gets no ring, so ring_ can be empty
    // for the potion's whole life.
    if (rarity != "Common") ring_ = add_loot_ring(this, rarity);
}

void PotionPickup::_collect(eng::Node2D*) {
    const PotionKind& kind = potion_collected_as(potion_type);
    SavedData::get().add_potion(kind.id, 1);
    links::show_pickup_toast(this, kind.name, TOAST_COLOR);
    set_shape_enabled_deferred(false);
    if (LootBeam* ring = ring_.get()) ring->queue_free();
    vanish({.seconds = 0.3, .rise = 12.0f, .scale_to = 1.25f});
}

// The scatter is centred on the middle potion: for three potions the spread is -1, 0, 1, which
// gives offsets of (-7, -2), (0, 0) and (7, -2). Without an opener the target is straight up and
// the scatter is not applied.
eng::Vec2 PotionPickup::reveal_target(eng::Vec2 start, const eng::Vec2* opener, int scatter_index,
                                      int scatter_total) {
    eng::Vec2 target = start + eng::Vec2{0.0f, -REVEAL_RISE};
    if (!opener) return target;
    const double spread = double(scatter_index) - double(std::max(1, scatter_total) - 1) / 2.0;
    const eng::Vec2 offset{float(spread * SCATTER_STEP_X), float(-std::fabs(spread) * SCATTER_STEP_Y)};
    // An opener 20 units away pulls the target 11.6 units toward it; one 50 units away would give
    // 29, which is cut to 18. An opener practically at the start gives no direction, so the upward
    // target stays.
    if (start.distance_to(*opener) > 0.1f)
        target = start + ((*opener - start) * REVEAL_TOWARD).limit_length(REVEAL_MAX_REACH);
    return target + offset;
}

void PotionPickup::reveal_from_chest(eng::Node* body, int scatter_index, int scatter_total) {
    if (is_collected()) return;
    opener_ = body;
    flying_ = true;
    set_shape_enabled_deferred(false);
    scale = {0.75f, 0.75f};
    modulate.a = 0.0f;

    const eng::Vec2 start = position;
    std::optional<eng::Vec2> opener_at;
    if (auto* n2 = dynamic_cast<eng::Node2D*>(body)) {
        // The tween moves the local position, so the opener's global position has to be brought
        // into the parent's space first.
        eng::Node2D* parent = parent_2d();
        opener_at = parent ? parent->to_local(n2->get_global_position()) : n2->get_global_position();
    }
    const eng::Vec2 target =
        reveal_target(start, opener_at ? &*opener_at : nullptr, scatter_index, scatter_total);

    eng::SceneTree* tree = get_tree();
    // Without a tree there is no tween to finish the reveal, so the end state is set at once.
    if (!tree) {
        position = target;
        scale = {1.0f, 1.0f};
        modulate.a = 1.0f;
        land();
        return;
    }
    eng::Tween& hop = *tree->create_tween(this);
    hop.set_parallel(true);
    hop.tween_property<eng::Vec2>(
           this, [this] { return position; }, [this](eng::Vec2 p) { position = p; }, target,
           REVEAL_MOVE_SECONDS)
        .ease(eng::Ease::BackOut);
    hop.tween_property<eng::Vec2>(
        this, [this] { return scale; }, [this](eng::Vec2 s) { scale = s; }, eng::Vec2{1.0f, 1.0f},
        REVEAL_SCALE_SECONDS);
    hop.tween_property<float>(
        this, [this] { return modulate.a; }, [this](float a) { modulate.a = a; }, 1.0f, REVEAL_FADE_SECONDS);
    hop.set_parallel(false);
    hop.tween_interval(REVEAL_COLLECT_DELAY);
    hop.tween_callback([this] { land(); });
}

void PotionPickup::land() {
    // Cleared before the opener is offered the potion, because accepts() refuses every body while
    // this is set.
    flying_ = false;
    if (auto* opener = dynamic_cast<eng::Node2D*>(opener_.get())) {
        _on_body_entered(opener);
        if (is_collected()) return;
    }
    if (!opener_.get()) set_shape_enabled_deferred(true);
}

}  // namespace game
