#pragma once
// The in-run scene's way to the interface sounds service. Every sound the controller and its
// dialogs make goes through here, so a missing service means silence and nothing else.
#include <functional>
#include <string>

namespace eng {
class Node;
}

namespace game::game_sounds {

void play_sfx(const std::string& key);
void play_pickup_variant(const std::string& kind);
void click();
// Wires hover and click sounds to a button once.
void bind_button(eng::Node* button);

// Tests: each call above is also reported here as (operation name, argument).
using Observer = std::function<void(const std::string& call, const std::string& arg)>;
void set_observer(Observer observer);

}  // namespace game::game_sounds
