/*
 * Finds the player through its group in the caller's tree; player() narrows that result to the
 * Player type, while is_player_body tests a given body directly.
 */
#include "scenes/links/Player.h"

#include "engine/core/SceneTree.h"
#include "engine/render/Node2D.h"
#include "scenes/characters/Player/Player.h"

namespace game::links {

eng::Node2D* player_body(const eng::Node* from) {
    eng::SceneTree* tree = from ? from->get_tree() : nullptr;
    return tree ? dynamic_cast<eng::Node2D*>(tree->get_first_node_in_group(PLAYER_GROUP)) : nullptr;
}

Player* player(const eng::Node* from) {
    return dynamic_cast<Player*>(player_body(from));
}

bool is_player_body(const eng::Node* body) {
    // Either test is enough, so a Player outside the group still counts.
    return body && (body->is_in_group(PLAYER_GROUP) || dynamic_cast<const Player*>(body));
}

}  // namespace game::links
