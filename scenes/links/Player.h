#pragma once
// The player: the first member of the group "player" in the caller's tree. Rooms, props, run
// events and enemies find it here; a caller without a tree, or a tree without a player, gets null.
// Only queries: what the player answers is asked of it directly (HP operations, weapons).
namespace eng {
class Node;
class Node2D;
}  // namespace eng

namespace game {
class Player;
}

namespace game::links {

inline constexpr const char* PLAYER_GROUP = "player";

// The player's body: the first member of the group as a 2D node (any kind of body).
eng::Node2D* player_body(const eng::Node* from);
// The same node as the `Player`, or null when it is another kind.
Player* player(const eng::Node* from);
// True for a body that rooms and pick-ups treat as the player: a member of the group, or a body
// that carries weapons (a `Player`).
bool is_player_body(const eng::Node* body);

}  // namespace game::links
