/*
 * Fills a fixed ring of hidden, disabled nodes once and then lends them out. Visibility is the
 * only record of what is free: take looks for a hidden node and shows it, and recycle hides it
 * again, so no separate list has to be kept in step.
 */
#include "src/misc/ProjectilePool.h"

#include "engine/core/Log.h"
#include "engine/core/SceneRegistry.h"
#include "engine/render/Node2D.h"

namespace game {

void ProjectilePool::_ready() {
    if (projectile_scene.empty()) {
        eng::log_error("%s", NO_SCENE_ERROR);
        return;
    }
    const int slots = size > 0 ? size : 0;
    pool_.assign(static_cast<size_t>(slots), eng::Ref<eng::Node2D>());
    eng::SceneRegistry& registry = eng::SceneRegistry::global();
    for (int i = 0; i < slots; ++i) {
        std::unique_ptr<eng::Node> made = registry.has(projectile_scene) ? registry.instance(projectile_scene) : nullptr;
        auto* shot = dynamic_cast<eng::Node2D*>(made.get());
        if (!shot) {
            eng::log_error("Projectile pool scene must make a 2D node: %s (slot %d)", projectile_scene.c_str(), i);
            // The slot stays null, which take skips, and the rejected node is freed when `made`
            // goes out of scope.
            continue;
        }
        shot->hide();
        shot->set_process_mode(eng::ProcessMode::Disabled);
        add_child(std::move(made));
        pool_[static_cast<size_t>(i)] = shot;
    }
}

eng::Node2D* ProjectilePool::take() {
    const int n = static_cast<int>(pool_.size());
    for (int looked = 0; looked < n; ++looked) {
        eng::Node2D* shot = pool_[static_cast<size_t>(next_idx_)].get();
        // Moves on before the slot is tested, so the next search starts behind this one even if it
        // is skipped; with 3 slots, 2 wraps to 0.
        next_idx_ = next_idx_ + 1 >= n ? 0 : next_idx_ + 1;
        if (!shot || shot->is_queued_for_deletion() || shot->is_visible()) continue;
        shot->show();
        shot->set_process_mode(eng::ProcessMode::Inherit);
        return shot;
    }
    return nullptr;
}

void ProjectilePool::recycle(const eng::Ref<eng::Node2D>& projectile) {
    eng::Node2D* shot = projectile.get();
    if (!shot || shot->is_queued_for_deletion()) return;
    shot->hide();
    shot->set_process_mode(eng::ProcessMode::Disabled);
}

}  // namespace game
