/*
 * Beats out a fixed number of pulses, then frees itself. The physics step gathers time in
 * accumulator_ and calls pulse, which hits first the bodies and then the areas in the circle and
 * ends by drawing a ring, whether or not anything was hit. The circle and the ring both take their
 * size from radius.
 */
#include "scenes/weapons/abilities/LightningNova.h"

#include <memory>
#include <vector>

#include "engine/core/SceneTree.h"
#include "engine/core/Tween.h"
#include "engine/physics/CollisionShape2D.h"
#include "engine/physics/Shape2D.h"
#include "engine/render/Line2D.h"
#include "scenes/links/InRunScene.h"

namespace game {

LightningNova::LightningNova() : ElementZone("LightningNova", ENEMIES_MASK) {}

void LightningNova::_ready() {
    set_monitoring(true);
    set_physics_process(true);
    // The circle takes radius once, here, so radius must be set before the node is ready. A shape
    // already there under this name is kept.
    if (!get_node("CollisionShape2D")) add_child_new<eng::CollisionShape2D>("CollisionShape2D", eng::Shape2D::circle(radius));
}

void LightningNova::_physics_process(double delta) {
    accumulator_ += delta;
    if (accumulator_ < interval) return;
    accumulator_ = 0.0;
    pulse();
    if (++pulses_done_ >= pulses) {
        queue_free();
        set_physics_process(false);
    }
}

void LightningNova::pulse() {
    for (bool areas : {false, true})
        for (eng::Node2D* n : overlapping(areas))
            if (eng::Node2D* target = group_target(n, areas, target_group))
                hit(target, damage, outward(target->get_global_position()), knockback, "lightning");
    flash();
}

void LightningNova::flash() {
    auto ring = std::make_unique<eng::Line2D>("NovaFlash");
    std::vector<eng::Vec2> points;
    // Stops one point short of the full turn; set_closed joins the last point to the first. At
    // radius 80, i = 8 gives (0, 80).
    for (int i = 0; i < FLASH_SEGMENTS; ++i)
        points.push_back(eng::Vec2::from_angle(6.2831853f * float(i) / float(FLASH_SEGMENTS)) * radius);
    ring->set_points(std::move(points));
    ring->set_closed(true);
    ring->set_width(FLASH_WIDTH);
    ring->set_default_color(FLASH_COLOUR);
    ring->position = get_global_position();
    // The ring goes into the scene and not under the nova, so the last one can fade after the nova
    // is freed.
    auto* placed = dynamic_cast<eng::Line2D*>(links::add_to_scene(this, std::move(ring)));
    if (!placed || !placed->get_tree()) return;
    placed->reset_interpolation();
    eng::Tween* fade = placed->get_tree()->create_tween(placed);
    fade->tween_property_from<float>(placed, [placed](float a) { placed->modulate.a = a; }, 1.0f, 0.0f, FLASH_SECONDS);
    fade->tween_callback([placed] { placed->queue_free(); });
}

}  // namespace game
