/*
 * Finds or creates the scene's pause owner and keeps the held reasons as bits in one byte, so
 * holding a reason twice still takes one release.
 */
#include "scenes/ui/PauseOwner.h"

#include "engine/core/SceneTree.h"

namespace game {

PauseOwner* PauseOwner::of(const eng::Node* from) {
    eng::SceneTree* tree = from ? from->get_tree() : nullptr;
    eng::Node* scene = tree ? tree->current_scene() : nullptr;
    if (!scene) return nullptr;
    if (auto* owner = scene->get_node_as<PauseOwner>(NODE_NAME)) return owner;
    return static_cast<PauseOwner*>(scene->add_child(std::make_unique<PauseOwner>()));
}

void PauseOwner::hold(PauseReason reason) {
    reasons_ |= uint8_t(reason);
    if (eng::SceneTree* tree = get_tree()) tree->set_paused(true);
}

void PauseOwner::release(PauseReason reason) {
    // With both reasons held (3), releasing PauseMenu leaves 1 and the tree stays paused.
    reasons_ &= uint8_t(~uint8_t(reason));
    if (eng::SceneTree* tree = get_tree(); tree && reasons_ == 0) tree->set_paused(false);
}

}  // namespace game
