#pragma once
// The run record's run-time helpers: the steps of a run that change the run record and then ask
// the scene machinery for more, shared by whoever takes those steps. The record itself
// (`SavedData`) is read and changed directly; these are the few steps that belong to no one node.
namespace eng {
class Node;
}

namespace game::links {

// The in-run scene the stairs lead to.
inline constexpr const char* NEXT_FLOOR_SCENE = "scenes/Game";

// Leaving the floor by the stairs: the per-floor state (floor seed, resume flag, the floor's key,
// chest and shop marks) is reset and saved, and the transition to a fresh in-run scene (the next
// floor) is asked for.
void leave_floor(const eng::Node* from);

}  // namespace game::links
