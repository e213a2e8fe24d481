#include "src/ui/MobileControls.h"

#include "engine/core/SceneTree.h"

namespace game {

MobileControls::MobileControls() : eng::CanvasLayer("MobileControls") { layer = 90; }

void MobileControls::_ready() {
    set_process_mode(eng::ProcessMode::Always);
    auto* tree = get_tree();
    if (!tree) return;
    for (eng::Node* other : tree->get_nodes_in_group(GROUP))
        if (other != this && !other->is_queued_for_deletion()) {
            queue_free();
            return;
        }
    add_to_group(GROUP);
}

}  // namespace game
