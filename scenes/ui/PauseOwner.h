#pragma once
// PauseOwner: the one owner of the tree's pause while a scene runs. Whatever stops the world (a
// dialog, the pause menu) holds the pause for its reason; the tree runs again only once no
// reason is left, so closing one of the two never lets the world run under the other.
//
// One owner per scene: the child "PauseOwner" of the current scene, made on first use and gone
// with the scene, so a new scene starts with no reason held.
#include <cstdint>

#include "engine/core/Node.h"

namespace game {

enum class PauseReason : uint8_t {
    Dialog = 1u << 0,
    PauseMenu = 1u << 1,
};

class PauseOwner : public eng::Node {
public:
    static constexpr const char* NODE_NAME = "PauseOwner";

    PauseOwner() : eng::Node(NODE_NAME) {}

    // The owner of the caller's current scene, made on first use; null when the caller is in no
    // tree or the tree has no current scene.
    static PauseOwner* of(const eng::Node* from);

    // Pauses the tree for `reason`.
    void hold(PauseReason reason);
    // Forgets `reason`; the tree runs again once no reason is left (also when none was held).
    void release(PauseReason reason);
    bool is_held(PauseReason reason) const { return (reasons_ & uint8_t(reason)) != 0; }
    bool is_held() const { return reasons_ != 0; }

private:
    uint8_t reasons_ = 0;
};

}  // namespace game
