#pragma once
// The scene transition service (`SceneTransistor`): changes the current scene behind its cover.
// Without the service a request is not served and nothing else happens.
#include <functional>
#include <string>

namespace eng {
class Node;
}

namespace game::links {

// Asks for a transition to the scene at `path`; true when the service will serve it.
bool start_transition_to(const eng::Node* from, const std::string& path);
// Calls `on_failed` with the path whenever the service could not build a scene, for as long as
// `owner` lives. Nothing without the service or the owner.
void on_transition_failed(const eng::Node* owner, std::function<void(const std::string& path)> on_failed);

}  // namespace game::links
